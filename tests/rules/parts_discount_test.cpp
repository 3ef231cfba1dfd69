// Part ladders, upgrades and the "cp4" interstitial rule; the daily vehicle discount.
#include <set>

#include "rules/db_tool_rules.h"
#include "rules/discount.h"
#include "rules/item_icon.h"
#include "rules/part_rules.h"
#include "rules_fixture.h"

namespace {

using PartsTest = RulesTest;

// The stored level starts at 0, so a ladder of ten levels ends at 9.
TEST_F(PartsTest, TenLevelLadderTopsOutAfterNineUpgrades) {
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(DBTool::IsPartMaxLevel(ctx, 0)) << i;
    EXPECT_TRUE(DBTool::UpgradePart(ctx, 1, false));
  }
  EXPECT_TRUE(DBTool::IsPartMaxLevel(ctx, 0));
  EXPECT_EQ(profile::GameData::GetListItem(P().unlockparts, 0), 9);
  // At the top a request answers with a tip and opens no panel, so there is no action left that
  // could charge for a level.
  DBTool::RequestPartUpgrade(ctx, 1);
  EXPECT_EQ(tips.tips, std::vector<std::string>{"升到最大等级"});
  EXPECT_TRUE(forms.shown.empty());
  EXPECT_FALSE(DBTool::UpgradePart(ctx, 1, false));  // never past the ladder
  EXPECT_EQ(profile::GameData::GetListItem(P().unlockparts, 0), 9);
}

TEST_F(PartsTest, TwentyFiveLevelLadder) {
  tables->Write<tables::tmpl_partsDBModel>({Part(1, 25), Part(2, 10), Part(3, 10), Part(4, 10)});
  ReloadTables();
  profile::GameData::SetListItem(P().unlockparts, 0, 23);
  EXPECT_FALSE(DBTool::IsPartMaxLevel(ctx, 0));
  profile::GameData::SetListItem(P().unlockparts, 0, 24);
  EXPECT_TRUE(DBTool::IsPartMaxLevel(ctx, 0));
  const tables::tmpl_partsEntity* part = DBTool::get_db_parts(ctx.tables).GetEntity(1);
  ASSERT_NE(part, nullptr);
  // Level 23 is the last one with a successor, so it still has a price. The 0 for level 24 means
  // nothing to buy, not a free upgrade; check for the top level before using the cost.
  EXPECT_EQ(DBTool::GetNextLevelCost(ctx, *part, 23), 2400);
  EXPECT_EQ(DBTool::GetNextLevelCost(ctx, *part, 24), 0);  // no level after the last
}

TEST_F(PartsTest, CarAtTopNeedsAllFourParts) {
  // Part levels lie in one flat list, four slots to a car, so car index 1 owns slots 4 to 7. Three
  // full slots are not enough, and filling them leaves car index 0 unaffected.
  for (int i = 0; i < 3; ++i) profile::GameData::SetListItem(P().unlockparts, 4 + i, 9);
  EXPECT_FALSE(DBTool::IsCarMaxLevel(ctx, 1));
  profile::GameData::SetListItem(P().unlockparts, 7, 9);
  EXPECT_TRUE(DBTool::IsCarMaxLevel(ctx, 1));
  EXPECT_FALSE(DBTool::IsCarMaxLevel(ctx, 0));
}

TEST_F(PartsTest, UpgradeRequestFitsTheBoughtLevelAndPricesTheNext) {
  // Part 3 is slot 2. It has level 4 bought but only level 1 fitted, so the two lists start out
  // different.
  profile::GameData::SetListItem(P().unlockparts, 2, 4);
  profile::GameData::SetListItem(P().parts, 2, 1);
  P().carID = 0;
  DBTool::RequestPartUpgrade(ctx, 3);
  // The fitted level jumps to the bought one as soon as the request is made, before anything is
  // paid, so the upgrade on offer continues from level 4.
  EXPECT_EQ(profile::GameData::GetListItem(P().parts, 2), 4);
  const RecordingForms::Shown* shown = forms.Last("UpgradePanel");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->args,
            (QB::FormArgs{std::string("L(engine)"), std::string("L(engine des)"), 1, 500, 0, 0, std::string()}));
  shown->action();  // paid
  EXPECT_EQ(profile::GameData::GetListItem(P().parts, 2), 5);
  EXPECT_EQ(profile::GameData::GetListItem(P().unlockparts, 2), 5);
  const analytics::EventLog::Entry* up = events.Last("up_3");
  ASSERT_NE(up, nullptr);
  // The event reports levels counted from 1, so stored level 5 is logged as "6".
  EXPECT_EQ(up->params, (analytics::EventParams{{"carid", "0"}, {"upgrade_level", "6"}}));
}

TEST_F(PartsTest, InterstitialOnlyAfterPaidUpgradesAboveThreeBoughtLevels) {
  // Bought levels of the whole profile: 2 on part 1, 0 elsewhere.
  profile::GameData::SetListItem(P().unlockparts, 0, 2);
  // Parts 5 and 6 belong to the second car, yet part 1 of the first car counts too. The sum
  // includes the upgrade just made: 2 + 1 = 3 stays quiet, and the next one gives 4.
  DBTool::UpgradePart(ctx, 5, true);  // sum 3: no interstitial
  EXPECT_TRUE(InterstitialPlacements().empty());
  DBTool::UpgradePart(ctx, 6, true);  // sum 4
  EXPECT_EQ(InterstitialPlacements(), std::vector<std::string>{"cp4"});
  DBTool::UpgradePartByVideo(ctx, 7);  // a video upgrade never asks for one
  EXPECT_EQ(VideoPlacements(), std::vector<std::string>{"sp10"});
  EXPECT_EQ(profile::GameData::GetListItem(P().unlockparts, 6), 1);
  EXPECT_EQ(InterstitialPlacements(), std::vector<std::string>{"cp4"});
}

TEST_F(PartsTest, VideoUpgradeThatDoesNotCompleteGivesNothing) {
  ads.QueueStatus(QB::CallBackStatus::CALL_LOADFAILED);
  DBTool::UpgradePartByVideo(ctx, 1);
  EXPECT_EQ(tips.tips, std::vector<std::string>{"Video is loading..."});
  // The list is still empty, so a failed video does not even create slots filled with zeros.
  EXPECT_TRUE(P().unlockparts.empty());
}

// The fitted level moves one step at a time between 0 and the bought level. With nothing bought
// both directions refuse; with 2 bought it goes 0, 1, 2 and then refuses the third step.
TEST_F(PartsTest, FittingMovesOnlyWithinTheBoughtLevels) {
  EXPECT_FALSE(DBTool::FitNextPartLevel(ctx, 0));
  EXPECT_FALSE(DBTool::FitLastPartLevel(ctx, 0));
  profile::GameData::SetListItem(P().unlockparts, 0, 2);
  EXPECT_TRUE(DBTool::FitNextPartLevel(ctx, 0));
  EXPECT_TRUE(DBTool::FitNextPartLevel(ctx, 0));
  EXPECT_FALSE(DBTool::FitNextPartLevel(ctx, 0));
  EXPECT_EQ(profile::GameData::GetListItem(P().parts, 0), 2);
  EXPECT_TRUE(DBTool::FitLastPartLevel(ctx, 0));
  EXPECT_EQ(profile::GameData::GetListItem(P().parts, 0), 1);
}

TEST_F(PartsTest, PartParamReadsTheFittedLevelWithTheTypeFirst) {
  tables->Write<tables::tmpl_partsDBModel>({Part(1, 10, "14")});
  ReloadTables();
  profile::GameData::SetListItem(P().parts, 0, 3);
  // The first value is the part's type and the second belongs to the fitted level: level 3 gives
  // 13. Level 40 is held to the last level, 9, which gives 19.
  EXPECT_EQ(DBTool::GetPartParam(ctx, 0), (std::vector<float>{14, 13}));
  profile::GameData::SetListItem(P().parts, 0, 40);  // a damaged profile stays inside the ladder
  EXPECT_EQ(DBTool::GetPartParam(ctx, 0), (std::vector<float>{14, 19}));
  // Index 7 has no row in the one-row table, and the answer is an empty list, so callers must
  // check the size before reading the type.
  EXPECT_TRUE(DBTool::GetPartParam(ctx, 7).empty());
}

// Codes 1 to 3 have one fixed icon, while 4 and 5 build the name from the item number. Only the
// car icon names an atlas. Codes outside 1 to 5 give an icon that tests false.
TEST(ItemIconTest, IconsByRewardCode) {
  EXPECT_EQ(DBTool::GetItemIcon(1, 0), (DBTool::ItemIcon{"", "ui/lobby/Icon"}));
  EXPECT_EQ(DBTool::GetItemIcon(2, 0), (DBTool::ItemIcon{"", "ui/lobby/icon_zuanshi"}));
  EXPECT_EQ(DBTool::GetItemIcon(3, 0), (DBTool::ItemIcon{"", "ui/lobby/icon_danqi"}));
  EXPECT_EQ(DBTool::GetItemIcon(4, 3), (DBTool::ItemIcon{"Atlas/Common", "car3"}));
  EXPECT_EQ(DBTool::GetItemIcon(5, 2), (DBTool::ItemIcon{"", "ui/map/mini/2"}));
  EXPECT_FALSE(DBTool::GetItemIcon(0, 1));
  EXPECT_FALSE(DBTool::GetItemIcon(6, 1));
}

using DiscountTest = RulesTest;

TEST_F(DiscountTest, ChosenOncePerDayAmongLockedVideoCarsAfterTheFirst) {
  // Cars 3 and 4 are "3:n"; car 1 (free) and 2 (coins) never qualify.
  SetNow(2026, 3, 10, 9);
  DBTool::ChooseAdDiscount(ctx);
  const int first = P().AdDiscountItemId;
  EXPECT_TRUE(first == 3 || first == 4) << first;
  EXPECT_EQ(P().AdDiscountStart, ctx.clock.NowMillis());
  const std::int64_t start = P().AdDiscountStart;
  SetNow(2026, 3, 10, 23, 59);
  // With two candidates a single redraw could pick the same car by chance, hence the repeats; the
  // unchanged start time also reveals a redraw.
  for (int i = 0; i < 10; ++i) DBTool::ChooseAdDiscount(ctx);
  EXPECT_EQ(P().AdDiscountItemId, first);
  EXPECT_EQ(P().AdDiscountStart, start);

  // Only about 15 hours have passed since the first draw, so it is the change of calendar day that
  // allows a new one, not a full 24 hours.
  SetNow(2026, 3, 11, 0, 0, 1);
  DBTool::ChooseAdDiscount(ctx);
  EXPECT_EQ(P().AdDiscountStart, ctx.clock.NowMillis());
  // Over many days both candidates come up.
  std::set<int> seen;
  for (int day = 1; day <= 40; ++day) {
    SetNow(2026, 5, 1, 8);
    // The clock advances in microseconds. The 64-bit day count comes first so the whole product is
    // computed in 64 bits; one day alone, 86400000000, would overflow a 32-bit int.
    ctx.clock.Advance(std::int64_t{day} * 86400 * 1000000);
    DBTool::ChooseAdDiscount(ctx);
    seen.insert(P().AdDiscountItemId);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

TEST_F(DiscountTest, NoCandidateLeavesZeroAndTheFirstCarNeverCounts) {
  // All three cars are video cars. Cars 2 and 3 are then marked as bought, which leaves only the
  // excluded first car, and id 0 stands for no discount.
  tables->Write<tables::tmpl_carDBModel>({Car(1, "3:5"), Car(2, "3:5"), Car(3, "3:8")});
  ReloadTables();
  profile::GameData::SetListItem(P().cars, 1, 1);
  profile::GameData::SetListItem(P().cars, 2, 1);
  DBTool::ChooseAdDiscount(ctx);
  EXPECT_EQ(P().AdDiscountItemId, 0);
  EXPECT_FALSE(DBTool::IsAdDiscountActive(ctx));
}

TEST_F(DiscountTest, ActiveForTenMinutesWhileTheCarIsLocked) {
  SetNow(2026, 3, 10, 9);
  P().AdDiscountItemId = 3;
  P().AdDiscountStart = ctx.clock.NowMillis();
  EXPECT_TRUE(DBTool::IsAdDiscountActive(ctx));
  EXPECT_TRUE(DBTool::IsAdDiscountCar(ctx, 3));
  EXPECT_FALSE(DBTool::IsAdDiscountCar(ctx, 4));
  SetNow(2026, 3, 10, 9, 9, 59);
  EXPECT_EQ(DBTool::AdDiscountMillisLeft(ctx), 1000);
  // The end is exclusive: one second is left at 09:09:59, and at exactly 09:10 the discount is
  // over.
  SetNow(2026, 3, 10, 9, 10);
  EXPECT_FALSE(DBTool::IsAdDiscountActive(ctx));
  // The clock returns to the middle of the window so that only the purchase can be what ends the
  // discount.
  SetNow(2026, 3, 10, 9, 5);
  profile::GameData::SetListItem(P().cars, 2, 1);  // bought meanwhile
  EXPECT_FALSE(DBTool::IsAdDiscountActive(ctx));
}

TEST_F(DiscountTest, ClockSetBackDoesNotRedraw) {
  SetNow(2026, 3, 10, 9);
  DBTool::ChooseAdDiscount(ctx);
  const std::int64_t start = P().AdDiscountStart;
  // Two days earlier is also a different calendar day, so a plain test for inequality would draw
  // again; only a later day may do that.
  SetNow(2026, 3, 8, 9);
  DBTool::ChooseAdDiscount(ctx);
  EXPECT_EQ(P().AdDiscountStart, start);
}

}  // namespace
