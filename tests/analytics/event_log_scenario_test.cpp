// What a tester finds in the local event log after one headless run from a clean profile: the run
// on map 1 ends by fuel, its results lead back to the lobby, and events.jsonl holds the run's
// events in order, each with its parameters and the game time it was sent at.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

int RunGame(const std::string& args, std::string& output) {
  const std::string command =
      "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " CRESTLINE_PATH " --headless " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EventLog, OneRunFromACleanProfileLandsInOrderWithItsParameters) {
  test_support::ScratchDir dir("event-log");
  std::string output;
  const int rc = RunGame("--data-dir " + dir.path().string() +
                             " --lang English --scene 1 --car 0 --autopilot idle --script " CRESTLINE_SOURCE_DIR
                             "/tests/analytics/data/one-run.txt",
                         output);
  ASSERT_EQ(rc, 0) << output;

  std::ifstream in(dir / "events.jsonl");
  ASSERT_TRUE(in) << "no events.jsonl in the data folder";
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) {
    auto doc = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << line;
    lines.push_back(std::move(doc));
  }
  using P = nlohmann::json;
  struct Expected {
    const char* event;
    P params;
  };
  // "time" of fail_{N}m is checked against the line's game time below.
  const std::vector<Expected> expected = {
      {"first_app_open", {{"game_event", "1"}}},
      {"game_begin_1", P::object()},
      {"map_loading_success", {{"game_event", "1"}, {"mapid", "0"}}},
      {"fail_100m", {{"carid", "0"}, {"mapid", "0"}}},
      {"game_end_1", P::object()},
      {"first_game_end", {{"game_event", "1"}}},
  };
  ASSERT_EQ(lines.size(), expected.size()) << output;
  double previous = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(lines[i].dump());
    EXPECT_EQ(lines[i].value("event", ""), expected[i].event);
    P params = lines[i].value("params", P::object());
    const double at = lines[i].value("time", -1.0);
    EXPECT_GE(at, previous);  // in the order sent
    previous = at;
    if (params.contains("time")) {
      // Whole seconds since the run started, a little less than the game time it was sent at.
      const int seconds = std::stoi(params["time"].get<std::string>());
      EXPECT_LE(seconds, at);
      EXPECT_GE(seconds, at - 2);
      params.erase("time");
    }
    EXPECT_EQ(params, expected[i].params);
  }
}

}  // namespace
