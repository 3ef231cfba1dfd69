// The best run of each map and vehicle in the writable folder, the ghost setting, and which
// ghosts a player may race.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "replay/best_runs.h"
#include "replay/build_identity.h"
#include "replay/ghost_admission.h"
#include "replay/ghost_code.h"
#include "support/scratch_dir.h"

namespace {

// Stamps the record with this build, because a run of another build does not count as a best run.
// Map and car are taken as given, even if they do not exist, which the admission cases use with
// 500.
replay::RunRecord RecordOf(int map, int car, float distance) {
  replay::RunRecord r;
  r.build = replay::BuildIdentity();
  r.scene = map + 1;
  r.map = map;
  r.car = car;
  r.distance = distance;
  r.reason = "fuel";
  for (int i = 0; i < 100; ++i) r.input.Push({1, false});
  return r;
}

class BestRuns : public ::testing::Test {
 protected:
  // The folder below is built from this path, so the order of the two members matters.
  test_support::ScratchDir scratch{"best-runs"};
  engine::WritableFolder folder{scratch.path()};
};

TEST_F(BestRuns, KeepsTheFarthestRunOfEachMapAndVehicle) {
  EXPECT_FALSE(replay::LoadBestRun(folder, 0, 0));
  EXPECT_TRUE(replay::OfferBestRun(folder, RecordOf(0, 0, 300)));
  EXPECT_FALSE(replay::OfferBestRun(folder, RecordOf(0, 0, 250))) << "a shorter run is not kept";
  EXPECT_TRUE(replay::OfferBestRun(folder, RecordOf(0, 1, 100))) << "another vehicle has a best run of its own";
  EXPECT_TRUE(replay::OfferBestRun(folder, RecordOf(0, 0, 400)));
  ASSERT_TRUE(replay::LoadBestRun(folder, 0, 0));
  // The refused 250 left no trace and the 400 replaced the 300, while vehicle 1 on the same map
  // keeps its own 100.
  EXPECT_EQ(replay::LoadBestRun(folder, 0, 0)->distance, 400);
  EXPECT_EQ(replay::LoadBestRun(folder, 0, 1)->distance, 100);
  EXPECT_FALSE(replay::LoadBestRun(folder, 1, 0));
  EXPECT_FALSE(std::filesystem::exists(scratch / "Data.json")) << "the profile is not touched";
}

TEST_F(BestRuns, ADamagedOrForeignStoreCountsAsNoBestRunAndIsReplaced) {
  // Not JSON; then a code of another build; then a map's code filed under another map's key.
  for (const char* text : {"{not json", R"({"0/0": "AAAA"})"}) {
    ASSERT_TRUE(folder.WriteTextAtomic(replay::kBestRunsFile, text));
    EXPECT_FALSE(replay::LoadBestRun(folder, 0, 0)) << text;
    // Even a run of 10 is accepted, since a store that cannot be read sets no distance to beat.
    EXPECT_TRUE(replay::OfferBestRun(folder, RecordOf(0, 0, 10))) << text;
    EXPECT_TRUE(replay::LoadBestRun(folder, 0, 0)) << text;
  }
  replay::RunRecord foreign = RecordOf(0, 0, 5000);
  // The code is intact and its distance large; the build name alone rules it out.
  foreign.build = "crestline+elsewhere";
  ASSERT_TRUE(folder.WriteTextAtomic(replay::kBestRunsFile, R"({"0/0": ")" + replay::EncodeGhostCode(foreign) + "\"}"));
  EXPECT_FALSE(replay::LoadBestRun(folder, 0, 0));
  // Keys are map/vehicle. The code under "1/0" holds a run on map 0, so the record must agree with
  // its key before it is used.
  ASSERT_TRUE(folder.WriteTextAtomic(replay::kBestRunsFile,
                                     R"({"1/0": ")" + replay::EncodeGhostCode(RecordOf(0, 0, 5)) + "\"}"));
  EXPECT_FALSE(replay::LoadBestRun(folder, 1, 0));
}

TEST_F(BestRuns, GhostsAreOnUntilTheSettingTurnsThemOff) {
  engine::Preferences prefs(folder);
  EXPECT_TRUE(replay::GhostsEnabled(prefs));
  prefs.SetInt(replay::kGhostsPreference, 0);
  // A second Preferences over the same folder proves that the setting reached storage and not just
  // the first object's memory.
  EXPECT_FALSE(replay::GhostsEnabled(engine::Preferences(folder)));
}

TEST(GhostAdmission, OnlyOwnedMapsAndVehiclesOfThisGame) {
  engine::AssetStore content({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  game::GameContext ctx;
  ctx.tables.SetContent(&content);
  // A default profile has bought nothing, so only the starting map and vehicle can pass.
  ctx.gameData.playerData = profile::PlayerData{};
  struct Case {
    int map, car;
    bool ok;
  } cases[] = {
      {0, 0, true},     // the first map and vehicle are everyone's
      {0, 2, false},    // a vehicle still to be bought
      {1, 0, false},    // a map still to be bought
      {0, 500, false},  // no such vehicle
      {500, 0, false},  // no such map
  };
  for (const Case& c : cases) {
    const replay::GhostAdmission a = replay::AdmitGhost(ctx, RecordOf(c.map, c.car, 100));
    EXPECT_EQ(a.ok, c.ok) << "map " << c.map << " car " << c.car;
    // A refusal carries a text key for the player, and an admission carries none.
    EXPECT_EQ(a.textKey.empty(), c.ok);
  }
  // Copied before the call, so the comparison is with the old balance and not with the same
  // object.
  const profile::PlayerData before = *ctx.gameData.playerData;
  replay::AdmitGhost(ctx, RecordOf(0, 2, 100));
  EXPECT_EQ(ctx.gameData.playerData->goldcoin, before.goldcoin) << "admission grants nothing";
}

}  // namespace
