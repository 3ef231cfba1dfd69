#pragma once
// The actions a player drives the game with, on keys and on a pad. Two groups: driving (read
// by the run) and menus (read by the focus navigation). A key serves one action per group, so
// the arrows can steer the focus in menus and the car on the road.
#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Action { Gas, Brake, Boost, Pause, Up, Down, Left, Right, Confirm, Back };
inline constexpr int kActionCount = static_cast<int>(Action::Back) + 1;

enum class ActionGroup { Driving, Menus };
ActionGroup GroupOf(Action a);

// Stored names ("gas", "brake", ...): the keys of the stored bindings.
std::string_view ActionName(Action a);
std::optional<Action> ActionFromName(std::string_view name);

// What a pad offers beyond its buttons: the triggers pulled and the left stick pushed.
enum class PadInput {
  // 0 .. SDL_CONTROLLER_BUTTON_MAX - 1 are the pad's buttons, in SDL's numbering.
  LeftTrigger = SDL_CONTROLLER_BUTTON_MAX,
  RightTrigger,
  StickLeft,
  StickRight,
  StickUp,
  StickDown,
};
inline constexpr int kPadInputCount = static_cast<int>(PadInput::StickDown) + 1;
inline constexpr PadInput PadButton(SDL_GameControllerButton b) { return static_cast<PadInput>(b); }

// The pad inputs of each action (fixed): right trigger or A for gas, left trigger or B for
// brake, X or a shoulder for boost, Start for pause, the d-pad and left stick to move, A and B.
const std::vector<PadInput>& PadInputsOf(Action a);
// A short name to show ("A", "Right trigger", "Left stick up").
std::string_view PadInputName(PadInput p);

}  // namespace engine
