/*
 * Copies rectangle values, local scale and local rotation from a layout variant onto the live
 * elements with matching paths. Awake fills the tables that Apply reads, so Apply has nothing to
 * copy before it has run. OnEnable chooses the variant from the renderer's size, and Apply reports
 * through onApplied when it is done.
 */
#include "framework/ui_orientation.h"

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace QB {

namespace {

void Walk(engine::GameObject& node, const std::string& prefix,
          const std::function<void(const std::string&, engine::GameObject&)>& visit) {
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    engine::GameObject& child = *node.Child(i);
    // Paths start below the variant, so its own name is left out: Top and its child Icon give
    // "Top" and "Top/Icon".
    const std::string path = prefix.empty() ? child.Name() : prefix + "/" + child.Name();
    visit(path, child);
    Walk(child, path, visit);
  }
}

}  // namespace

void UIOrientation::Collect(engine::GameObject& variant, RectTable& out) {
  Walk(variant, "", [&](const std::string& path, engine::GameObject& g) {
    if (auto* rect = g.GetComponent<engine::ui::RectTransform>()) out[path] = rect;
    // Both variants add to the same live table; a path found in both gives the same live element.
    if (engine::GameObject* live = gameObject().FindChild(path))
      if (auto* rect = live->GetComponent<engine::ui::RectTransform>()) mContentsDic[path] = rect;
  });
}

void UIOrientation::Awake() {
  if (engine::GameObject* p = gameObject().FindChild("PORTRAIT")) Collect(*p, mPortraitDic);
  if (engine::GameObject* l = gameObject().FindChild("LANDSCAPE")) Collect(*l, mLandscapeDic);
}

void UIOrientation::OnEnable() {
  const engine::Renderer* r = services().renderer;
  // Without a renderer landscape is taken; a square screen counts as portrait.
  const bool wide = !r || r->Width() > r->Height();
  Apply(wide ? Orientation::LANDSCAPE : Orientation::PORTRAIT);
}

void UIOrientation::Apply(Orientation target) {
  const RectTable& variant = target == Orientation::LANDSCAPE ? mLandscapeDic : mPortraitDic;
  for (const auto& [path, from] : variant) {
    auto live = mContentsDic.find(path);
    // An element present only in the variant is skipped.
    if (!from || live == mContentsDic.end() || !live->second) continue;
    engine::ui::RectTransform& to = *live->second;
    to.anchorMin = from->anchorMin;
    to.anchorMax = from->anchorMax;
    to.pivot = from->pivot;
    to.anchoredPosition = from->anchoredPosition;
    to.sizeDelta = from->sizeDelta;
    to.transform().SetLocalScale(from->transform().LocalScale());
    to.transform().SetLocalRotation(from->transform().LocalRotation());
  }
  // Set before the callback, so a listener reads the new orientation.
  orientation = target;
  if (onApplied) onApplied();
}

}  // namespace QB
