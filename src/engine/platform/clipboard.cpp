/*
 * Sends copy and paste to SDL when a real video driver is running, otherwise to a string held
 * here, deciding afresh on each call.
 */
#include "engine/platform/clipboard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

bool HasDesktop() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "dummy" && std::string_view(driver) != "offscreen";
}

}  // namespace

std::string Clipboard::Text() const {
  if (!HasDesktop()) return own_.substr(0, kMaxText);
  char* text = SDL_GetClipboardText();
  std::string out = text ? std::string(text).substr(0, kMaxText) : std::string();
  // SDL hands over an allocated copy, which must go back through SDL_free.
  SDL_free(text);
  return out;
}

bool Clipboard::SetText(const std::string& text) {
  // Kept with a desktop too.
  own_ = text;
  if (!HasDesktop()) return true;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    spdlog::warn("the clipboard cannot be written: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
