#pragma once
// The panels that make themselves rather than going through the panel manager (the reward
// popup, the rating prompt, the privacy page, the toast): a fresh copy of their template under
// the scene object "Canvas", and, when they close, the standard close animation before the copy
// is destroyed.
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace menu {

// A copy of the template at `path` under "Canvas" (keeping its own layout), or nullptr.
engine::GameObject* CopyUnderCanvas(engine::Scene& scene, std::string_view path);

// The panel component of such a copy; a copy without one is destroyed and nullptr returned.
template <class Panel>
Panel* ShowUnderCanvas(engine::Scene& scene, std::string_view path) {
  engine::GameObject* copy = CopyUnderCanvas(scene, path);
  if (!copy) return nullptr;
  auto* panel = copy->GetComponent<Panel>();
  if (!panel) scene.Destroy(*copy);
  return panel;
}

// The standard close animation of `panel`'s mask and content, then the panel is destroyed.
void CloseAndDestroy(engine::GameObject& panel, engine::ui::Image* mask, engine::ui::CanvasGroup* content);

}  // namespace menu
