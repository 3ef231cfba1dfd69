#pragma once
// The UI of the running game: fonts, text cache, pictures and the UiSystem, hooked into the
// renderer (drawn over the world) and the input (pointer events reach the UI first).
#include <memory>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"

namespace engine {
class AssetStore;
class Renderer;
class Input;
class SceneManager;
class FrameLoop;
class Scene;
}  // namespace engine

namespace engine::ui {

class UiRuntime {
 public:
  explicit UiRuntime(const AssetStore* assets, text::FontFiles fonts = {});
  ~UiRuntime();
  UiRuntime(const UiRuntime&) = delete;
  UiRuntime& operator=(const UiRuntime&) = delete;

  UiSystem& Ui() { return ui_; }
  text::TextRenderer& Text() { return text_; }
  SpriteStore& Sprites() { return sprites_; }

  // Lays the UI of every loaded scene out after each Update (so touches and scripts see this
  // frame's layout, also when nothing is drawn), draws it as an overlay, and takes pointer
  // events first. Everything handed in must outlive the runtime.
  void Attach(Renderer& renderer, Input& input, SceneManager& scenes, FrameLoop& loop, int overlay_order = 100);
  // Lays out now for the renderer's current size.
  void LayoutNow();

 private:
  text::FontLibrary fonts_;
  text::TextRenderer text_;
  SpriteStore sprites_;
  UiSystem ui_;
  Renderer* renderer_ = nullptr;
  SceneManager* scenes_ = nullptr;
  int overlay_ = 0;
  std::vector<Scene*> drawn_scenes_;  // the scenes of the last frame drawn
};

}  // namespace engine::ui
