// The sign-in calendar and its claim; the daily challenge's start rule and reward.
#include "rules/db_tool_rules.h"
#include "rules/progression.h"
#include "rules_fixture.h"

namespace {

// Lets a test choose the sign-in table and the moment of the last claim. The base fixture's clock
// stands at noon on 10 March 2026, so a claim on 9 March leaves today open and one on 10 March
// closes it.
class SignInTest : public RulesTest {
 protected:
  // Only row 1 gets the special type; the other rows have type 0 whatever award is passed. Row n
  // has a base reward of type 1 worth 100 * n.
  void WriteRows(int rows, int firstType = 0, int firstAward = 0) {
    std::vector<tables::tmpl_sign_inEntity> signIn;
    for (int id = 1; id <= rows; ++id) signIn.push_back(SignIn(id, 1, 100 * id, id == 1 ? firstType : 0, firstAward));
    tables->Write<tables::tmpl_sign_inDBModel>(signIn);
    ReloadTables();
  }
  // A claim made on the given day at noon.
  void ClaimedOn(int month, int day) {
    P().LastSignIn = timing::Clock::ToMillis(timing::Clock::FromCivil(2026, month, day, 12));
  }
};

// Days count from zero. With 30 rows, day 29 is still inside the table and pays row 30, which is
// 3000. Day 30 is past it and wraps by 21, not by 30: 30 % 21 = 9, which is row 10 and pays 1000.
TEST_F(SignInTest, PastTheTableTheCalendarLoopsOverTwentyOneRows) {
  WriteRows(30);
  const DBTool::SignInReward day30 = DBTool::GetSignInReward(ctx, 30);
  EXPECT_EQ(day30.rewardNum, 1000);  // row 10's base reward
  EXPECT_FALSE(day30.first);
  EXPECT_EQ(DBTool::GetSignInReward(ctx, 29).rewardNum, 3000);
  WriteRows(21, 2, 14);
  EXPECT_EQ(DBTool::GetSignInReward(ctx, 21).rewardType, 1);  // row 1 again, its base reward
  EXPECT_EQ(DBTool::GetSignInReward(ctx, 21).rewardNum, 100);
  EXPECT_EQ(DBTool::GetSignInReward(ctx, 0).rewardType, 2);  // the first pass pays the special reward
  EXPECT_EQ(DBTool::GetSignInReward(ctx, 0).rewardNum, 14);
}

TEST_F(SignInTest, SpecialCarRewardFallsBackToBaseWhenTheCarIsBought) {
  WriteRows(21, 4, 3);
  EXPECT_EQ(DBTool::GetSignInReward(ctx, 0).rewardType, 4);
  EXPECT_EQ(DBTool::GetSignInReward(ctx, 0).rewardNum, 3);
  // List index 2 is the car with id 3, the one the special reward names. Once it is owned, row 1
  // pays its base reward of 100 instead.
  profile::GameData::SetListItem(P().cars, 2, 1);
  const DBTool::SignInReward reward = DBTool::GetSignInReward(ctx, 0);
  EXPECT_TRUE(reward.useBase);
  EXPECT_EQ(reward.rewardType, 1);
  EXPECT_EQ(reward.rewardNum, 100);
}

// Nine claims cover days 0 to 8. The page holding day 9 starts at 7, so its first two entries are
// claimed and the third is today's.
TEST_F(SignInTest, PageOfSevenAfterNineClaims) {
  P().SignInTimes = 9;
  ClaimedOn(3, 9);
  EXPECT_FALSE(DBTool::TodaySignIn(ctx));
  const auto page = DBTool::SignInPage(ctx, 7);
  ASSERT_EQ(page.size(), 7u);
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(page[static_cast<std::size_t>(j)].day, 7 + j);
    EXPECT_EQ(page[static_cast<std::size_t>(j)].claimed, j < 2) << j;
    EXPECT_EQ(page[static_cast<std::size_t>(j)].today, j == 2) << j;
  }
  ClaimedOn(3, 10);  // today's claim made: day 8 is today's, already claimed
  P().SignInTimes = 10;
  const auto after = DBTool::SignInPage(ctx, 7);
  // The tenth claim fills day 9, yet the page stays on 7 to 13 and no entry is open for today.
  EXPECT_EQ(after[0].day, 7);
  EXPECT_TRUE(after[2].claimed);
  EXPECT_FALSE(after[2].today);
  EXPECT_TRUE(DBTool::SignInPage(ctx, 0).empty());
}

// Six earlier claims make this day 6, so row 7 pays 700, and collecting with the video doubles it
// to 1400. The count and the claim time change only when the popup collects.
TEST_F(SignInTest, ClaimOnCloseThroughThePopupAndItsEvents) {
  P().SignInTimes = 6;
  ClaimedOn(3, 9);
  ASSERT_TRUE(rules::ClaimSignInOnClose(ctx));
  ASSERT_EQ(rewards.shown.size(), 1u);
  EXPECT_EQ(rewards.shown[0].num, 700);
  EXPECT_EQ(rewards.shown[0].adPlace, "sp9");
  rewards.Collect(true);
  EXPECT_EQ(P().goldcoin, 1400);
  EXPECT_EQ(P().SignInTimes, 7);
  EXPECT_EQ(P().LastSignIn, ctx.clock.NowMillis());
  EXPECT_TRUE(DBTool::TodaySignIn(ctx));
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"Event1", "Event2", "main_open_daygiftx2success"}));
  EXPECT_EQ(events.Last("Event1")->params, (analytics::EventParams{{"Day", "7"}}));

  // Closing again the same day claims nothing, and a late second callback is refused.
  EXPECT_FALSE(rules::ClaimSignInOnClose(ctx));
  rewards.Collect(false);
  EXPECT_EQ(P().SignInTimes, 7);
  EXPECT_EQ(rewards.shown.size(), 1u);
}

// The callback raises the count by one, so each case starts one below the number it tests. A
// LastSignIn of 0 leaves today unclaimed; otherwise the callback would be refused and the missing
// events would prove nothing. Counts 8 and 13 are past the first week and not multiples of seven,
// while 14 is.
TEST_F(SignInTest, EventsOnlyInTheFirstWeekAndEverySeventhDay) {
  for (int times : {8, 13}) {
    P().SignInTimes = times - 1;
    P().LastSignIn = 0;
    events.Clear();
    EXPECT_TRUE(rules::SignInCallBack(ctx, 1, 10, false));
    EXPECT_TRUE(events.entries.empty()) << times;
  }
  P().SignInTimes = 13;
  P().LastSignIn = 0;
  events.Clear();
  rules::SignInCallBack(ctx, 1, 10, false);
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"Event1", "main_open_daygift_success"}));
}

// A car reward needs no popup: the claim is booked inside the call itself and the lobby is told to
// show car id 5. The car opens by the number of sign-ins its code asks for, so one claim is too
// few and three are enough. IsCarUnLock takes the index, 4 for id 5.
TEST_F(SignInTest, CarRewardIsClaimedAtOnceAndUnlocksSignInCars) {
  WriteRows(21, 4, 5);  // car 5 is "4:3"
  P().SignInTimes = 0;
  EXPECT_TRUE(rules::ClaimSignInOnClose(ctx));
  EXPECT_TRUE(rewards.shown.empty());
  EXPECT_EQ(P().SignInTimes, 1);
  EXPECT_EQ(P().dataDot.new_car, 1);
  ASSERT_FALSE(refreshes.empty());
  EXPECT_EQ(refreshes.back().car, 5);
  EXPECT_FALSE(DBTool::IsCarUnLock(ctx, 4));
  P().SignInTimes = 3;
  EXPECT_TRUE(DBTool::IsCarUnLock(ctx, 4));
}

// The first two moments are six seconds apart but fall on different dates, so elapsed time plays
// no part. A claim dated after now still counts as today's, which keeps a clock set back from
// giving a second claim.
TEST_F(SignInTest, TodayIsByLocalDate) {
  SetNow(2026, 3, 10, 0, 0, 5);
  ClaimedOn(3, 9);
  P().LastSignIn = timing::Clock::ToMillis(timing::Clock::FromCivil(2026, 3, 9, 23, 59, 59));
  EXPECT_FALSE(DBTool::TodaySignIn(ctx));
  P().LastSignIn = timing::Clock::ToMillis(timing::Clock::FromCivil(2026, 3, 10, 0, 0, 0));
  EXPECT_TRUE(DBTool::TodaySignIn(ctx));
  P().LastSignIn = timing::Clock::ToMillis(timing::Clock::FromCivil(2026, 3, 12));  // clock set back after a claim
  EXPECT_TRUE(DBTool::TodaySignIn(ctx));
}

TEST_F(SignInTest, StartUpOpensTheCalendarOnlyWhenTodayIsUnclaimed) {
  ClaimedOn(3, 10);
  GD().PrepareData();
  EXPECT_EQ(forms.Last("SignInPanel"), nullptr);
  // Clearing Init lets PrepareData go through its start-up steps a second time in one test.
  GD().Init = false;
  ClaimedOn(3, 9);
  GD().PrepareData();
  ASSERT_NE(forms.Last("SignInPanel"), nullptr);
  EXPECT_TRUE(forms.Last("SignInPanel")->args.empty());
}

// Starts each test in challenge mode with a goal of 1000 and a reward of 15. Reward type 1 adds to
// diamond and type 2 to nitrogen.
class ChallengeTest : public RulesTest {
 protected:
  void SetUp() override {
    // The base SetUp replaces the whole profile, so the goal must be set after it or it would be
    // lost.
    RulesTest::SetUp();
    P().dailytask.jl_dis = 1000;
    P().dailytask.jl_type = 1;
    P().dailytask.jl_num = 15;
    GD().IsChallenge = true;
  }
  rules::RacingData RunOf(float distance) {
    rules::RacingData d;
    d.distance = distance;
    return d;
  }
};

// A run of 999.9 must not be rounded up to the goal, while exactly 1000 meets it. State 2 marks
// the reward as paid.
TEST_F(ChallengeTest, GoalComparedAsRealNumbers) {
  DBTool::UpdateJiangLi(ctx, RunOf(999.9f));
  EXPECT_EQ(P().diamond, 0);
  EXPECT_EQ(P().dailytask.jl_state, 0);
  DBTool::UpdateJiangLi(ctx, RunOf(1000.0f));
  EXPECT_EQ(P().diamond, 15);
  EXPECT_EQ(P().dailytask.jl_state, 2);
}

TEST_F(ChallengeTest, PaidOncePerDayAndNeverOutsideTheChallenge) {
  DBTool::RacingOver(ctx, RunOf(1200));
  DBTool::RacingOver(ctx, RunOf(3000));
  EXPECT_EQ(P().diamond, 15);
  // Reopening the reward leaves the IsChallenge flag as the one thing that holds back payment.
  P().dailytask.jl_state = 0;
  GD().IsChallenge = false;
  DBTool::RacingOver(ctx, RunOf(3000));
  EXPECT_EQ(P().diamond, 15);
  P().dailytask.jl_type = 2;
  GD().IsChallenge = true;
  DBTool::RacingOver(ctx, RunOf(3000));
  // A new profile starts with 3 nitrogen, to which the reward of 15 is added.
  EXPECT_EQ(P().nitrogen, 3 + 15);
}

// Only free starts raise jl_times, so it stays at 5 after the paid one. Asking for the cost does
// not run the callback, but it does clear double_award. The start waits in the form's action,
// which ConfirmCost runs once it has taken the 10 gems; the 2 in the arguments is the gem
// currency.
TEST_F(ChallengeTest, FiveFreeStartsThenTheSixthAsksTenGems) {
  int starts = 0;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rules::PlayChallenge(ctx, [&] { ++starts; }), rules::ChallengeStart::Started);
  EXPECT_EQ(starts, 5);
  EXPECT_EQ(P().dailytask.jl_times, 5);
  P().double_award = true;
  EXPECT_EQ(rules::PlayChallenge(ctx, [&] { ++starts; }), rules::ChallengeStart::CostAsked);
  EXPECT_FALSE(P().double_award);
  EXPECT_EQ(starts, 5);
  EXPECT_EQ(P().dailytask.jl_times, 5);
  const RecordingForms::Shown* cost = forms.Last("CostPanel");
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->args, (QB::FormArgs{std::string("L(准备好迎接挑战了吗?)"), 2, 10}));
  P().diamond = 10;
  rules::ConfirmCost(ctx, 2, 10, cost->action);
  EXPECT_EQ(starts, 6);
  EXPECT_EQ(P().diamond, 0);
  EXPECT_EQ(P().dailytask.jl_times, 5);
}

TEST_F(ChallengeTest, LockedCarOpensItsPurchaseInstead) {
  // Index 1 is the car priced "1:5000", which a new profile does not own. Being turned away must
  // not use up a free start.
  P().carID = 1;
  int starts = 0;
  EXPECT_EQ(rules::PlayChallenge(ctx, [&] { ++starts; }), rules::ChallengeStart::CarOffered);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(P().dailytask.jl_times, 0);
  ASSERT_NE(forms.Last("UpgradePanel"), nullptr);
}

// Day 7 still counts as the first week and day 8 does not, so the second call adds no event. Times
// is the stored number of starts, sent as it stands.
TEST_F(ChallengeTest, StartSendsTheChallengeEventInTheFirstWeek) {
  GD().IsChallenge = false;
  P().SignInTimes = 7;
  P().dailytask.jl_times = 2;
  rules::BeginChallengeRun(ctx);
  EXPECT_TRUE(GD().IsChallenge);
  EXPECT_EQ(events.Last("Event3")->params, (analytics::EventParams{{"Times", "2"}, {"Day", "7"}}));
  P().SignInTimes = 8;
  rules::BeginChallengeRun(ctx);
  EXPECT_EQ(events.Count("Event3"), 1);
}

}  // namespace
