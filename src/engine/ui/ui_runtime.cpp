/*
 * Connects the UI to the running game through callbacks that Attach registers: a layout after each
 * update, a layout and draw in the renderer's overlay, and pointer events passed on to the
 * UiSystem. Until Attach has stored the renderer and the scenes, LayoutNow returns without doing
 * anything.
 */
#include "engine/ui/ui_runtime.h"

#include "engine/core/frame_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace engine::ui {

// Members are built in the order the class declares them; text_ takes fonts_, and ui_ takes text_
// and sprites_, so that order must stay.
UiRuntime::UiRuntime(const AssetStore* assets, text::FontFiles fonts)
    : fonts_(std::move(fonts)), text_(fonts_), sprites_(assets), ui_(text_, sprites_) {}

UiRuntime::~UiRuntime() {
  if (renderer_ && overlay_) renderer_->RemoveOverlay(overlay_);
}

void UiRuntime::LayoutNow() {
  if (!renderer_ || !scenes_) return;
  ui_.Layout(scenes_->Scenes(), renderer_->Width(), renderer_->Height());
}

void UiRuntime::Attach(Renderer& renderer, Input& input, SceneManager& scenes, FrameLoop& loop, int overlay_order) {
  renderer_ = &renderer;
  scenes_ = &scenes;
  sprites_.UsePictures(&renderer.Pictures());
  loop.AddAfterUpdate([this] { LayoutNow(); });
  overlay_ = renderer.AddOverlay(
      [this](SDL_Renderer* sdl, int w, int h) {
        // A scene was closed or opened: the pictures only its elements showed go with it.
        if (const std::vector<Scene*>& now = scenes_->Scenes(); now != drawn_scenes_) {
          // Stored so that the sweep runs once per change of the scene list, not on every frame.
          drawn_scenes_ = now;
          sprites_.DropUnused();
        }
        ui_.Layout(scenes_->Scenes(), w, h);  // again: LateUpdate may have moved things
        ui_.Draw(sdl);
      },
      overlay_order);
  input.SetUiPointerHandler([this](const PointerEvent& e) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        return ui_.PointerDown(e.position, e.id);
      case PointerEvent::Type::Move:
        return ui_.PointerMove(e.position, e.id);
      case PointerEvent::Type::Up:
        return ui_.PointerUp(e.position, e.id);
    }
    return false;
  });
}

}  // namespace engine::ui
