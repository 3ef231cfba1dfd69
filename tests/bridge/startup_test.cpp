// The game binary stops at start-up, with a message and a non-zero exit, when its configuration
// file or its first scene is not usable.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_game.h"
#include "support/scratch_dir.h"

namespace {

using Outcome = test_support::GameOutcome;

// The time limit ends a run that does start, so a configuration wrongly accepted shows up as a
// failed check, not a hang.
Outcome RunGame(const std::string& args) { return test_support::RunGame(CRESTLINE_PATH, "--seconds 0.1 " + args); }

const std::string kData = std::string(CRESTLINE_SOURCE_DIR) + "/tests/bridge/data/";

TEST(Startup, UnusableFirstScenesAndConfigurationsStopTheGame) {
  test_support::ScratchDir dir("startup");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game reads it. The value is the text "on" where a JSON boolean is required.
  std::ofstream(dir / "bad.json") << R"({"CustomDic": {"ShowAllLog": {"m_Type": "Bool", "mBoolValue": "on"}}})";
  struct Case {
    std::string args;
    const char* message;
  };
  // The two scene files each lack one required object; missing.json is never created.
  const Case cases[] = {
      {"--scene-file " + kData + "no_camera.json", "start-up stopped: the first scene has no object \"Main Camera\""},
      {"--scene-file " + kData + "no_platform.json", "start-up stopped: the first scene has no object \"Platform\""},
      {"--config " + (dir / "bad.json").string(),
       "bad.json: key \"CustomDic.ShowAllLog.mBoolValue\": must be true or false"},
      {"--config " + (dir / "missing.json").string(), "--config: no such file"},
  };
  for (const Case& c : cases) {
    const Outcome out = RunGame("--data-dir " + dir.path().string() + " " + c.args);
    // Both are needed: a crash would also give a non-zero exit code, but not the message.
    EXPECT_NE(out.exit_code, 0) << c.args;
    EXPECT_NE(out.output.find(c.message), std::string::npos) << c.args << "\n" << out.output;
  }
}

TEST(Startup, TheShippedConfigurationStartsTheGame) {
  test_support::ScratchDir dir("startup-ok");
  // No --config or --scene-file is given, so the game falls back on its own defaults.
  const Outcome out = RunGame("--data-dir " + dir.path().string() + " --show-ad sp10");
  EXPECT_EQ(out.exit_code, 0) << out.output;
  EXPECT_NE(out.output.find("asking for an ad at sp10"), std::string::npos) << out.output;
}

}  // namespace
