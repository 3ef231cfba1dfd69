#pragma once
// The key and pad names the controls page shows in the player's language. They are the names
// the input layer gives (SDL's key names, the pad input names) and the keys of their rows in the
// language table; any other name (a letter, a digit, a pad's A or Start) reads the same in every
// language and is shown as it is. What is stored stays the key code, never the shown name.
#include <array>
#include <string>
#include <string_view>

namespace game {
class GameContext;
}

namespace localization {

inline constexpr std::array<std::string_view, 27> kInputNameKeys = {
    // keys
    "Space", "Return", "Escape", "Backspace", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt",
    "Right Alt", "Keypad Enter", "Left", "Right", "Up", "Down",
    // pad inputs
    "Right trigger", "Left trigger", "Left shoulder", "Right shoulder", "D-pad up", "D-pad down", "D-pad left",
    "D-pad right", "Left stick up", "Left stick down", "Left stick left", "Left stick right"};

// `name` in the language shown when it has a row, else `name` itself.
std::string InputName(const game::GameContext* context, std::string_view name);

}  // namespace localization
