#pragma once
// The keys of each action: up to two per action, changeable and resettable, stored as JSON
// ({"version": 1, "keys": {"gas": ["Right", "D"], ...}} with SDL key names). A key already serving
// another action of the same group, or the same action twice, is refused with a message. Reading
// a stored set from another version keeps what it can: unknown actions and key names are skipped,
// actions it lacks keep their defaults.
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/actions.h"

namespace engine {

class KeyBindings {
 public:
  static constexpr int kVersion = 1;
  static constexpr int kSlots = 2;
  static constexpr const char* kPreferenceKey = "controls";  // where the game stores them

  KeyBindings() { ResetAll(); }

  // The bound keys of an action (SDL_SCANCODE_UNKNOWN where a slot is empty).
  const std::array<SDL_Scancode, kSlots>& KeysOf(Action a) const { return keys_[Index(a)]; }
  bool IsBound(Action a, SDL_Scancode key) const;

  // Puts `key` into slot 0 or 1 of `a`. Empty result when done, else the message that says why not.
  std::string Bind(Action a, int slot, SDL_Scancode key);
  // The other action of the same group that holds `key` already, if any.
  std::optional<Action> HolderOf(Action a, SDL_Scancode key) const;
  void Clear(Action a, int slot);
  void Reset(Action a);
  void ResetAll();
  static std::array<SDL_Scancode, kSlots> DefaultKeys(Action a);

  std::string ToJson() const;
  // Reads a stored set over the defaults; problems are logged and skipped, never fatal.
  void FromJson(const std::string& text);

  // Keys the game keeps for itself (fullscreen).
  static bool IsReserved(SDL_Scancode key);

 private:
  static std::size_t Index(Action a) { return static_cast<std::size_t>(a); }
  std::array<std::array<SDL_Scancode, kSlots>, kActionCount> keys_{};
};

}  // namespace engine
