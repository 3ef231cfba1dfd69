#pragma once
// A small world for the progression rules: a game context of the test's own with content tables
// written to a temporary folder, a fresh profile, a frozen local clock, and recording stand-ins for ads, forms, toasts,
// the reward popup and analytics.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/recording_reward_popup.h"
#include "support/scratch_dir.h"

#include "analytics/data_dot_controller.h"
#include "analytics/event_sink.h"
#include "bridge/scripted_ads.h"
#include "clock/clock.h"
#include "engine/assets/asset_store.h"
#include "engine/core/random.h"
#include "framework/form_opener.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/menu_hooks.h"
#include "rules/services.h"
#include "tables/memory_stream.h"
#include "tables/progression_tables.h"
#include "tables/vehicle_tables.h"

struct RecordingForms : QB::FormOpener {
  struct Shown {
    std::string name;
    QB::FormAction action;
    QB::FormArgs args;
  };
  void ShowForm(const std::string& name, QB::FormAction action, const QB::FormArgs& args) override {
    shown.push_back({name, std::move(action), args});
  }
  void CloseForm(const std::string& name) override { closed.push_back(name); }
  const Shown* Last(const std::string& name) const {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  std::vector<Shown> shown;
  std::vector<std::string> closed;
};

struct RecordingTips : rules::TipPresenter {
  void ShowTip(const std::string& text) override { tips.push_back(text); }
  std::vector<std::string> tips;
};

using test_support::RecordingRewardPopup;

// Rows written to "DBModel/<model>.bytes" the way the table compiler writes them.
class TableFolder {
 public:
  explicit TableFolder(std::filesystem::path root) : root_(std::move(root)) {
    std::filesystem::create_directories(root_ / "DBModel");
  }
  template <class Model>
  void Write(const std::vector<typename Model::Entity>& rows) {
    tables::MMO_MemoryStream ms;
    ms.WriteInt(static_cast<std::int32_t>(rows.size()));
    ms.WriteInt(0);
    for (const auto& row : rows)
      for (const auto& col : Model::Entity::Columns()) col.write(row, ms);
    WriteFile(std::string(Model::kModelName), ms.Bytes());
  }

 private:
  void WriteFile(const std::string& model, const std::vector<std::uint8_t>& bytes);
  std::filesystem::path root_;
};

// Row builders.
tables::tmpl_carEntity Car(int id, std::string unlock, int order = 0);
tables::tmpl_mapEntity Map(int id, std::string unlock);
// A part whose ladder has `levels` levels: level index k costs (k * 100) coins and gives 10 + k.
tables::tmpl_partsEntity Part(int id, int levels, std::string type = "1");
tables::tmpl_taskEntity Task(int id, int type, int param, int a_type = 0, int award = 100);
tables::tmpl_achievementsEntity Achievement(int id, int type, int param, int award = 5, int specify = 0);
tables::tmpl_sign_inEntity SignIn(int id, int base_type, int base_award, int first_type = 0, int first_award = 0);

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Re-read every table after a test rewrote some.
  void ReloadTables();
  // Writes parts for `cars` cars, every part with `levels` levels.
  void WriteParts(int cars, int levels);
  profile::PlayerData& P() { return *ctx.gameData.playerData; }
  profile::GameData& GD() { return ctx.gameData; }
  void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    ctx.clock.SetNow(timing::Clock::FromCivil(year, month, day, hour, minute, second));
  }
  std::vector<std::string> InterstitialPlacements() const { return ads.Placements(QB::AdsType::AT_Interstitial); }
  std::vector<std::string> VideoPlacements() const { return ads.Placements(QB::AdsType::AT_RewardVideo); }

  test_support::ScratchDir scratch{"rules"};
  const std::filesystem::path& dir = scratch.path();
  std::unique_ptr<TableFolder> tables;
  engine::AssetStore store;
  std::vector<std::string> tableFailures;

  analytics::EventLog events;
  analytics::DataDotController analytics{&events};
  QB::ScriptedAds ads;
  RecordingForms forms;
  RecordingTips tips;
  RecordingRewardPopup rewards;
  engine::Random random{7};
  rules::Services services;
  // Declared last, so it goes first: nothing it points at is gone while it lives.
  game::GameContext ctx;
  struct Refresh {
    int car, map;
  };
  std::vector<Refresh> refreshes;
};
