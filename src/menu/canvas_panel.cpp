/*
 * Puts a template copy under the scene's canvas and later animates it away before destroying it.
 */
#include "menu/canvas_panel.h"

#include "engine/core/object.h"
#include "menu/ani_handle.h"
#include "menu/resources_manager.h"

namespace menu {

engine::GameObject* CopyUnderCanvas(engine::Scene& scene, std::string_view path) {
  ResourcesManager* resources = ResourcesOf(scene.services());
  engine::GameObject* copy = resources ? resources->LoadAsset(scene, path, true) : nullptr;
  if (!copy) return nullptr;
  // Without a "Canvas" object the copy stays where it was loaded and is still returned.
  if (engine::GameObject* canvas = scene.Find("Canvas")) copy->SetParent(canvas, false);
  return copy;
}

void CloseAndDestroy(engine::GameObject& panel, engine::ui::Image* mask, engine::ui::CanvasGroup* content) {
  engine::Ref<engine::GameObject> self(&panel);
  // The panel may be gone before the animation ends, hence the Ref and the scene test.
  AniHandle::PlayClose(mask, content, [self] {
    if (self && self->GetScene()) self->GetScene()->Destroy(*self);
  });
}

}  // namespace menu
