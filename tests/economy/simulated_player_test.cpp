// The simulated player against the rules tests' tables (cars "-1", "1:5000", "3:5", "3:4", "4:3"
// in that order; maps "-1", "2:20", "3:2"; ten-level parts costing 100 x level index; sign-in
// day d pays 100 x d coins) with runs that each earn 1,000 coins over 300 m.
#include "rules/rules_fixture.h"

#include "economy/economy_table.h"
#include "economy/simulated_player.h"
#include "rules/db_tool_rules.h"

namespace {

class SimulatedPlayerTest : public RulesTest {
 protected:
  economy::RunOutcome Drive(int car, int map) {
    drives.push_back({car, map, GD().IsChallenge});
    economy::RunOutcome out;
    out.record.gold = 1000;
    out.record.distance = 300;
    out.reason = "fuel";
    out.seconds = 90;
    P().goldcoin += out.record.gold;  // the run pays its coins as they are picked up
    DBTool::RacingOver(ctx, out.record);
    return out;
  }
  struct Drive_ {
    int car, map;
    bool challenge;
  };
  std::vector<Drive_> drives;
};

TEST_F(SimulatedPlayerTest, PlaysDaysOfTenRunsBuyingThroughTheRules) {
  economy::SimulatedPlayer player(ctx, [this](int car, int map) { return Drive(car, map); }, {});
  player.Play(21);
  EXPECT_EQ(player.RunsPlayed(), 21);
  EXPECT_EQ(player.Day(), 3);
  ASSERT_EQ(drives.size(), 21u);
  // Each day opens with the daily challenge on its map, the rest on the newest map owned.
  EXPECT_TRUE(drives[0].challenge);
  EXPECT_FALSE(drives[1].challenge);
  EXPECT_TRUE(drives[10].challenge);

  // Nothing is bought before the first run. After it the first video tops coins up (nothing in
  // line is priced in videos yet: car 2 wants coins, map 2 gems): every level of car 1, car 2,
  // then car 2's levels, cheapest first.
  ASSERT_FALSE(player.Purchases().empty());
  const economy::PurchaseEvent& first = player.Purchases().front();
  EXPECT_EQ(first.run, 1);
  EXPECT_EQ(first.item.kind, economy::Target::Kind::Part);
  EXPECT_EQ(first.item.price, 100);
  for (const auto& e : player.Purchases()) {
    if (e.item.kind == economy::Target::Kind::Part) {
      EXPECT_EQ(e.item.price, 100 * (e.level - 1));
    }
  }
  const auto& cars = player.Vehicles();
  EXPECT_EQ(cars[0].unlockRun, 0);
  EXPECT_EQ(cars[1].unlockRun, 1);
  // Then vehicles and maps come in their order, and five videos a day, one after every other run
  // (1, 3, 5, 7, 9), go to the one in line; the day's discounted car counts them double in its
  // first ten minutes. Car 3 ("3:5") after run 9 (2 + 1 + 1 + 1), car 4 ("3:4") after run 13
  // (2 + 2); map 2 ("2:20") by two gem top-ups after run 17; map 3 ("3:2") after run 21.
  EXPECT_EQ(cars[2].unlockRun, 9);
  EXPECT_EQ(cars[3].unlockRun, 13);
  EXPECT_EQ(player.Maps()[1].unlockRun, 17);
  EXPECT_EQ(player.Maps()[2].unlockRun, 21);
  EXPECT_EQ(player.Earned().unlockVideos, 8);
  EXPECT_EQ(player.Earned().topUpVideos, 3);
  // The third sign-in (day 3, before its first run) unlocks car 5 ("4:3").
  EXPECT_EQ(cars[4].unlockRun, 20);
  // Nothing ever took a balance below zero; the newest car is driven.
  EXPECT_GE(P().goldcoin, 0);
  EXPECT_EQ(drives.back().car, 4);

  const economy::Milestones m = economy::FindMilestones(player);
  EXPECT_EQ(m.firstUpgradeRun, 1);
  EXPECT_EQ(m.secondVehicleRun, 1);
  EXPECT_EQ(m.allVehiclesRun, 20);
  EXPECT_EQ(m.allMapsRun, 21);
  EXPECT_EQ(m.longestWait, 8);
  EXPECT_EQ(m.longestWaitFrom, 1);
  const std::string table = economy::EconomyTable(player);
  EXPECT_NE(table.find("| 3 | car name 3 | 3:5 | 9 | 1 |"), std::string::npos) << table;
}

}  // namespace
