#pragma once
// Swaps a panel's layout between a portrait and a landscape variant. The variants are the
// children "PORTRAIT" and "LANDSCAPE"; every element below one of them stands for the live
// element with the same slash path below this object. When it becomes active it applies the
// landscape layout on a screen wider than tall, else the portrait one.
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/qb_enums.h"

namespace engine::ui {
class RectTransform;
}

namespace QB {

class UIOrientation : public engine::ComponentT<UIOrientation> {
 public:
  using RectTable = std::map<std::string, engine::Ref<engine::ui::RectTransform>>;
  RectTable mPortraitDic;
  RectTable mLandscapeDic;
  RectTable mContentsDic;
  Orientation orientation = Orientation::LANDSCAPE;
  std::function<void()> onApplied;

  UIOrientation() = default;
  UIOrientation(const UIOrientation& o) : ComponentT<UIOrientation>(o), orientation(o.orientation) {}

  void Awake() override;
  void OnEnable() override;
  void Apply(Orientation target);

 private:
  void Collect(engine::GameObject& variant, RectTable& out);
};

}  // namespace QB
