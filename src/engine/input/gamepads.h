#pragma once
// Game controllers through SDL's game-controller layer: pads are opened as they are plugged in
// and closed as they go, their buttons, triggers and left stick read as on/off pad inputs
// (merged over every pad), and rumble goes to each open pad. Events can be fed in by hand, so
// tests need no device.
#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "engine/input/actions.h"

namespace engine {

class Gamepads {
 public:
  // A trigger counts as pulled, the stick as pushed, past this share of its travel.
  static constexpr float kThreshold = 0.5f;

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Controller events (added, removed, remapped, buttons, axes); true when it was one.
  bool HandleEvent(const SDL_Event& e);
  void EndFrame();

  bool Held(PadInput p) const { return held_[Index(p)]; }
  bool Pressed(PadInput p) const { return down_[Index(p)]; }
  // Any pad input went down this frame (the focus ring shows once a pad is used).
  bool AnyPressed() const { return any_down_; }

  // Pads open now, and their names.
  int Count() const { return static_cast<int>(pads_.size()); }
  std::vector<std::string> Names() const;
  // Rumbles every open pad; false when none could.
  bool Rumble(int milliseconds, float strength = 0.6f);
  int Rumbles() const { return rumbles_; }

 private:
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;  // null for a pad known only from fed-in events
    std::array<bool, kPadInputCount> held{};
  };
  static std::size_t Index(PadInput p) { return static_cast<std::size_t>(p); }
  Pad& PadOf(SDL_JoystickID id);
  void Open(int device_index);
  void Close(SDL_JoystickID id);
  void Set(Pad& pad, PadInput p, bool on);
  void Merge();

  std::vector<Pad> pads_;
  std::array<bool, kPadInputCount> held_{}, down_{};
  bool any_down_ = false;
  int rumbles_ = 0;
};

}  // namespace engine
