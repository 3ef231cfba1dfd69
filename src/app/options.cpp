/*
 * Turns the argument list, without the program name, into Options or a single error message.
 * ParseOptions reads the arguments once from left to right, and each branch checks its value with
 * the small helpers before storing it. The first fault ends the parse; an option given twice keeps
 * its last value. Rules that tie several options together are tested after the loop, so they hold
 * in whatever order the options were typed.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "localization/language.h"

namespace app {

namespace {

// std::stod throws on text that is no number or is out of range, and the catch turns that into
// false. It also stops quietly at trailing text, so "5s" is caught by comparing the used length,
// and NaN by out == out. Infinity passes here, so callers need an upper limit of their own. After
// a false result, out may already have changed.
bool ParseDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && out == out;
  } catch (...) {
    return false;
  }
}

// The whole string must be the number: "12x" stops before the end, and an empty string or an
// overflow sets ec. from_chars takes no leading space or plus sign, and no minus for an unsigned
// T, so "-1" is refused as a seed.
template <class T>
bool ParseInt(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// The error_code form makes an unreadable path count as missing instead of throwing.
bool FileExists(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

bool DirExists(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// An output file must land in an existing folder.
bool OutputFolderExists(const std::string& p) {
  // A bare name such as "out.png" has an empty parent, which means the current folder and passes;
  // "shots/out.png" needs shots to exist.
  const auto parent = std::filesystem::path(p).parent_path();
  return parent.empty() || DirExists(parent.string());
}

}  // namespace

// Lengths 3 to 5 leave one to three digits after the two letters: "cp1" and "sp999" pass, "cp" and
// "cp1000" do not. The length test also has to come before begin() + 2, which would run past the
// end of a one-letter string.
bool IsAdPlacement(const std::string& placement) {
  if (placement == "ba1" || placement == "ba2") return true;
  if (placement.size() < 3 || placement.size() > 5) return false;
  if (placement.compare(0, 2, "cp") != 0 && placement.compare(0, 2, "sp") != 0) return false;
  return std::all_of(placement.begin() + 2, placement.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Written by hand, so a new option needs a line here as well as a branch in ParseOptions.
std::string Usage() {
  return "Usage: crestline [options]\n"
         "  --headless            run without a window (fixed 1/60 s frames, as fast as possible)\n"
         "  --seconds T           run T seconds of frames, then exit\n"
         "  --screenshot FILE     write a PNG of the frame at --at (default: the last frame)\n"
         "  --at T                time of the screenshot, seconds\n"
         "  --size WxH            window or offscreen size (default 1280x720)\n"
         "  --data-dir DIR        writable folder for the profile, settings and preferences\n"
         "  --content-dir DIR     content folder (default: the game's content/)\n"
         "  --seed N              seed of the random generator\n"
         "  --scene N             open the scene with build index N\n"
         "  --scene-file PATH     open a scene JSON file\n"
         "  --car I               vehicle index for a run\n"
         "  --map J               map index for a run\n"
         "  --autopilot POLICY    drive the vehicle by a built-in policy\n"
         "  --report FILE         write a JSON report of the run\n"
         "  --script FILE         drive the menus from a script\n"
         "  --record FILE         write each finished run's record (a ghost code) to FILE\n"
         "  --replay FILE         play a recorded run back (headless: check that it ends the same)\n"
         "  --lang NAME           language of the texts\n"
         "  --lang-sheet FILE     write a sample sheet of every language as a PNG\n"
         "  --bench FILE          write frame timings, start-up time and peak memory as JSON\n"
         "  --config FILE         framework configuration file (default: content/config/QBConfig.json)\n"
         "  --show-ad PLACEMENT   ask for an ad (cp1.., sp1.., ba1, ba2) once the game runs\n"
         "  --check-content       check the content files and exit\n"
         "  --help                show this text\n"
         "  --version             print the game's version\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of the result with the options read so far, so callers must ask ok() before
  // they use them.
  auto fail = [&](std::string msg) {
    if (r.error.empty()) r.error = std::move(msg);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i past it, so the loop won't read it as an
    // option. A value that starts with dashes is taken too: "--seconds --headless" fails as a bad
    // number. The name in a was bound before i moved, so messages still show the option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a later bad option still makes the result an error.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-content") {
      o.check_content = true;
    } else if (a == "--seconds" || a == "--at") {
      double d = 0;
      if (!value(v)) return fail(a + " needs a number of seconds");
      // The upper limit is also what turns infinity away.
      if (!ParseDouble(v, d) || d < 0 || d > 1e6) return fail(a + ": not a number of seconds: " + v);
      (a == "--seconds" ? o.seconds : o.screenshot_at) = d;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      const auto x = v.find('x');
      int w = 0, h = 0;
      // For "1280x720" x is 4, giving "1280" and "720". The split is at the first x, so
      // "1280x720x2" leaves "720x2", which ParseInt refuses. Both sides may run from 16 to 8192
      // inclusive.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
          w > 8192 || h > 8192)
        return fail("--size: expected WxH such as 1280x720, got " + v);
      o.width = w;
      o.height = h;
      // Needed because --size 1280x720 stores the same numbers as the defaults.
      o.size_given = true;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (!value(v) || !ParseInt(v, s)) return fail("--seed needs a whole number");
      o.seed = s;
    } else if (a == "--scene" || a == "--car" || a == "--map") {
      int n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 0) return fail(a + " needs a whole number of 0 or more");
      (a == "--scene" ? o.scene : a == "--car" ? o.car : o.map) = n;
    } else if (a == "--data-dir" || a == "--content-dir") {
      if (!value(v) || v.empty()) return fail(a + " needs a folder");
      // Only the content folder has to exist already; a data folder is stored unchecked.
      if (a == "--content-dir" && !DirExists(v)) return fail("--content-dir: no such folder: " + v);
      (a == "--data-dir" ? o.data_dir : o.content_dir) = v;
    } else if (a == "--scene-file" || a == "--script" || a == "--config" || a == "--replay") {
      if (!value(v) || v.empty()) return fail(a + " needs a file");
      if (!FileExists(v)) return fail(a + ": no such file: " + v);
      (a == "--scene-file" ? o.scene_file : a == "--script" ? o.script : a == "--config" ? o.config : o.replay) = v;
    } else if (a == "--show-ad") {
      if (!value(v) || !IsAdPlacement(v)) return fail("--show-ad needs a placement such as cp1, sp10, ba1 or ba2");
      o.show_ad = v;
    } else if (a == "--screenshot" || a == "--report" || a == "--lang-sheet" || a == "--bench" || a == "--record") {
      if (!value(v) || v.empty()) return fail(a + " needs a file");
      // Checked at parse time, so a mistyped folder shows up before a long run and not when its
      // output is written.
      if (!OutputFolderExists(v)) return fail(a + ": the folder for " + v + " does not exist");
      (a == "--screenshot"   ? o.screenshot
       : a == "--report"     ? o.report
       : a == "--lang-sheet" ? o.lang_sheet
       : a == "--record"     ? o.record
                             : o.bench) = v;
    } else if (a == "--autopilot" || a == "--lang") {
      if (!value(v) || v.empty()) return fail(a + " needs a name");
      // Only the language name is looked up here; an autopilot name is stored as given.
      if (a == "--lang" && !localization::LanguageFromName(v))
        return fail("--lang: unknown language " + v + " (for example English, German, TraditionalChinese)");
      (a == "--autopilot" ? o.autopilot : o.lang) = v;
    } else {
      return fail("unknown option: " + a);
    }
  }
  if (o.screenshot_at && o.screenshot.empty()) return fail("--at needs --screenshot");
  // The optionals are tested for presence, not value, so --scene 0 conflicts as well.
  if (!o.replay.empty() && (o.scene || o.car || o.map || !o.script.empty()))
    return fail("--replay plays the record's own map and vehicle: leave out --scene, --car, --map and --script");
  // Equal times are allowed: --seconds 5 --at 5 passes, --at 6 does not.
  if (o.screenshot_at && o.seconds && *o.screenshot_at > *o.seconds)
    return fail("--at is after the end of the run (--seconds)");
  return r;
}

}  // namespace app
