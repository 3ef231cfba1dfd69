/*
 * Turns SDL controller events into on/off inputs per pad, then merges them into one state for all
 * pads. Each change goes through Merge(), which compares the new merged state with the old one to
 * find fresh presses. Those press edges pile up until EndFrame() clears them, so they must be read
 * before it. Pads are keyed by SDL's instance id, and an event from an unknown id creates an entry
 * without a controller.
 */
#include "engine/input/gamepads.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

Gamepads::~Gamepads() {
  for (Pad& p : pads_)
    if (p.controller) SDL_GameControllerClose(p.controller);
}

// The reference points into pads_, so adding or erasing a pad can invalidate it; use it at once
// and do not store it.
Gamepads::Pad& Gamepads::PadOf(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
  if (it != pads_.end()) return *it;
  pads_.push_back({id, nullptr, {}});
  return pads_.back();
}

void Gamepads::Open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  // The added event carries a device index, while later events carry the instance id, so the index
  // is translated before the lookup.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
  if (it != pads_.end() && it->controller) return;  // SDL announces pads present at start-up again
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) {
    spdlog::warn("cannot open game controller {}: {}", device_index, SDL_GetError());
    return;
  }
  // Reuses an entry that earlier events created for this id, keeping what it holds.
  PadOf(id).controller = c;
  const char* name = SDL_GameControllerName(c);
  spdlog::info("game controller connected: {}", name ? name : "unnamed");
}

void Gamepads::Close(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
  if (it == pads_.end()) return;
  if (it->controller) SDL_GameControllerClose(it->controller);
  pads_.erase(it);
  spdlog::info("game controller disconnected");
  // Must follow the erase, or the gone pad would still count as holding its inputs.
  Merge();  // what it held is let go
}

void Gamepads::Set(Pad& pad, PadInput p, bool on) {
  pad.held[Index(p)] = on;
  Merge();
}

void Gamepads::Merge() {
  for (int i = 0; i < kPadInputCount; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    // An input is on while at least one pad holds it. If two pads hold A and one lets go, A stays
    // held; pressing it on a second pad gives no new press edge.
    const bool on = std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.held[idx]; });
    if (on && !held_[idx]) {
      down_[idx] = true;
      any_down_ = true;
    }
    held_[idx] = on;
  }
}

bool Gamepads::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The button number becomes an index into held, so numbers past SDL's buttons are dropped.
      if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        Set(PadOf(e.cbutton.which), PadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
            e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      Pad& pad = PadOf(e.caxis.which);
      // Scales the axis to about -1..1. With the threshold at 0.5, a raw 16384 counts as on and
      // 16383 as off.
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          Set(pad, PadInput::LeftTrigger, v > kThreshold);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Set(pad, PadInput::RightTrigger, v > kThreshold);
          break;
        case SDL_CONTROLLER_AXIS_LEFTX:
          // Written directly because the Set() below merges both directions at once. A jump from
          // left to right thus releases one and presses the other in the same merge.
          pad.held[Index(PadInput::StickLeft)] = v < -kThreshold;
          Set(pad, PadInput::StickRight, v > kThreshold);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
          pad.held[Index(PadInput::StickUp)] = v < -kThreshold;
          Set(pad, PadInput::StickDown, v > kThreshold);
          break;
        default:
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

void Gamepads::EndFrame() {
  down_.fill(false);
  any_down_ = false;
}

std::vector<std::string> Gamepads::Names() const {
  std::vector<std::string> names;
  for (const Pad& p : pads_)
    if (p.controller) {
      const char* n = SDL_GameControllerName(p.controller);
      names.emplace_back(n ? n : "unnamed");
    }
  return names;
}

bool Gamepads::Rumble(int milliseconds, float strength) {
  // Clamped first so the cast fits 16 bits: 0.5 gives 32767, and 3.0 gives the full 65535.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  bool any = false;
  for (Pad& p : pads_)
    if (p.controller && SDL_GameControllerRumble(p.controller, level, level, static_cast<Uint32>(milliseconds)) == 0)
      any = true;
  // Counts calls that reached at least one pad, not the pads reached.
  if (any) ++rumbles_;
  return any;
}

}  // namespace engine
