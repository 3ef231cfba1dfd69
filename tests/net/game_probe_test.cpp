// The game binary probes the internet at start when "OpenCheckNet" is on and probe pages are
// configured, against a loopback server, and logs what it found.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "support/run_game.h"
#include "support/scratch_dir.h"

namespace {

// The shipped configuration with the probe switched on and pointed at `server`.
std::string ProbeConfig(const test_support::ScratchDir& dir, const net_test::LoopbackServer& server) {
  std::ifstream in(std::string(CRESTLINE_SOURCE_DIR) + "/content/config/QBConfig.json");
  nlohmann::json config = nlohmann::json::parse(in);
  config["CustomDic"]["OpenCheckNet"]["mBoolValue"] = true;
  config["NetConfigs"]["CheckNetUrl1"] = server.Url("/probe");
  config["NetConfigs"]["CheckNetBody1"] = net_test::LoopbackServer::kProbeBody;
  config["NetConfigs"]["WebRequestTimeout"] = "2000";
  const std::string path = (dir / "QBConfig.json").string();
  std::ofstream(path) << config.dump(2);
  return path;
}

TEST(GameProbe, AHeadlessStartProbesTheConfiguredPageAndLogsTheResult) {
  struct Case {
    net_test::Mode mode;
    const char* logged;
    int requests;
  };
  for (const Case c : {Case{net_test::Mode::Normal, "the internet probe reached the internet", 1},
                       Case{net_test::Mode::CaptivePortal, "the internet probe found no internet", 3}}) {
    net_test::LoopbackServer server;
    server.SetMode(c.mode);
    test_support::ScratchDir dir("game-probe");
    // The probe's requests take wall time, which a fast build's headless frames do not wait for:
    // the game runs until it logs the probe's answer.
    const test_support::GameOutcome out = test_support::RunGameUntil(
        CRESTLINE_PATH, "--seconds 600 --data-dir " + dir.path().string() + " --config " + ProbeConfig(dir, server),
        c.logged);
    EXPECT_NE(out.output.find(c.logged), std::string::npos) << out.output;
    EXPECT_EQ(out.exit_code, 128 + SIGTERM) << out.output;
    EXPECT_EQ(server.RequestCount(), c.requests);
  }
}

}  // namespace
