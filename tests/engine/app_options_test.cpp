/*
 * Follows a command line from its words to the exit code of the process. ParseOptions turns the
 * words into Options or an error text, CheckRunChoice holds the chosen scene, vehicle and map
 * against the content, and RunFirstMode carries the options out and returns the code. In these
 * tests 2 means a request that was refused, 1 a run that failed, and 128 plus the signal number a
 * run that a signal stopped. The runs that get as far as saving keep their data in scratch
 * folders.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

#include "app/modes.h"
#include "app/options.h"
#include "app/run_choice.h"
#include "app/scene_table.h"
#include "engine/assets/asset_store.h"
#include "engine/core/stop_signal.h"

namespace app {
namespace {

TEST(Options, EveryOptionParses) {
  // The parser checks that the content folder, scene file, script and config exist, so those
  // arguments point into the source tree. CMakeLists.txt can serve as the script because parsing
  // does not judge what is in it.
  const std::string here = CRESTLINE_SOURCE_DIR;
  auto r = ParseOptions({"--headless",
                         "--seconds",
                         "2",
                         "--screenshot",
                         "shot.png",
                         "--at",
                         "1",
                         "--size",
                         "800x600",
                         "--data-dir",
                         "/tmp/x",
                         "--content-dir",
                         here + "/content",
                         "--seed",
                         "42",
                         "--scene",
                         "16",
                         "--scene-file",
                         here + "/content/engine-test/scene.json",
                         "--car",
                         "2",
                         "--map",
                         "3",
                         "--autopilot",
                         "gas",
                         "--report",
                         "r.json",
                         "--script",
                         here + "/CMakeLists.txt",
                         "--lang",
                         "German",
                         "--lang-sheet",
                         "sheet.png",
                         "--bench",
                         "b.json",
                         "--config",
                         here + "/content/config/QBConfig.json",
                         "--show-ad",
                         "sp10",
                         "--check-content"});
  // The checks below dereference optional values, so a failed parse has to end the test here.
  ASSERT_TRUE(r.ok()) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2);
  EXPECT_DOUBLE_EQ(*o.screenshot_at, 1);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(*o.scene, 16);
  EXPECT_EQ(*o.car, 2);
  EXPECT_EQ(*o.map, 3);
  EXPECT_EQ(o.autopilot, "gas");
  EXPECT_EQ(o.lang, "German");
  EXPECT_TRUE(o.check_content);
  EXPECT_EQ(o.show_ad, "sp10");
  // An empty command line falls back to 1280 by 720.
  EXPECT_EQ(ParseOptions({}).options.width, 1280);
  EXPECT_EQ(ParseOptions({}).options.height, 720);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

TEST(Options, BadCommandLinesSayWhy) {
  // Each row pairs a command line with a piece of the message it must produce. Some values are
  // well formed and still refused: -1 and nan for the seconds, or 0x0 for the size. A picture at
  // second 3 of a 1-second run would never be taken, so that pair is refused although each option
  // is fine alone. "cp" lacks the number that "sp10" has in the test above.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frobnicate"}, "unknown option"},
      {{"--seconds"}, "needs"},
      {{"--seconds", "soon"}, "not a number"},
      {{"--seconds", "-1"}, "not a number"},
      {{"--seconds", "nan"}, "not a number"},
      {{"--size", "1280"}, "WxH"},
      {{"--size", "0x0"}, "WxH"},
      {{"--seed", "-3"}, "whole number"},
      {{"--scene", "x"}, "whole number"},
      {{"--car", "-1"}, "whole number"},
      {{"--content-dir", "/no/such/folder"}, "no such folder"},
      {{"--scene-file", "/no/such/file.json"}, "no such file"},
      {{"--script", "/no/such/script"}, "no such file"},
      {{"--screenshot", "/no/such/folder/shot.png"}, "does not exist"},
      {{"--at", "1"}, "needs --screenshot"},
      {{"--seconds", "1", "--screenshot", "s.png", "--at", "3"}, "after the end"},
      {{"--config", "/no/such/QBConfig.json"}, "no such file"},
      {{"--show-ad", "video"}, "placement such as"},
      {{"--show-ad", "cp"}, "placement such as"},
      {{"--lang", "Klingon"}, "unknown language Klingon"},
  };
  for (const auto& [args, why] : cases) {
    auto r = ParseOptions(args);
    EXPECT_FALSE(r.ok()) << args.front();
    EXPECT_NE(r.error.find(why), std::string::npos) << r.error;
  }
}

TEST(RunChoice, ScenesVehiclesAndMapsTheContentLacksAreRefusedByName) {
  // The scene files come from the source tree and the tables from the build folder, so a full
  // check needs both roots.
  const engine::AssetStore content({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content",
                                    std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  // 99 is a valid whole number to the parser; only the comparison with the content can refuse it.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--scene", "99"}, "--scene 99: no scene has build index 99"},
      {{"--car", "99"}, "--car 99: there are "},
      {{"--map", "99"}, "--map 99: there are"},
  };
  for (const auto& [args, why] : cases) {
    const std::string problem = CheckRunChoice(ParseOptions(args).options, content);
    EXPECT_NE(problem.find(why), std::string::npos) << problem;
  }
  // An empty text means that the choice can be played. Map 0 is a valid choice, not a missing one.
  EXPECT_EQ(CheckRunChoice(ParseOptions({"--scene", "1", "--car", "3", "--map", "0"}).options, content), "");
  EXPECT_EQ(CheckRunChoice(ParseOptions({"--scene", "0"}).options, content), "");  // the menu keeps its fallback
  // Content with the tables but no scene files.
  const engine::AssetStore tables_only({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  // Build index 9 is known, unlike 99 above, so the message names the absent file instead of the
  // index.
  EXPECT_NE(CheckRunChoice(ParseOptions({"--scene", "9"}).options, tables_only)
                .find("scenes/map9.json of build index 9 is not in the content"),
            std::string::npos);
}

TEST(RunChoice, AReportForAModeThatWritesNoneOrAMissingSceneExitsNonZero) {
  const std::string report = (std::filesystem::temp_directory_path() / "crestline-no-report.json").string();
  // With no scene chosen, the mode that runs has no report to give. It has to say so with code 2
  // and leave no file, or a script would wait for a report that never comes.
  EXPECT_EQ(RunFirstMode(ParseOptions({"--headless", "--seconds", "0.1", "--report", report}).options, nullptr), 2);
  EXPECT_FALSE(std::filesystem::exists(report));
  EXPECT_EQ(RunFirstMode(ParseOptions({"--headless", "--scene", "99"}).options, nullptr), 2);
}

TEST(HeadlessRun, ADataFolderThatCannotBeWrittenExitsNonZero) {
  test_support::ScratchDir scratch{"unwritable-run"};
  // A plain file stands where the data folder should be. Nothing can be created beneath it
  // whatever rights the user has, whereas a folder made read-only would not stop root.
  const auto file = scratch.path() / "plain-file";
  std::ofstream(file) << "x";
  const auto parsed = ParseOptions({"--headless", "--scene", "1", "--seconds", "1", "--data-dir", file.string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(RunFirstMode(parsed.options, nullptr), 1);  // once 0, with one log line
}

TEST(HeadlessRun, ASceneFileBuiltWithErrorsExitsNonZero) {
  test_support::ScratchDir scratch{"bad-scene-file"};
  const auto scene = scratch.path() / "scene.json";
  // This is valid JSON with a component type that does not exist. The command line therefore
  // parses, and the failure comes only when the scene is built.
  std::ofstream(scene) << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})";
  const auto parsed = ParseOptions({"--headless", "--seconds", "0.1", "--scene-file", scene.string(), "--data-dir",
                                    (scratch.path() / "data").string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(RunFirstMode(parsed.options, nullptr), 1);
}

TEST(HeadlessRun, SigtermEndsTheRunCleanlyWithTheSignalsExitCode) {
  test_support::ScratchDir scratch{"signal-run"};
  // The handlers must be in place before the raise, because the default action of SIGTERM would
  // end the whole test program.
  engine::StopFlag handlers;
  handlers.FollowSignals();  // the run's own flag follows them too
  std::raise(SIGTERM);       // as if sent while the run starts; the loop stops at its next frame
  // The run is given 60 seconds so that its time limit cannot be what ends it. With SIGTERM as 15
  // the code is 143, the value shells use for a process ended by that signal.
  const auto parsed =
      ParseOptions({"--headless", "--scene", "1", "--seconds", "60", "--data-dir", scratch.path().string()});
  EXPECT_EQ(RunFirstMode(parsed.options, nullptr), 128 + SIGTERM);
}

TEST(SceneTable, BuildIndices) {
  // The courses take their build index as their number, with the menu before them and the tutorial
  // after. An index past the end gives an empty name, so callers have to check for that before
  // loading.
  EXPECT_EQ(SceneResource(0), "scenes/menu");
  EXPECT_EQ(SceneResource(1), "scenes/map1");
  EXPECT_EQ(SceneResource(15), "scenes/map15");
  EXPECT_EQ(SceneResource(16), "scenes/tutorial");
  EXPECT_EQ(SceneResource(17), "");
}

}  // namespace
}  // namespace app
