/*
 * Fixed tables that tie actions to their stored names, their group and their pad inputs, plus
 * display names for the pad inputs. Lookups use the enum value directly as an index or compare
 * against it, so the order of Action is part of the data: reordering it means reordering the
 * tables here.
 */
#include "engine/input/actions.h"

#include <array>

namespace engine {
namespace {

// In the order of Action; a name in the wrong place would attach stored keys to another action.
constexpr std::array<std::string_view, kActionCount> kNames = {"gas",  "brake", "boost", "pause",   "up",
                                                               "down", "left",  "right", "confirm", "back"};

PadInput B(SDL_GameControllerButton b) { return PadButton(b); }

}  // namespace

// Relies on Gas to Pause being declared before the menu actions; a driving action added after
// Pause would count as a menu one.
ActionGroup GroupOf(Action a) { return a <= Action::Pause ? ActionGroup::Driving : ActionGroup::Menus; }

std::string_view ActionName(Action a) { return kNames[static_cast<std::size_t>(a)]; }

// Exact, case-sensitive match; an unknown name gives nullopt, which lets the reader of stored
// bindings skip it.
std::optional<Action> ActionFromName(std::string_view name) {
  for (int i = 0; i < kActionCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Action>(i);
  return std::nullopt;
}

const std::vector<PadInput>& PadInputsOf(Action a) {
  // Built on the first call and kept, so the returned reference stays valid. Rows follow Action's
  // order. Button A serves both Gas and Confirm, and B both Brake and Back, which works because
  // those pairs lie in different groups.
  static const std::array<std::vector<PadInput>, kActionCount> inputs = {{
      {PadInput::RightTrigger, B(SDL_CONTROLLER_BUTTON_A)},
      {PadInput::LeftTrigger, B(SDL_CONTROLLER_BUTTON_B)},
      {B(SDL_CONTROLLER_BUTTON_X), B(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), B(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
      {B(SDL_CONTROLLER_BUTTON_START)},
      {B(SDL_CONTROLLER_BUTTON_DPAD_UP), PadInput::StickUp},
      {B(SDL_CONTROLLER_BUTTON_DPAD_DOWN), PadInput::StickDown},
      {B(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadInput::StickLeft},
      {B(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadInput::StickRight},
      {B(SDL_CONTROLLER_BUTTON_A)},
      {B(SDL_CONTROLLER_BUTTON_B)},
  }};
  return inputs[static_cast<std::size_t>(a)];
}

std::string_view PadInputName(PadInput p) {
  switch (p) {
    case PadInput::LeftTrigger:
      return "Left trigger";
    case PadInput::RightTrigger:
      return "Right trigger";
    case PadInput::StickLeft:
      return "Left stick left";
    case PadInput::StickRight:
      return "Left stick right";
    case PadInput::StickUp:
      return "Left stick up";
    case PadInput::StickDown:
      return "Left stick down";
    default:
      break;
  }
  // The triggers and stick directions are handled above, so what is left is in SDL's button
  // numbering and can be cast back.
  switch (static_cast<SDL_GameControllerButton>(p)) {
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Left shoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Right shoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "D-pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "D-pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "D-pad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "D-pad right";
    default:
      return "?";
  }
}

}  // namespace engine
