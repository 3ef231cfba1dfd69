#include "engine/ui/ui_runtime.h"

#include "engine/core/frame_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace engine::ui {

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
  loop.AddAfterUpdate([this] { LayoutNow(); });
  overlay_ = renderer.AddOverlay(
      [this](SDL_Renderer* sdl, int w, int h) {
        ui_.Layout(scenes_->Scenes(), w, h);  // again: LateUpdate may have moved things
        ui_.Draw(sdl);
      },
      overlay_order);
  input.SetUiPointerHandler([this](const PointerEvent& e) {
    // One pointer at a time drives the UI; others go to the game.
    if (pointer_id_ >= 0 && e.id != pointer_id_) return false;
    switch (e.type) {
      case PointerEvent::Type::Down:
        if (ui_.PointerDown(e.position)) {
          pointer_id_ = e.id;
          return true;
        }
        return false;
      case PointerEvent::Type::Move:
        return ui_.PointerMove(e.position);
      case PointerEvent::Type::Up: {
        const bool taken = ui_.PointerUp(e.position);
        pointer_id_ = -1;
        return taken;
      }
    }
    return false;
  });
}

}  // namespace engine::ui
