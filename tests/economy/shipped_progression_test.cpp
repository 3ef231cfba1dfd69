// The progression the game ships holds together: every sign-in unlock has its calendar day,
// prices rise with the garage order, the lobby's vehicle offer can be paid, and no task or
// achievement waits for a counter that no run ever moves.
#include <optional>

#include "rules/db_tool_rules.h"
#include "rules/rules_fixture.h"
#include "rules/unlock_code.h"
#include "tables/table_registry.h"

namespace {

class ShippedProgressionTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    store = engine::AssetStore({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
    ReloadTables();
  }
};

// For each "4:n" item, sign-in row n pays that very item on the first pass (reward code 4 car /
// 5 map); and coin prices rise along the order, as does the difficulty.
template <class Rows, class OrderOf>
void CheckUnlocks(game::GameContext& ctx, const Rows& rows, int rewardCode, OrderOf orderOf, const char* what) {
  std::vector<const typename Rows::value_type*> byOrder;
  for (const auto& row : rows) byOrder.push_back(&row);
  std::stable_sort(byOrder.begin(), byOrder.end(), [&](auto* a, auto* b) { return orderOf(*a) < orderOf(*b); });
  std::optional<int> lastCoins;
  for (const auto* row : byOrder) {
    const rules::UnlockCode spec = rules::ParseUnlockCode(row->unlock);
    ASSERT_TRUE(spec.IsFree() || spec.IsPriced()) << what << " " << row->id;
    if (spec.kind == rules::kUnlockSignIn) {
      const tables::tmpl_sign_inEntity* day = DBTool::get_db_sign_in(ctx.tables).GetEntity(*spec.amount);
      ASSERT_NE(day, nullptr) << what << " " << row->id << " needs sign-in day " << *spec.amount;
      EXPECT_EQ(day->first_type, rewardCode) << what << " " << row->id;
      EXPECT_EQ(day->first_award, row->id) << what << " " << row->id;
    }
    if (spec.kind == rules::kUnlockCoins) {
      if (lastCoins) {
        EXPECT_GT(*spec.amount, *lastCoins) << what << " " << row->id << " is cheaper than the one before";
      }
      lastCoins = *spec.amount;
    }
  }
}

TEST_F(ShippedProgressionTest, SignInUnlocksHaveTheirDayAndPricesRiseWithTheOrder) {
  CheckUnlocks(
      ctx, DBTool::get_db_cars(ctx.tables).Table, 4, [](const tables::tmpl_carEntity& c) { return c.order; },
      "vehicle");
  CheckUnlocks(
      ctx, DBTool::get_db_maps(ctx.tables).Table, 5, [](const tables::tmpl_mapEntity& m) { return m.id; }, "map");
  // Every car or map a sign-in day pays unlocks by that day's claim, so the reward is never lost.
  for (const auto& day : DBTool::get_db_sign_in(ctx.tables).Table) {
    if (day.first_type != 4 && day.first_type != 5) continue;
    const std::string unlock = day.first_type == 4 ? DBTool::get_db_cars(ctx.tables).GetEntity(day.first_award)->unlock
                                                   : DBTool::get_db_maps(ctx.tables).GetEntity(day.first_award)->unlock;
    EXPECT_EQ(unlock, "4:" + std::to_string(day.id)) << "sign-in day " << day.id;
  }
}

TEST_F(ShippedProgressionTest, TheLobbyVehicleOfferCanBePaidFromTheCoinsItWaitsFor) {
  // The offer opens for vehicle id 6 once the player holds more than 399,999 coins.
  const tables::tmpl_carEntity* offered = DBTool::get_db_cars(ctx.tables).GetEntity(6);
  if (!offered) GTEST_SKIP() << "no vehicle 6 to offer";
  const rules::UnlockCode spec = rules::ParseUnlockCode(offered->unlock);
  ASSERT_EQ(spec.kind, rules::kUnlockCoins);
  EXPECT_LE(*spec.amount, 400000);
}

TEST_F(ShippedProgressionTest, NoTaskOrAchievementCountsNeckFlips) {
  // A run never counts a neck flip (the record's field stays 0), so such a target is never met.
  for (const auto& task : DBTool::get_db_tasks(ctx.tables).Table) EXPECT_NE(task.type, 6) << "task " << task.id;
  for (const auto& a : DBTool::get_db_achieves(ctx.tables).Table) EXPECT_NE(a.type, 7) << "achievement " << a.id;
}

}  // namespace
