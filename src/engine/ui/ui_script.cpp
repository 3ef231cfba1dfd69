/*
 * Turns a plain-text script into steps and plays them against the running game. ParseScript goes
 * through the whole text before anything runs, so a mistake on the last line is reported before
 * the first step is played. Run then passes the steps in order to Step, which reads arguments by
 * index and relies on the parser for their count. Step, TouchAt and RunExtra return an empty
 * string for success and a message for failure.
 */
#include "engine/ui/ui_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

constexpr int kMaxScriptFrames = 10'000'000;  // about 46 hours of 1/60 s frames
constexpr int kMaxScriptWaitSeconds = 3600;

// The carriage return is in the set because getline splits at the newline only, so a script with
// CRLF endings would otherwise keep one on its lines.
std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// "PATH rest of the line" -> PATH, rest (unquoted when wrapped in double quotes).
std::pair<std::string, std::string> SplitFirst(const std::string& s) {
  const auto sp = s.find_first_of(" \t");
  if (sp == std::string::npos) return {s, {}};
  std::string rest = Trim(s.substr(sp + 1));
  // Trimming comes before unquoting, so quoted text keeps its own outer spaces. The size test
  // stops a lone quote character from counting as both ends.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return {s.substr(0, sp), rest};
}

// The first `count` words of `rest`, the last taking what is left of the line; empty when
// there are fewer.
std::vector<std::string> SplitArgs(std::string rest, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    // Too few words give an empty list, not a partial one, and the caller notices by the size.
    // With a count of 2, "a b c" becomes "a" and "b c".
    if (rest.empty()) return {};
    if (i + 1 == count) {
      out.push_back(rest);
      break;
    }
    auto [word, tail] = SplitFirst(rest);
    out.push_back(word);
    rest = tail;
  }
  return out;
}

}  // namespace

// Reached when a host lists a command in ExtraCommands but does not override this.
std::string ScriptHost::RunExtra(const ScriptStep& step) { return "unknown step " + step.command; }

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, ScriptResult& error,
                                                   const std::vector<ScriptCommand>& extra) {
  std::vector<ScriptStep> steps;
  std::istringstream in{std::string(text)};
  std::string raw;
  int line_no = 0;
  auto fail = [&](const std::string& msg) {
    error = ScriptResult{false, false, line_no, "line " + std::to_string(line_no) + ": " + msg};
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so messages give the line number an
    // editor shows.
    ++line_no;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    auto [command, rest] = SplitFirst(line);
    ScriptStep step{line_no, command, {}};
    if (command == "click" || command == "press" || command == "release" || command == "expect-active" ||
        command == "screenshot") {
      if (rest.empty()) return fail(command + " needs a path");
      step.args = {rest};
    } else if (command == "expect-text") {
      auto [path, value] = SplitFirst(rest);
      if (path.empty()) return fail("expect-text needs a path and a text");
      step.args = {path, value};
    } else if (command == "key") {
      std::istringstream a(rest);
      std::string name, dir;
      a >> name >> dir;
      if (name.empty() || (dir != "down" && dir != "up")) return fail("key needs a name and down or up");
      step.args = {name, dir};
    } else if (command == "wait" || command == "frames") {
      char* end = nullptr;
      const double v = std::strtod(rest.c_str(), &end);
      // strtod must have stopped at the end of the text, so "2s" is refused. The negated
      // comparison also refuses NaN, and strtod accepts "inf", which needs its own test.
      if (rest.empty() || *end != '\0' || !(v >= 0) || std::isinf(v)) return fail(command + " needs a number");
      if (command == "frames" && v != std::floor(v)) return fail("frames needs a whole number");
      // Longer would be a hang, not a test (and past the int range of a frame count).
      if (command == "frames" && v > kMaxScriptFrames)
        return fail("frames takes at most " + std::to_string(kMaxScriptFrames) + ", got " + rest);
      if (command == "wait" && v > kMaxScriptWaitSeconds)
        return fail("wait takes at most " + std::to_string(kMaxScriptWaitSeconds) + " seconds, got " + rest);
      step.args = {rest};
    } else if (command == "quit") {
    } else if (auto it = std::find_if(extra.begin(), extra.end(),
                                      [&name = command](const ScriptCommand& c) { return c.name == name; });
               it != extra.end()) {
      // Built-in names are matched first, so an extra command that shares one never gets here.
      step.args = SplitArgs(rest, it->args);
      if (step.args.size() != static_cast<std::size_t>(it->args))
        return fail(command + " needs " + std::to_string(it->args) + " arguments");
    } else {
      return fail("unknown step: " + command);
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

std::string TouchAt(ScriptHost& host, GameObject& o, const std::string& name, TouchSteps steps) {
  if (!o.ActiveInHierarchy()) return name + " is not active";
  Vec2 c;
  if (!UiSystem::ScreenCenterOf(o, c)) return name + " is not a UI element";
  UiSystem& ui = host.Ui();
  // A release skips the hit test, so a press can still be ended after something else has come to
  // cover the element. A click releases at the point it pressed, even if the element moved during
  // the frame between.
  if (steps != TouchSteps::Release) {
    GameObject* hit = ui.Raycast(c);
    if (!hit || !hit->IsChildOf(o))
      return name + " cannot be touched: " + (hit ? "covered by " + hit->Path() : "nothing takes touches there");
    ui.PointerDown(c);
    host.RunFrames(1);
  }
  if (steps != TouchSteps::Press) {
    ui.PointerUp(c);
    host.RunFrames(1);
  }
  return {};
}

std::string ScriptRunner::Step(const ScriptStep& s, bool& quit) {
  if (s.command == "click" || s.command == "press" || s.command == "release") {
    GameObject* o = host_.FindPath(s.args[0]);
    if (!o) return "no object at " + s.args[0];
    const TouchSteps steps = s.command == "click"   ? TouchSteps::Click
                             : s.command == "press" ? TouchSteps::Press
                                                    : TouchSteps::Release;
    return TouchAt(host_, *o, s.args[0], steps);
  }
  if (s.command == "key") {
    if (!host_.Key(s.args[0], s.args[1] == "down")) return "unknown key " + s.args[0];
    host_.RunFrames(1);
    return {};
  }
  if (s.command == "wait") {
    // With the clock at 10.0, "wait 0.5" runs frames until 10.5; the 1e-9 keeps a rounding error
    // in the clock from costing one more frame. A request to close ends the wait early without an
    // error.
    const double until = host_.RealTime() + std::stod(s.args[0]);
    while (host_.RealTime() + 1e-9 < until && !host_.QuitRequested()) host_.RunFrames(1);
    return {};
  }
  if (s.command == "frames") {
    host_.RunFrames(std::stoi(s.args[0]));
    return {};
  }
  if (s.command == "screenshot") {
    return host_.Screenshot(s.args[0]) ? std::string() : "cannot write screenshot " + s.args[0];
  }
  if (s.command == "expect-text") {
    // The object need not be active for its text to match; expect-active tests that separately.
    GameObject* o = host_.FindPath(s.args[0]);
    if (!o) return "no object at " + s.args[0];
    auto* t = o->GetComponent<Text>();
    if (!t) return s.args[0] + " has no text";
    if (t->text != s.args[1]) return s.args[0] + " shows \"" + t->text + "\", expected \"" + s.args[1] + "\"";
    return {};
  }
  if (s.command == "expect-active") {
    GameObject* o = host_.FindPath(s.args[0]);
    if (!o) return "no object at " + s.args[0];
    if (!o->ActiveInHierarchy()) return s.args[0] + " is not active";
    return {};
  }
  if (s.command == "quit") {
    quit = true;
    return {};
  }
  return host_.RunExtra(s);
}

ScriptResult ScriptRunner::Run(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& s : steps) {
    // A close request between steps ends the script as a success with quit set, and the line is
    // that of the step not run. One made during the last step is not seen here, so the result then
    // has quit false.
    if (host_.QuitRequested()) return ScriptResult{true, true, s.line, "the game closed"};
    bool quit = false;
    const std::string err = Step(s, quit);
    if (!err.empty())
      return ScriptResult{false, false, s.line, "line " + std::to_string(s.line) + ": " + s.command + ": " + err};
    if (quit) return ScriptResult{true, true, s.line, {}};
  }
  return {};
}

ScriptResult ScriptRunner::RunText(std::string_view text) {
  ScriptResult error;
  auto steps = ParseScript(text, error, host_.ExtraCommands());
  if (!steps) return error;
  return Run(*steps);
}

}  // namespace engine::ui
