// The rules over the tables the game ships: a new player can play at once, and a month of days
// draws valid tasks, challenges and sign-in rewards.
#include <set>

#include "rules/db_tool_rules.h"
#include "rules/progression.h"
#include "rules/unlock_code.h"
#include "rules_fixture.h"
#include "tables/table_registry.h"

namespace {

// Keeps the base fixture's profile, clock and services but reads the content folder of the build
// tree. The base SetUp must run first, since it assigns its own store; the reload then drops
// whatever was read from the small tables.
class ShippedContentTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    store = engine::AssetStore({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
    ReloadTables();
  }
};

TEST_F(ShippedContentTest, NewPlayerOwnsAFirstCarAndMapAndEveryOtherIsObtainable) {
  // These calls take zero-based indices, so 0 is the row with id 1.
  EXPECT_TRUE(DBTool::IsCarUnLock(ctx, 0));
  EXPECT_TRUE(DBTool::IsMapUnLock(ctx, 0));
  for (const tables::tmpl_carEntity& car : DBTool::get_db_cars(ctx.tables).Table) {
    const rules::UnlockCode spec = rules::ParseUnlockCode(car.unlock);
    EXPECT_TRUE(spec.IsFree() || (spec.IsPriced() && *spec.kind >= 1 && *spec.kind <= 4))
        << car.id << " " << car.unlock;
  }
  for (const tables::tmpl_mapEntity& map : DBTool::get_db_maps(ctx.tables).Table) {
    const rules::UnlockCode spec = rules::ParseUnlockCode(map.unlock);
    EXPECT_TRUE(spec.IsFree() || (spec.IsPriced() && *spec.kind >= 1 && *spec.kind <= 4))
        << map.id << " " << map.unlock;
  }
}

TEST_F(ShippedContentTest, AMonthOfDailyDraws) {
  const int tasks = static_cast<int>(DBTool::get_db_tasks(ctx.tables).Table.size());
  const int maps = static_cast<int>(DBTool::get_db_maps(ctx.tables).Table.size());
  for (int day = 0; day < 31; ++day) {
    SetNow(2026, 6, 1);
    // The clock counts microseconds, and one day of them no longer fits in 32 bits, hence the
    // 64-bit factor. Day 30 lands on 1 July; each pass is a later date than the last, so each one
    // draws anew.
    ctx.clock.Advance(std::int64_t{day} * 86400 * 1000000);
    DBTool::RandomDailyTask(ctx);
    const profile::DailyTask& t = P().dailytask;
    const std::set<int> ids(t.ids.begin(), t.ids.end());
    // The set drops duplicates, so a size of 3 means three different tasks.
    EXPECT_EQ(ids.size(), 3u);
    for (int id : t.ids) {
      EXPECT_GE(id, 1);
      EXPECT_LE(id, tasks);
    }
    // The map is a zero-based index, so it must stay below the row count, while task ids start at
    // 1 and may equal it.
    EXPECT_LT(t.jl_map_id, maps);
    EXPECT_GT(t.jl_dis, 0);
    EXPECT_GT(t.jl_num, 0);
  }
}

TEST_F(ShippedContentTest, SignInRewardsOnTwoPassesAndPartLadders) {
  for (int day = 0; day < 60; ++day) {
    const DBTool::SignInReward reward = DBTool::GetSignInReward(ctx, day);
    EXPECT_GE(reward.rewardType, 1) << day;
    EXPECT_LE(reward.rewardType, 5) << day;
    EXPECT_GT(reward.rewardNum, 0) << day;
  }
  for (const tables::tmpl_partsEntity& part : DBTool::get_db_parts(ctx.tables).Table) {
    const int levels = DBTool::GetMaxPartLevel(part);
    EXPECT_GE(levels, 10) << part.id;
    // The last level has no next one to buy: a ladder of 10 levels is asked for costs at 0 to 8.
    for (int level = 0; level + 1 < levels; ++level)
      EXPECT_GT(DBTool::GetNextLevelCost(ctx, part, level), 0) << part.id;
    EXPECT_FALSE(DBTool::GetPartParam(ctx, part.id - 1).empty());
  }
}

}  // namespace
