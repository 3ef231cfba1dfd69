// How a launch ends or falls back: a stop or the end of --seconds saves the profile as closing the
// window does, each game context has a stop flag of its own, a course built with errors in a
// window goes back to the lobby with a notice, a menu scene built with errors ends the game, and a
// window run follows --autopilot.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/saved_profile.h"
#include "support/scratch_dir.h"

#include "app/host.h"
#include "app/run_mode.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "menu/tips_panel.h"
#include "run/game_play.h"

namespace app {
namespace {

using test_support::ReadProfile;

const std::filesystem::path kGarageProfile =
    std::filesystem::path(CRESTLINE_SOURCE_DIR) / "tests/scripts/garage/Data.json";

// A scene whose camera has a word where its size belongs.
void WriteBrokenScene(const std::filesystem::path& file) {
  std::ofstream(file) << R"({"name": "Broken", "objects": [{"name": "Main Camera",
    "components": [{"type": "Camera", "halfHeight": "five"}]}]})";
}

std::string Toast(engine::Scene& scene) {
  for (menu::TipsPanel* t : scene.FindObjectsOfType<menu::TipsPanel>())
    if (!t->IsDestroyPending() && t->txt_des) return t->txt_des->text;
  return {};
}

// A game on the garage profile, headless or as in a window (no window is opened: the frames
// run at the window's pace and its rules apply).
class Launch : public ::testing::Test {
 protected:
  void Start(bool window, std::optional<int> scene = std::nullopt, const std::string& scene_file = {},
             std::optional<double> seconds = std::nullopt) {
    host.reset();
    ctx = std::make_unique<game::GameContext>();
    std::filesystem::copy_file(kGarageProfile, dir / "Data.json");
    Options o;
    o.headless = !window;
    o.data_dir = dir.path().string();
    o.lang = "English";
    o.scene = scene;
    o.scene_file = scene_file;
    o.seconds = seconds;
    host = std::make_unique<Host>(o, ContentRoots(o, nullptr), ctx.get());
    ASSERT_TRUE(host->Start(engine::RenderMode::None)) << host->Error();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host->loop().Frame(1.0f / 60);
      host->input().EndFrame();
    }
  }

  test_support::ScratchDir dir{"launch"};
  std::unique_ptr<game::GameContext> ctx;
  std::unique_ptr<Host> host;
};

// The coins are changed in memory after the lobby has loaded the profile; only the quit saves them.
TEST_F(Launch, AHeadlessStopOrTheEndOfSecondsSavesTheProfile) {
  struct Case {
    const char* name;
    bool stop;
    int exit_code;
  };
  const Case cases[] = {{"seconds", false, 0}, {"signal", true, 128 + SIGTERM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    Start(false, std::nullopt, {}, c.stop ? 60.0 : 1.0);
    int frame = 0;
    host->loop().AddAfterUpdate([&] {
      if (++frame != 40 || !ctx->gameData.playerData) return;
      ctx->gameData.playerData->goldcoin = 4321;
      if (c.stop) ctx->stop.Request(SIGTERM);
    });
    EXPECT_EQ(host->Run(), c.exit_code);
    EXPECT_GE(frame, 40);
    host.reset();
    const nlohmann::json saved = ReadProfile(dir.path());
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["goldcoin"], 4321);
  }
}

// A run stopped mid-way keeps the vehicle and map it was started with; another context in the same
// process is not stopped by it.
TEST(HeadlessRunStop, AStoppedRunSavesItsProfileAndStopsOnlyItsOwnContext) {
  test_support::ScratchDir dir{"stopped-run"};
  run::HeadlessOptions o;
  o.scene = 3;
  o.car = 1;
  o.seconds = 30;
  o.contentRoots = {std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content",
                    std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"};
  o.dataDir = dir.path();
  game::GameContext stopped;
  int frames = 0;
  o.onFrame = [&](engine::Scene&) {
    if (++frames == 60) stopped.stop.Request(SIGINT);
  };
  const run::HeadlessResult r = RunHeadless(o, stopped);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.reason, "signal");
  EXPECT_EQ(r.stopSignal, SIGINT);
  const nlohmann::json saved = ReadProfile(dir.path());
  ASSERT_TRUE(saved.is_object()) << "Data.json saved";
  EXPECT_EQ(saved["carID"], 1);
  EXPECT_EQ(saved["mapID"], 2);

  run::HeadlessOptions other = o;
  other.dataDir.clear();
  other.seconds = 0.5;
  other.onFrame = {};
  game::GameContext fresh;
  const run::HeadlessResult next = RunHeadless(other, fresh);
  ASSERT_TRUE(next.ok) << next.error;
  EXPECT_EQ(next.reason, "time");
}

TEST_F(Launch, ACourseBuiltWithErrorsInAWindowGoesBackToTheLobbyWithTheNotice) {
  WriteBrokenScene(dir / "course.json");
  Start(true, 3, (dir / "course.json").string());
  Frames(200);  // back to the menu scene, past its first-start loading bar
  ASSERT_EQ(host->scenes().ActiveIndex(), 0);
  EXPECT_TRUE(host->scenes().ActiveBuiltCleanly());
  EXPECT_EQ(Toast(*host->scenes().ActiveScene()), "The course could not be loaded.");
}

TEST_F(Launch, AMenuSceneBuiltWithErrorsEndsTheGameInsteadOfShowingIt) {
  WriteBrokenScene(dir / "menu.json");
  Start(true, 0, (dir / "menu.json").string(), 5.0);
  EXPECT_EQ(host->Run(), 1);
  EXPECT_NE(host->Error().find("the menu scene"), std::string::npos) << host->Error();
  EXPECT_EQ(host->time().FrameCount(), 0);  // not one frame of it was drawn
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// --autopilot was once read only by headless and scripted runs: a window run stood still.
TEST_F(Launch, AWindowRunIsDrivenByItsAutopilot) {
  for (const bool piloted : {false, true}) {
    SCOPED_TRACE(piloted ? "with --autopilot gas" : "without");
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    Start(/*window=*/true, /*scene=*/1, {}, /*seconds=*/3.0);
    Options o;
    if (piloted) o.autopilot = "gas";
    std::unique_ptr<run::AutopilotDriver> pilot;
    ASSERT_TRUE(MakeAutopilot(o, pilot));
    host->DriveWith(std::move(pilot));
    host->Run();
    engine::Scene* scene = host->scenes().ActiveScene();
    ASSERT_NE(scene, nullptr);
    const run::GamePlay* play = run::GamePlay::Instance(*scene);
    ASSERT_NE(play, nullptr);
    if (piloted)
      EXPECT_GT(play->RunDistance(), 5.0f);
    else
      EXPECT_LT(play->RunDistance(), 1.0f);
  }
  Options bad;
  bad.autopilot = "nonsense";
  std::unique_ptr<run::AutopilotDriver> pilot;
  EXPECT_FALSE(MakeAutopilot(bad, pilot));
}

}  // namespace
}  // namespace app
