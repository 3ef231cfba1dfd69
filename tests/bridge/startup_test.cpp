// The game binary stops at start-up, with a message and a non-zero exit, when its configuration
// file or its first scene is not usable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"

namespace {

struct Outcome {
  int exit_code = -1;
  std::string output;
};

Outcome RunGame(const std::string& args) {
  const std::string command =
      "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " CRESTLINE_PATH " --headless --seconds 0.1 " + args + " 2>&1";
  Outcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out.output += buffer;
  const int status = pclose(pipe);
  out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

const std::string kData = std::string(CRESTLINE_SOURCE_DIR) + "/tests/bridge/data/";

TEST(Startup, UnusableFirstScenesAndConfigurationsStopTheGame) {
  test_support::ScratchDir dir("startup");
  std::ofstream(dir / "bad.json") << R"({"CustomDic": {"ShowAllLog": {"m_Type": "Bool", "mBoolValue": "on"}}})";
  struct Case {
    std::string args;
    const char* message;
  };
  const Case cases[] = {
      {"--scene-file " + kData + "no_camera.json", "start-up stopped: the first scene has no object \"Main Camera\""},
      {"--scene-file " + kData + "no_platform.json", "start-up stopped: the first scene has no object \"Platform\""},
      {"--config " + (dir / "bad.json").string(),
       "bad.json: key \"CustomDic.ShowAllLog.mBoolValue\": must be true or false"},
      {"--config " + (dir / "missing.json").string(), "--config: no such file"},
  };
  for (const Case& c : cases) {
    const Outcome out = RunGame("--data-dir " + dir.path().string() + " " + c.args);
    EXPECT_NE(out.exit_code, 0) << c.args;
    EXPECT_NE(out.output.find(c.message), std::string::npos) << c.args << "\n" << out.output;
  }
}

TEST(Startup, TheShippedConfigurationStartsTheGame) {
  test_support::ScratchDir dir("startup-ok");
  const Outcome out = RunGame("--data-dir " + dir.path().string() + " --show-ad sp10");
  EXPECT_EQ(out.exit_code, 0) << out.output;
  EXPECT_NE(out.output.find("asking for an ad at sp10"), std::string::npos) << out.output;
}

}  // namespace
