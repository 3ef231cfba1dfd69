// The menu scene as a player meets it: the real scene, panels and tables, headless, driven
// through GameUI and the panels the way its buttons drive them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "menu/cost_panel.h"
#include "menu/game_ui.h"
#include "menu/header.h"
#include "menu/lobby_host.h"
#include "menu/tips_panel.h"
#include "menu/ui_manager.h"
#include "menu/up_grade.h"
#include "menu/upgrade_panel.h"
#include "rules/db_tool_rules.h"
#include "tables/scene_table.h"

namespace {

using profile::PlayerData;

// Each Lobby test starts the game headless in a scratch folder, edits the player's record
// directly, makes a request through GameUI, an item or DBTool, and runs frames so that forms can
// open or a scene can load. The helpers look up the active scene on each call, so they follow a
// scene change, while a form pointer taken earlier does not. Expected balances start from the
// profile's 500 gems and 200,000 coins. The LobbyRules tests at the end open no scene: they give a
// bare context its tables and call the rules directly.
class Lobby : public test_support::LobbyHost {
 protected:
  void SetUp() override {}  // each test opens the game with or without a profile
  menu::GameUI& Ui() {
    menu::GameUI* ui = menu::GameUI::Instance(Scene());
    EXPECT_NE(ui, nullptr);
    return *ui;
  }
  PlayerData& Player() { return *ctx.gameData.playerData; }
  // Hides the fixture's untyped Front. The result is null when the form on top is of another type,
  // so callers assert on it before reading its fields.
  template <class Form>
  Form* Front() {
    return dynamic_cast<Form*>(menu::UIManager::GetInstance(Scene())->BackStackTop());
  }
  // Skips panels already on their way out, so a notice just closed is not read as the current one.
  // Returns an empty string when there is none.
  std::string Toast() {
    for (menu::TipsPanel* t : Scene().FindObjectsOfType<menu::TipsPanel>())
      if (!t->IsDestroyPending() && t->txt_des) return t->txt_des->text;
    return {};
  }
};

}  // namespace

TEST_F(Lobby, FirstLaunchGoesStraightToTheTutorialCourse) {
  Open(false);
  Frames(200);
  EXPECT_EQ(host->scenes().ActiveIndex(), scenes::kTutorialScene);
  EXPECT_EQ(Player().carID, 0);
  EXPECT_EQ(Player().mapID, 0);
}

TEST_F(Lobby, APressWhileLoadingStartsNothingMore) {
  Open();
  ASSERT_EQ(Ui().ShownView()->Name(), "Lobby");
  Ui().PlayGame(true);  // a free challenge start
  EXPECT_TRUE(Ui().IsLoading());
  // Both kinds of start must be ignored while the first one loads, or the try count below would
  // pass 1.
  Ui().PlayGame(true);
  Ui().PlayGame();
  EXPECT_EQ(Player().dailytask.jl_times, 1);  // counted once
  Frames(120);
  // Course scenes sit one above their map id, so map 0 is scene 1.
  EXPECT_EQ(host->scenes().ActiveIndex(), Player().dailytask.jl_map_id + 1);
}

TEST_F(Lobby, TheSixthChallengeOfADayCostsTenGemsAndChargesOnce) {
  Open();
  // Five tries are used up, so the next start has to ask for gems first.
  Player().dailytask.jl_times = 5;
  Ui().PlayGame(true);
  Frames(1);
  auto* cost = Front<menu::CostPanel>();
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->price, 10);
  EXPECT_FALSE(Ui().IsLoading());
  cost->btn_ad->Press();
  cost->btn_ad->Press();  // the panel stays up while the run loads
  // 500 - 10; a second charge would leave 480.
  EXPECT_EQ(Player().diamond, 490);
  EXPECT_EQ(Player().dailytask.jl_times, 5);
  EXPECT_TRUE(Ui().IsLoading());
}

TEST_F(Lobby, ALockedMapBlocksPlayAndOffersItsPurchase) {
  Open();
  Player().mapID = 1;  // the Desert, 20 gems
  Ui().PlayGame();
  Frames(1);
  auto* offer = Front<menu::UpgradePanel>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->upgradeU_type, 1);
  EXPECT_EQ(offer->upgradePrice, 20);
  EXPECT_FALSE(Ui().IsLoading());
  offer->btn_gold->Press();
  EXPECT_EQ(Player().maps[1], 1);
  EXPECT_EQ(Player().diamond, 480);
}

TEST_F(Lobby, APartUpgradeChargesTheNextLevelAndTheTopLevelSaysSo) {
  Open();
  menu::UpGrade_Item* item = Scene().FindObjectsOfType<menu::UpGrade_Item>(true).front();
  item->SetData(*DBTool::get_db_parts(ctx.tables).GetEntity(1));
  const tables::tmpl_partsEntity& part = *DBTool::get_db_parts(ctx.tables).GetEntity(1);
  // Taken at level 0 before buying, since the purchase moves the part to level 1 and its next cost
  // with it.
  const int cost = static_cast<int>(DBTool::GetNextLevelCost(ctx, part, 0));
  item->ShowUpdatePanel();
  Frames(1);
  auto* confirm = Front<menu::UpgradePanel>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->upgradePrice, cost);
  confirm->btn_gold->Press();
  EXPECT_EQ(Player().goldcoin, 200000 - cost);
  EXPECT_EQ(Player().unlockparts[0], 1);
  EXPECT_EQ(Player().parts[0], 1);

  // Levels count from zero, so the top one is the maximum less one.
  Player().unlockparts[0] = Player().parts[0] = DBTool::GetMaxPartLevel(part) - 1;
  Frames(30);
  item->ShowUpdatePanel();
  EXPECT_EQ(Toast(), "Max level reached");
}

TEST_F(Lobby, VideosCountedEarlierCompleteThePurchaseWhenItOpens) {
  Open();
  // The Trail Bike unlocks for 6 videos; they were all watched after an earlier confirmation closed.
  profile::GameData::SetListItem(Player().ad_car_coin, 1, 6);
  // BuyCar takes the 1-based vehicle id, while the profile lists are 0-based: id 2 is entry 1.
  DBTool::BuyCar(ctx, 2, {});
  Frames(2);
  EXPECT_EQ(profile::GameData::GetListItem(Player().cars, 1), 1);
  EXPECT_EQ(menu::UIManager::GetInstance(Scene())->BackStackSize(), 0u);
}

TEST_F(Lobby, TheLobbyAfterMidnightDrawsNewTasksAndStartsTodayAgain) {
  std::filesystem::copy_file(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "tests/scripts/garage/Data.json",
                             dir / "Data.json");
  ctx.clock.SetNow(timing::Clock::FromCivil(2026, 12, 23, 23, 59, 0));
  // The profile is already in place, and a second copy_file onto it would throw, so Open skips its
  // copy and the loading frames are run here.
  Open(false);
  Frames(150);
  const std::int64_t yesterday = ctx.clock.TodayDays();
  ASSERT_EQ(Player().dailytask.time, yesterday);
  // A leftover from the old day that the reset has to clear.
  Player().dailydata.fuel = 7;
  ctx.clock.SetNow(timing::Clock::FromCivil(2026, 12, 24, 0, 1, 0));
  Ui().ShowLobby();
  EXPECT_EQ(Player().dailytask.time, yesterday + 1);
  EXPECT_EQ(Player().dailydata.fuel, 0);
}

TEST_F(Lobby, ACourseThatCannotLoadReturnsToTheLobbyWithANotice) {
  Open();
  Player().dailytask.jl_map_id = 40;  // no such scene
  Ui().PlayGame(true);
  // No frame has run since the press, so the failure is handled within PlayGame itself.
  EXPECT_FALSE(Ui().IsLoading());
  EXPECT_EQ(Ui().ShownView()->Name(), "Lobby");
  EXPECT_EQ(Toast(), "The course could not be loaded.");
  EXPECT_FALSE(ctx.gameData.IsChallenge);
}

TEST(LobbyRules, ADiscountStartedInTheFutureIsOverAndTheCountdownReadsMinutes) {
  // Declared before the context so that it outlives the tables, which are given its address.
  engine::AssetStore content({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  game::GameContext ctx;
  ctx.tables.SetContent(&content);
  ctx.gameData.playerData = PlayerData{};
  PlayerData& p = *ctx.gameData.playerData;
  ctx.clock.SetNowMillis(1'000'000'000);
  p.AdDiscountItemId = 2;
  p.AdDiscountStart = 1'000'000'000 + 60'000;  // the clock was set back a minute
  // A start still ahead counts as over, not as a longer offer.
  EXPECT_EQ(DBTool::AdDiscountMillisLeft(ctx), 0);
  p.AdDiscountStart = 1'000'000'000 - 55'000;
  // The offer lasts 600,000 ms, and 55,000 of them have passed.
  EXPECT_EQ(DBTool::AdDiscountMillisLeft(ctx), 545'000);
  // 545 seconds are 9 minutes and 5 seconds; part of a second is dropped, so 999 ms reads 0:00.
  EXPECT_EQ(menu::Header::DiscountText(545'000), "9:05");
  EXPECT_EQ(menu::Header::DiscountText(999), "0:00");
}

TEST(LobbyRules, TheRunAndTheLobbyOfferTheSameVehicle) {
  engine::AssetStore content({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  game::GameContext ctx;
  ctx.tables.SetContent(&content);
  ctx.gameData.playerData = PlayerData{};
  // The run arms the offer while this vehicle is locked; the lobby then offers this same one.
  ASSERT_NE(DBTool::get_db_cars(ctx.tables).GetEntity(rules::kOfferCarIndex + 1), nullptr);
  EXPECT_TRUE(rules::IsOfferCarLocked(ctx));
  // Marks the vehicle as owned; the index is 0-based, while the table lookup above adds one for
  // the id.
  profile::GameData::SetListItem(ctx.gameData.playerData->cars, rules::kOfferCarIndex, 1);
  EXPECT_FALSE(rules::IsOfferCarLocked(ctx));
}
