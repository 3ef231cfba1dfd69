/*
 * Applies and remembers the window's size and full-screen state. StartSize is static because it is
 * needed before there is a window; the other methods do nothing when the window is null. Restore
 * and F11 both go through SetFullscreen, which stores the choice only after SDL has accepted it.
 */
#include "app/window_mode.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/storage/preferences.h"

namespace app {

void WindowMode::StartSize(const engine::Preferences& preferences, bool size_given, int& width, int& height) {
  // On each early return the caller's width and height stay as they were. A missing key reads as 0
  // and so fails the lower limits below.
  if (size_given) return;
  const int w = preferences.GetInt(kWidthKey, 0), h = preferences.GetInt(kHeightKey, 0);
  // A hand-edited or stale value must not open a window nobody can see or use.
  if (w < 320 || h < 240 || w > 8192 || h > 8192) return;
  width = w;
  height = h;
}

bool WindowMode::Fullscreen() const {
  // The desktop flag consists of several bits, one shared with SDL's exclusive full screen, so the
  // whole mask is compared.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowMode::SetFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  preferences_.SetInt(kFullscreenKey, on ? 1 : 0);
}

void WindowMode::Restore() {
  if (preferences_.GetInt(kFullscreenKey, 0) == 1) SetFullscreen(true);
}

bool WindowMode::HandleEvent(const SDL_Event& e) {
  if (!window_) return false;
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
    // Key repeats are taken but ignored, so holding F11 toggles once.
    if (!e.key.repeat) SetFullscreen(!Fullscreen());
    return true;
  }
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESIZED && !Fullscreen() &&
      !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) && e.window.data1 > 0 && e.window.data2 > 0) {
    // Full-screen and maximized sizes are left out, otherwise they would replace the windowed size
    // to come back to.
    preferences_.SetInt(kWidthKey, e.window.data1);
    preferences_.SetInt(kHeightKey, e.window.data2);
  }
  return false;
}

}  // namespace app
