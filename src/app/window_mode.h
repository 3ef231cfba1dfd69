#pragma once
// The window's size and full-screen choice: F11 toggles full screen (the desktop's own mode, so
// nothing is switched on the monitor), and both the choice and the last windowed size are kept
// in the preferences and brought back at the next start. A size given with --size wins over
// the kept one. The game lays itself out for whatever size it gets (wider screens see more of
// the course, the UI keeps its design height).
#include <SDL.h>

namespace engine {
class Preferences;
}

namespace app {

class WindowMode {
 public:
  static constexpr const char* kWidthKey = "window.width";
  static constexpr const char* kHeightKey = "window.height";
  static constexpr const char* kFullscreenKey = "window.fullscreen";

  WindowMode(engine::Preferences& preferences, SDL_Window* window) : preferences_(preferences), window_(window) {}

  // The size to open the window at: the kept one unless --size was given, within what fits.
  static void StartSize(const engine::Preferences& preferences, bool size_given, int& width, int& height);
  // Brings back the kept full-screen choice.
  void Restore();
  // F11 and window resizes; true when the event was taken.
  bool HandleEvent(const SDL_Event& e);
  bool Fullscreen() const;
  void SetFullscreen(bool on);

 private:
  engine::Preferences& preferences_;
  SDL_Window* window_;
};

}  // namespace app
