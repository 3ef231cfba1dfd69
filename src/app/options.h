#pragma once
// The command line of the crestline binary. Parsing only checks shapes and that input files
// exist; what an option does is up to the mode that runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<double> seconds;        // --seconds T: run this long, then exit
  std::string screenshot;               // --screenshot FILE
  std::optional<double> screenshot_at;  // --at T (default: the last frame)
  int width = 1280, height = 720;       // --size WxH
  bool size_given = false;              // --size was on the command line (else a window takes its kept size)
  std::string data_dir;                 // --data-dir DIR (default: the platform's per-user folder)
  std::string content_dir;              // --content-dir DIR (default: the source tree's content/)
  std::optional<std::uint64_t> seed;    // --seed N
  std::optional<int> scene;             // --scene N (build index)
  std::string scene_file;               // --scene-file PATH (a scene JSON to open instead)
  std::optional<int> car;               // --car I (vehicle index)
  std::optional<int> map;               // --map J (map index)
  std::string autopilot;                // --autopilot POLICY
  std::string report;                   // --report FILE (JSON report of the run)
  std::string script;                   // --script FILE (menu script)
  std::string record;                   // --record FILE (each finished run's record)
  std::string replay;                   // --replay FILE (play a recorded run back)
  std::string lang;                     // --lang NAME
  std::string lang_sheet;               // --lang-sheet FILE
  std::string bench;                    // --bench FILE (frame timings and memory, JSON)
  std::string config;                   // --config FILE (framework configuration; default: content's)
  std::string show_ad;                  // --show-ad PLACEMENT (ask for an ad once the game runs)
  bool check_content = false;           // --check-content
  bool help = false;                    // --help
  bool version = false;                 // --version
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// Interstitials "cp" + number, rewarded videos "sp" + number, banners "ba1" and "ba2".
bool IsAdPlacement(const std::string& placement);
std::string Usage();

}  // namespace app
