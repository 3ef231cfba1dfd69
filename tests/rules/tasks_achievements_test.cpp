// The daily draw, task progress and claims, the end-of-run update and achievements.
#include <algorithm>
#include <map>
#include <set>

#include "profile/profile_json.h"
#include "rules/achievements.h"
#include "rules/daily_tasks.h"
#include "rules/db_tool_rules.h"
#include "rules_fixture.h"

namespace {

// A finished run with the counters the tests vary. The flip count is fixed at 1, so a run adds a
// flip even where a test does not mention it.
rules::RacingData RunOf(float distance, int gold = 0, int jump = 0, int fuel = 0) {
  rules::RacingData d;
  d.distance = distance;
  d.gold = gold;
  d.jump = jump;
  d.fuel = fuel;
  d.flip = 1;
  return d;
}

using DailyDrawTest = RulesTest;

// With exactly three rows the draw has no choice but order, so sorting must give 1, 2, 3 each day.
// Repeating it over twenty dates catches a draw that repeats or skips a row only now and then.
TEST_F(DailyDrawTest, ThreeRowsGiveTheThreeIdsInSomeOrder) {
  tables->Write<tables::tmpl_taskDBModel>({Task(1, 1, 1), Task(2, 2, 1), Task(3, 3, 1)});
  ReloadTables();
  for (int day = 1; day <= 20; ++day) {
    SetNow(2026, 4, day);
    DBTool::RandomDailyTask(ctx);
    auto ids = P().dailytask.ids;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::array<int, 3>{1, 2, 3})) << "day " << day;
  }
}

// Leftovers from an earlier day are planted first, so the checks show that a draw clears the day's
// counters, the task states and the FinishTask flag together.
TEST_F(DailyDrawTest, DrawsOncePerDayAndResetsTheDay) {
  P().dailydata.distance = 700;
  P().dataDot.FinishTask = true;
  P().dailytask.state = {2, 2, 1};
  DBTool::RandomDailyTask(ctx);
  const profile::DailyTask first = P().dailytask;
  EXPECT_EQ(first.time, DBTool::TodayNumber(ctx));
  EXPECT_EQ(first.state, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(P().dailydata.distance, 0);
  EXPECT_FALSE(P().dataDot.FinishTask);
  // The challenge comes from the option list: map 1 offers award rows 1 and 2, map 2 row 3, map 3 row 1.
  EXPECT_GE(first.jl_map_id, 0);
  EXPECT_LE(first.jl_map_id, 2);
  EXPECT_TRUE(first.jl_dis == 500 || first.jl_dis == 1000 || first.jl_dis == 1500);
  EXPECT_EQ(first.jl_times, 0);

  P().dailydata.distance = 50;
  P().dailytask.jl_times = 3;
  // The last second of the same date: neither the ids nor the progress made since the draw may
  // change.
  SetNow(2026, 3, 10, 23, 59, 59);
  DBTool::RandomDailyTask(ctx);
  EXPECT_EQ(P().dailytask.ids, first.ids);
  EXPECT_EQ(P().dailytask.jl_times, 3);
  EXPECT_EQ(P().dailydata.distance, 50);

  SetNow(2026, 3, 2);  // clock set back: the day's draw stays
  DBTool::RandomDailyTask(ctx);
  EXPECT_EQ(P().dailytask.time, first.time);

  // Midnight starts the next day number, and that alone brings a new draw and resets the challenge
  // starts to 0.
  SetNow(2026, 3, 11, 0, 0, 0);
  DBTool::RandomDailyTask(ctx);
  EXPECT_EQ(P().dailytask.time, first.time + 1);
  EXPECT_EQ(P().dailytask.jl_times, 0);
}

TEST_F(DailyDrawTest, ChallengeIsOneOptionOfItsMapWithTheDrawnKindsAmount) {
  // Options: map 0 offers award rows 1 and 2, map 1 row 3, map 2 row 1 (rows: 500 m "1000:5:1",
  // 1000 m "2000:10:2", 1500 m "3000:15:3").
  const std::map<int, std::array<int, 3>> amounts{{500, {1000, 5, 1}}, {1000, {2000, 10, 2}}, {1500, {3000, 15, 3}}};
  const std::set<std::pair<int, int>> options{{0, 500}, {0, 1000}, {1, 1500}, {2, 500}};
  std::set<std::pair<int, int>> seenOptions;
  std::set<int> seenKinds;
  // Ninety draws are meant to reach all four options and all three kinds. The fixture's generator
  // has a fixed seed, so the sequence repeats from run to run and the coverage checks below do not
  // depend on luck.
  for (int day = 1; day <= 90; ++day) {
    SetNow(2026, 1, 1);
    ctx.clock.Advance(std::int64_t{day} * 86400 * 1000000);
    DBTool::RandomDailyTask(ctx);
    const profile::DailyTask& t = P().dailytask;
    const std::pair<int, int> option{t.jl_map_id, t.jl_dis};
    ASSERT_TRUE(options.count(option)) << t.jl_map_id << " " << t.jl_dis;
    ASSERT_GE(t.jl_type, 0);
    ASSERT_LE(t.jl_type, 2);
    // The kind picks one of the amounts belonging to the drawn distance: 1500 with kind 1 must pay
    // 15. An amount taken from another award row would fail here.
    EXPECT_EQ(t.jl_num, amounts.at(t.jl_dis)[static_cast<std::size_t>(t.jl_type)]);
    seenOptions.insert(option);
    seenKinds.insert(t.jl_type);
  }
  EXPECT_EQ(seenOptions, options);
  EXPECT_EQ(seenKinds.size(), 3u);
}

// Two rows cannot fill three different slots, so the draw has to stop and leave 0 in the last one.
// Only the first two ids are sorted, because sorting all three would move that 0 to the front.
// With no challenge rows the goal and the amount stay 0.
TEST_F(DailyDrawTest, TooFewRowsNeverHang) {
  tables->Write<tables::tmpl_taskDBModel>({Task(1, 1, 1), Task(2, 2, 1)});
  tables->Write<tables::tmpl_challengeDBModel>({});
  ReloadTables();
  DBTool::RandomDailyTask(ctx);
  auto ids = P().dailytask.ids;
  std::sort(ids.begin(), ids.begin() + 2);
  EXPECT_EQ(ids, (std::array<int, 3>{1, 2, 0}));
  EXPECT_EQ(P().dailytask.jl_dis, 0);
  EXPECT_EQ(P().dailytask.jl_num, 0);
}

using TaskTest = RulesTest;

TEST_F(TaskTest, DistanceTaskDoneAtTheTargetAndClaimedTwiceWithVideo) {
  tables->Write<tables::tmpl_taskDBModel>({Task(1, 7, 1000, 0, 300), Task(2, 3, 50, 1, 4), Task(3, 11, 0)});
  ReloadTables();
  // Marks the hand-picked ids below as today's draw.
  P().dailytask.time = DBTool::TodayNumber(ctx);
  P().dailytask.ids = {1, 2, 3};
  P().dailydata.distance = 999;
  DBTool::RefreshTaskData(ctx);
  EXPECT_EQ(P().dailytask.state, (std::array<int, 3>{0, 0, 0}));  // type 11 never completes, even at 0
  EXPECT_FALSE(DBTool::HasCompletedTask(ctx));
  EXPECT_FLOAT_EQ(DBTool::TaskProgress(ctx, *DBTool::get_db_tasks(ctx.tables).GetEntity(1)), 0.999f);
  EXPECT_FLOAT_EQ(DBTool::TaskProgress(ctx, Task(9, 7, 0)), 1.0f);  // no division by a zero target
  // Reaching the target exactly completes the task; 999 above did not.
  P().dailydata.distance = 1000;
  DBTool::RefreshTaskData(ctx);
  EXPECT_EQ(P().dailytask.state[0], 1);
  EXPECT_TRUE(DBTool::HasCompletedTask(ctx));

  // Claims go by slot, not by task id, so 1 is the second task, still at state 0.
  EXPECT_FALSE(rules::ClaimTask(ctx, 1));  // not done
  ASSERT_TRUE(rules::ClaimTask(ctx, 0));
  ASSERT_EQ(rewards.shown.size(), 1u);
  EXPECT_EQ(rewards.shown[0].code, 1);
  EXPECT_EQ(rewards.shown[0].adPlace, "sp6");
  P().goldcoin = 0;
  P().SignInTimes = 3;
  rewards.Collect(true);
  // The award of 300 is doubled by the video. State 2 marks the slot as claimed, which is what the
  // repeated callback runs into.
  EXPECT_EQ(P().goldcoin, 600);
  EXPECT_EQ(P().dailytask.state[0], 2);
  EXPECT_FALSE(DBTool::HasCompletedTask(ctx));
  rewards.Collect(true);  // a second callback pays nothing more
  EXPECT_EQ(P().goldcoin, 600);
  const analytics::EventLog::Entry* day = events.Last("Event4");
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->params, (analytics::EventParams{{"Day", "3"}}));
  EXPECT_EQ(events.Count("main_open_Daily_1"), 1);
}

// The first claim falls outside the first week and sends no Event4, but it does not use up the
// single one for this draw: the next claim, on day 7, still sends it, and the third does not. The
// numbered event uses slot + 1, so slot 2 gives main_open_Daily_3.
TEST_F(TaskTest, FirstTaskEventOnlyOncePerDrawAndOnlyInTheFirstWeek) {
  P().dailytask.ids = {1, 2, 3};
  P().dailytask.state = {1, 1, 1};
  P().SignInTimes = 8;
  rules::OnTaskAward(ctx, 0, 1, 10, false);
  EXPECT_EQ(events.Count("Event4"), 0);
  P().SignInTimes = 7;
  rules::OnTaskAward(ctx, 1, 1, 10, false);
  rules::OnTaskAward(ctx, 2, 1, 10, false);
  EXPECT_EQ(events.Count("Event4"), 1);
  EXPECT_EQ(events.Count("main_open_Daily_3"), 1);
}

using RunUpdateTest = RulesTest;

// Each distance loses its fraction before it is added: 800 + 300 = 1100, where the real sum would
// be 1101.1. Totals add up over both runs, but the map distance, sigle_gold and the high score
// keep the best single run, so they stay at 800 and 120.
TEST_F(RunUpdateTest, TwoRunsInADaySumTruncatedDistances) {
  P().carID = 1;
  P().mapID = 2;
  DBTool::RacingOver(ctx, RunOf(800.9f, 120, 2, 1));
  DBTool::RacingOver(ctx, RunOf(300.2f, 80, 1, 1));
  EXPECT_EQ(P().dailydata.distance, 1100);
  EXPECT_EQ(P().dailydata.gold, 200);
  EXPECT_EQ(P().achieveData.distance, 1100);
  EXPECT_EQ(P().achieveData.map_dis[2], 800);
  EXPECT_EQ(P().achieveData.car_dis[1], 1100);
  EXPECT_EQ(P().achieveData.car_jump[1], 3);
  EXPECT_EQ(P().achieveData.sigle_gold, 120);
  EXPECT_EQ(P().achieveData.get_fuel, 2);
  EXPECT_EQ(DBTool::GetDis(ctx, 2, 1), 800);
  // The high scores form one flat list with 30 maps' or cars' worth of stride: car 1 on map 2 sits
  // at 1 + 2 * 30 = 61.
  EXPECT_EQ(profile::GameData::GetListItem(P().gaofen, 1 + 2 * 30), 800);
  EXPECT_TRUE(GD().Folder()->Exists("Data.json"));  // saved
}

TEST_F(RunUpdateTest, TheWholeRecordIsSavedOnce) {
  // A second save would have pushed the first one into the backup; a kill between the two
  // half-recorded the run.
  GD().Folder()->Remove("Data.json");
  GD().Folder()->Remove("Data.json.bak");
  DBTool::RacingOver(ctx, RunOf(640));
  EXPECT_FALSE(GD().Folder()->Exists("Data.json.bak"));
  // Reading the file back shows that this one save already holds both the daily and the lifetime
  // distance.
  const auto saved = profile::PlayerDataFromText(*GD().Folder()->ReadText("Data.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->dailydata.distance, 640);
  EXPECT_EQ(saved->achieveData.distance, 640);
}

// The chosen map and the challenge map differ on purpose. In challenge mode the run counts for
// jl_map_id, and the lobby's choice must stay untouched.
TEST_F(RunUpdateTest, ChallengeRunRecordsUnderTheChallengeMap) {
  P().mapID = 0;
  P().dailytask.jl_map_id = 2;
  GD().IsChallenge = true;
  DBTool::RacingOver(ctx, RunOf(640));
  EXPECT_EQ(P().achieveData.map_dis[2], 640);
  EXPECT_EQ(P().achieveData.map_dis[0], 0);
  EXPECT_EQ(DBTool::GetDis(ctx, 2, 0), 640);
  EXPECT_EQ(DBTool::GetDis(ctx, 0, 0), 0);
}

// Car 15 and map 20 lie beyond the per-car and per-map arrays, so those writes have to be skipped.
// The overall total and the high score, which is kept in a list, still record the run.
TEST_F(RunUpdateTest, IndicesPastTheFixedArraysAreNotWrittenThere) {
  P().carID = 15;
  P().mapID = 20;
  DBTool::UpdateAchieveData(ctx, RunOf(100));
  EXPECT_EQ(P().achieveData.distance, 100);
  EXPECT_EQ(DBTool::GetDis(ctx, 20, 15), 100);
}

using AchievementTest = RulesTest;

// State follows the table and shrinks from 47 to 40, while compl_ids keeps its 47 entries. A
// distance of 250 passes the targets 100 and 200 but not 300, which gives two reached achievements
// and two events. The second refresh finds them already reported and sends nothing.
TEST_F(AchievementTest, FortyRowTableResizesStateButNotTheSentFlags) {
  std::vector<tables::tmpl_achievementsEntity> rows;
  for (int id = 1; id <= 40; ++id) rows.push_back(Achievement(id, 1, 100 * id));
  tables->Write<tables::tmpl_achievementsDBModel>(rows);
  ReloadTables();
  ASSERT_EQ(P().achieveState.state.size(), 47u);
  P().achieveData.distance = 250;
  DBTool::RefreshAchieveState(ctx);
  EXPECT_EQ(P().achieveState.state.size(), 40u);
  EXPECT_EQ(P().achieveState.compl_ids.size(), 47u);
  EXPECT_EQ(P().achieveState.state[0], 1);
  EXPECT_EQ(P().achieveState.state[1], 1);
  EXPECT_EQ(P().achieveState.state[2], 0);
  EXPECT_EQ(events.Count("main_reach_milepost"), 2);
  DBTool::RefreshAchieveState(ctx);
  EXPECT_EQ(events.Count("main_reach_milepost"), 2);  // once per achievement in a profile's life
}

TEST_F(AchievementTest, ClaimedAchievementStaysClaimed) {
  P().achieveData.distance = 1500;
  // No refresh is called first, so this query has to bring the states up to date from the counters
  // by itself.
  EXPECT_TRUE(DBTool::HasAchieveRedPoint(ctx));
  ASSERT_TRUE(rules::ClaimAchievement(ctx, 0));
  ASSERT_EQ(rewards.shown.size(), 1u);
  EXPECT_EQ(rewards.shown[0].code, 2);
  EXPECT_EQ(rewards.shown[0].num, 5);
  EXPECT_EQ(rewards.shown[0].adPlace, "sp8");
  EXPECT_FALSE(DBTool::IsAchieveCompleted(ctx, 0));  // claimed when the popup pays
  rewards.Collect(false);
  EXPECT_TRUE(DBTool::IsAchieveCompleted(ctx, 0));
  EXPECT_EQ(events.Last("main_get_milepost")->params, (analytics::EventParams{{"milepost", "0"}}));
  EXPECT_EQ(P().diamond, 5);
  // Collecting without the video shows an interstitial.
  EXPECT_EQ(InterstitialPlacements(), std::vector<std::string>{"cp5"});
  EXPECT_EQ(events.Last("Event5")->params, (analytics::EventParams{{"Num", "1"}}));

  EXPECT_FALSE(DBTool::HasAchieveRedPoint(ctx));
  // State only says that the target is reached. What blocks a second claim is the separate record
  // of claimed achievements, so a refresh that sets state back to 1 does no harm.
  EXPECT_EQ(P().achieveState.state[0], 1);  // reached again, but claimed
  EXPECT_FALSE(rules::ClaimAchievement(ctx, 0));
  EXPECT_EQ(P().achieveData.complete_achieve, 1);
}

// Index 1 is the row of type 5, which asks for 3 flips. The award of 5 is doubled to 10, and
// having watched the video spares the player the interstitial.
TEST_F(AchievementTest, GemsDoubledByVideoSkipTheInterstitial) {
  P().achieveData.flip = 3;
  DBTool::RefreshAchieveData(ctx);
  ASSERT_TRUE(rules::ClaimAchievement(ctx, 1));
  rewards.Collect(true);
  EXPECT_EQ(P().diamond, 10);
  EXPECT_TRUE(InterstitialPlacements().empty());
}

// Whichever way the popup is left, the gems are paid exactly once: leaving it without collecting
// keeps the achievement claimable, and a second popup opened meanwhile pays nothing.
TEST_F(AchievementTest, ClaimIsPaidExactlyOnceWhicheverWayThePopupIsLeft) {
  P().achieveData.distance = 1500;
  DBTool::RefreshAchieveData(ctx);
  // Collects the amounts handed to the claim callback, so a popup that pays nothing must also
  // leave this list alone.
  std::vector<int> paid;
  auto record = [&paid](int, int award, bool) { paid.push_back(award); };

  ASSERT_TRUE(rules::ClaimAchievement(ctx, 0, record));  // left without collecting
  EXPECT_EQ(P().diamond, 0);
  EXPECT_TRUE(DBTool::HasAchieveRedPoint(ctx));
  EXPECT_EQ(events.Count("main_get_milepost"), 0);

  ASSERT_TRUE(rules::ClaimAchievement(ctx, 0, record));  // a second popup for the same one
  rewards.Collect(true);
  EXPECT_EQ(P().diamond, 10);
  // A copy of the first popup, whose callback is still alive. Running it after the second popup
  // has paid must find the achievement claimed and change neither the gems nor the list.
  const auto first = rewards.shown[0];
  first.collect(first.code, first.num * first.baseFactor, false);  // the older popup pays nothing
  EXPECT_EQ(P().diamond, 10);
  EXPECT_EQ(paid, std::vector<int>{10});
  EXPECT_EQ(P().achieveState.ids, std::vector<int>{0});
  EXPECT_EQ(events.Count("main_get_milepost"), 1);
  EXPECT_FALSE(rules::ClaimAchievement(ctx, 0, record));
}

// Rows 1 and 2 ask about car 2, which is index 1: distance 50 meets the target of 50, but one jump
// out of two gives a progress of 0.5. Row 3 has a zero target and counts as complete with progress
// 1. Row 7 names car 16, past the per-car array, so it stays unreached.
TEST_F(AchievementTest, CountersByTypeAndDerivedCounters) {
  tables->Write<tables::tmpl_achievementsDBModel>({Achievement(1, 10, 50, 5, 2), Achievement(2, 11, 2, 5, 2),
                                                   Achievement(3, 9, 0), Achievement(4, 2, 1), Achievement(5, 4, 1),
                                                   Achievement(6, 3, 1), Achievement(7, 10, 1, 5, 16)});
  ReloadTables();
  P().achieveData.car_dis[1] = 50;
  P().achieveData.car_jump[1] = 1;
  // Index 1 is the second map. It brings unlockLevel to 1, so the free first map is not counted.
  profile::GameData::SetListItem(P().maps, 1, 1);
  // Parts 4 to 7 are the four parts of the car at index 1. Level 9 is the top of their ten-level
  // ladders, counted from 0, so this car counts towards maxCar although it is not owned and
  // unlockCar stays 0.
  for (int i = 4; i < 8; ++i) profile::GameData::SetListItem(P().unlockparts, i, 9);
  DBTool::RefreshAchieveData(ctx);
  EXPECT_EQ(P().achieveData.unlockLevel, 1);
  EXPECT_EQ(P().achieveData.unlockCar, 0);
  EXPECT_EQ(P().achieveData.maxCar, 1);
  EXPECT_EQ(P().achieveState.state, (std::vector<int>{1, 0, 1, 1, 1, 0, 0}));
  EXPECT_FLOAT_EQ(DBTool::AchieveProgress(ctx, *DBTool::get_db_achieves(ctx.tables).GetEntity(2)), 0.5f);
  EXPECT_FLOAT_EQ(DBTool::AchieveProgress(ctx, *DBTool::get_db_achieves(ctx.tables).GetEntity(3)), 1.0f);
}

}  // namespace
