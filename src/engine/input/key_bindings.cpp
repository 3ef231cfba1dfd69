/*
 * Holds the keys of each action in a fixed number of slots and converts them to and from JSON.
 * Bind() is the gate for new keys: it refuses reserved keys and keys already used in the same
 * group, and FromJson() sends stored keys through it too, so a stored file cannot get round those
 * rules. Loading starts from the defaults and replaces just the actions it can read.
 * SDL_SCANCODE_UNKNOWN marks an empty slot throughout.
 */
#include "engine/input/key_bindings.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

// No key appears twice within a group, which Reset() needs because it writes these without the
// checks in Bind(). Across groups keys are shared: the right arrow is both Gas and Right.
std::array<SDL_Scancode, KeyBindings::kSlots> KeyBindings::DefaultKeys(Action a) {
  switch (a) {
    case Action::Gas:
      return {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D};
    case Action::Brake:
      return {SDL_SCANCODE_LEFT, SDL_SCANCODE_A};
    case Action::Boost:
      return {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN};
    case Action::Pause:
      return {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P};
    case Action::Up:
      return {SDL_SCANCODE_UP, SDL_SCANCODE_W};
    case Action::Down:
      return {SDL_SCANCODE_DOWN, SDL_SCANCODE_S};
    case Action::Left:
      return {SDL_SCANCODE_LEFT, SDL_SCANCODE_A};
    case Action::Right:
      return {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D};
    case Action::Confirm:
      return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    case Action::Back:
      return {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE};
  }
  return {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
}

bool KeyBindings::IsReserved(SDL_Scancode key) { return key == SDL_SCANCODE_F11; }

bool KeyBindings::IsBound(Action a, SDL_Scancode key) const {
  // Without this, asking for UNKNOWN would match any empty slot.
  if (key == SDL_SCANCODE_UNKNOWN) return false;
  for (SDL_Scancode k : keys_[Index(a)])
    if (k == key) return true;
  return false;
}

void KeyBindings::ResetAll() {
  for (int i = 0; i < kActionCount; ++i) Reset(static_cast<Action>(i));
}

void KeyBindings::Reset(Action a) { keys_[Index(a)] = DefaultKeys(a); }

void KeyBindings::Clear(Action a, int slot) {
  if (slot >= 0 && slot < kSlots) keys_[Index(a)][static_cast<std::size_t>(slot)] = SDL_SCANCODE_UNKNOWN;
}

// Looks only at other actions of the same group. For Brake and the left arrow it skips Left, a
// menu action, and finds no holder.
std::optional<Action> KeyBindings::HolderOf(Action a, SDL_Scancode key) const {
  for (int i = 0; i < kActionCount; ++i) {
    const auto other = static_cast<Action>(i);
    if (other != a && GroupOf(other) == GroupOf(a) && IsBound(other, key)) return other;
  }
  return std::nullopt;
}

// Returns an empty string on success, otherwise a message to show; a refusal leaves the bindings
// as they were.
std::string KeyBindings::Bind(Action a, int slot, SDL_Scancode key) {
  if (slot < 0 || slot >= kSlots) return "no such key slot";
  const char* name = SDL_GetScancodeName(key);
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES || !name || !*name) return "that key cannot be bound";
  if (IsReserved(key)) return std::string(name) + " is kept for fullscreen";
  auto& mine = keys_[Index(a)];
  const std::size_t other_slot = slot == 0 ? 1 : 0;
  // Comes before the duplicate checks so that binding a key to its own slot again counts as
  // success.
  if (mine[static_cast<std::size_t>(slot)] == key) return {};  // already there
  // HolderOf() leaves out the action itself, so its other slot has to be checked here.
  if (mine[other_slot] == key) return std::string(name) + " is already bound to " + std::string(ActionName(a));
  if (const auto other = HolderOf(a, key))
    return std::string(name) + " is already bound to " + std::string(ActionName(*other));
  mine[static_cast<std::size_t>(slot)] = key;
  return {};
}

std::string KeyBindings::ToJson() const {
  nlohmann::json keys = nlohmann::json::object();
  for (int i = 0; i < kActionCount; ++i) {
    const auto a = static_cast<Action>(i);
    nlohmann::json list = nlohmann::json::array();
    // Empty slots are written as entries too, so a key in the second slot comes back in the second
    // slot.
    for (SDL_Scancode k : keys_[Index(a)]) list.push_back(k == SDL_SCANCODE_UNKNOWN ? "" : SDL_GetScancodeName(k));
    keys[std::string(ActionName(a))] = std::move(list);
  }
  return nlohmann::json{{"version", kVersion}, {"keys", std::move(keys)}}.dump();
}

void KeyBindings::FromJson(const std::string& text) {
  // Runs before any early return, so missing or unreadable text leaves the defaults rather than
  // the previous bindings.
  ResetAll();
  if (text.empty()) return;
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object() test below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || !doc.contains("keys") || !doc["keys"].is_object()) {
    spdlog::warn("stored key bindings: no \"keys\" object; the default keys stay");
    return;
  }
  if (doc.contains("version") && doc["version"].is_number_integer() && doc["version"].get<int>() > kVersion)
    spdlog::info("stored key bindings are of version {}; reading what this version knows", doc["version"].get<int>());
  // Empty every stored action first, so a key moved between actions does not collide with a default.
  std::vector<std::pair<Action, const nlohmann::json*>> stored;
  for (const auto& [name, list] : doc["keys"].items()) {
    const auto a = ActionFromName(name);
    if (!a) {
      spdlog::info("stored key bindings: unknown action \"{}\" skipped", name);
      continue;
    }
    if (!list.is_array()) {
      spdlog::warn("stored key bindings: \"{}\" is not a list; its default keys stay", name);
      continue;
    }
    // If Gas is stored with A and Brake with D, both give up their defaults here, so binding A to
    // Gas no longer meets Brake's default A.
    keys_[Index(*a)].fill(SDL_SCANCODE_UNKNOWN);
    // The pointer refers into doc, which is const and outlives the list.
    stored.emplace_back(*a, &list);
  }
  // In the actions' own order, so a key stored twice goes to the same one whatever the file's order.
  std::sort(stored.begin(), stored.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  // Actions not stored still hold their defaults and win a clash. If only Brake is stored, with D,
  // Gas keeps D, Bind() refuses it and that slot of Brake stays empty.
  for (const auto& [a, list] : stored) {
    int slot = 0;
    for (const auto& k : *list) {
      if (slot >= kSlots) break;
      if (!k.is_string() || k.get<std::string>().empty()) {
        ++slot;
        continue;
      }
      const SDL_Scancode key = SDL_GetScancodeFromName(k.get<std::string>().c_str());
      if (key == SDL_SCANCODE_UNKNOWN) {
        spdlog::warn("stored key bindings: unknown key \"{}\" for \"{}\" skipped", k.get<std::string>(), ActionName(a));
      } else if (std::string refused = Bind(a, slot, key); !refused.empty()) {
        spdlog::warn("stored key bindings: {}; skipped", refused);
      }
      // Moves on even after a refused or unknown key, so the keys after it keep their stored
      // slots.
      ++slot;
    }
  }
}

}  // namespace engine
