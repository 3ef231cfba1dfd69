#pragma once
// Plain-text scripts that drive the live game through its UI, one step per line:
//   click PATH            press and release at the centre of the element (it must be the
//                         front-most touch target there, or a child of it)
//   press PATH / release PATH
//   key NAME down|up      a keyboard key (SDL key names: Right, Left, Space, Escape, D, A)
//   wait SECONDS          real time
//   frames N
//   screenshot FILE
//   expect-text PATH TEXT the label on PATH shows TEXT exactly (rest of the line; may be quoted)
//   expect-active PATH    PATH exists and is active in the hierarchy
//   quit
// A game adds steps of its own through its ScriptHost (ExtraCommands / RunExtra).
// PATH is a scene object path from a scene root ("Canvas/PopUpFormNode/TipsPanel/Content/btn_ok").
// Blank lines and lines starting with '#' are skipped. The first failed step stops the script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UiSystem;
struct ScriptStep;

// A step the game adds: its name and how many arguments it takes, split at spaces (the last
// one takes the rest of the line, unquoted when wrapped in double quotes).
struct ScriptCommand {
  std::string name;
  int args = 0;
};

// What the script needs from the running game.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // The object at a path in any loaded scene, active or not; nullptr when there is none.
  virtual GameObject* FindPath(std::string_view path) = 0;
  // Runs whole frames of the game (input, update, layout, draw).
  virtual void RunFrames(int count) = 0;
  virtual double RealTime() const = 0;
  virtual UiSystem& Ui() = 0;
  virtual bool Key(std::string_view name, bool down) = 0;  // false: unknown key name
  virtual bool Screenshot(const std::string& file) = 0;
  // The game was asked to close (window closed, quit from the game).
  virtual bool QuitRequested() const { return false; }
  // The game's own steps, and how one runs: "" when it held, else why it did not.
  virtual std::vector<ScriptCommand> ExtraCommands() const { return {}; }
  virtual std::string RunExtra(const ScriptStep& step);
};

struct ScriptStep {
  int line = 0;
  std::string command;
  std::vector<std::string> args;  // for expect-text: PATH and the whole TEXT
};

struct ScriptResult {
  bool ok = true;
  bool quit = false;  // the script ended with quit
  int line = 0;       // of the failed step
  std::string message;
};

// Parses a script; a line with an unknown command or missing arguments is an error. `extra`
// names the game's own steps.
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, ScriptResult& error,
                                                   const std::vector<ScriptCommand>& extra = {});

// A panel as scripts see it (the game's wait-form and click-field steps): whether its opening
// animation is over, and the objects its fields hold, by the field's name.
class ScriptPanel {
 public:
  virtual ~ScriptPanel() = default;
  virtual bool OpenDone() const = 0;
  virtual GameObject* FieldObject(std::string_view field) const = 0;
};

enum class TouchSteps { Click, Press, Release };
// Touches the UI element `o` at its centre as a finger would (for a press it must be the
// front-most touch target there, or hold it), running a frame after each step. "" when it held,
// else why not, naming it `name`.
std::string TouchAt(ScriptHost& host, GameObject& o, const std::string& name, TouchSteps steps);

class ScriptRunner {
 public:
  explicit ScriptRunner(ScriptHost& host) : host_(host) {}
  ScriptResult Run(const std::vector<ScriptStep>& steps);
  ScriptResult RunText(std::string_view text);

 private:
  std::string Step(const ScriptStep& step, bool& quit);  // "" when it held
  ScriptHost& host_;
};

}  // namespace engine::ui
