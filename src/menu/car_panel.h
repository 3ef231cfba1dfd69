#pragma once
// The garage's vehicle list: one snapping page per vehicle row, owned vehicles first. Choosing a
// page chooses the vehicle; a locked vehicle's button offers its purchase, an owned one's goes
// to the upgrade tab.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_script.h"
#include "tables/vehicle_tables.h"

namespace menu {

class CarPanel;

class CarItem : public engine::ComponentT<CarItem> {
 public:
  engine::Ref<engine::ui::Text> txt_name, txt_price;
  engine::Ref<engine::ui::Image> img_car, icon;
  engine::Ref<engine::GameObject> obj_lock, obj_price, obj_unlocked;
  engine::Ref<engine::ui::Button> btn_unlock;
  int carId = 0;  // 1-based table id shown

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Set(const tables::tmpl_carEntity& entity, CarPanel& panel);
};

// Scripts reach the page on show: its fields (btn_unlock, txt_price, ...) and the arrows.
class CarPanel : public engine::ComponentT<CarPanel>, public engine::ui::ScriptPanel {
 public:
  engine::Ref<engine::ui::PageList> scroll;
  engine::Ref<engine::ui::Button> btn_pre, btn_next;  // the arrows
  std::vector<engine::Ref<CarItem>> items;
  std::function<void(int)> NextPanel;  // switch to a tab (bound by GameUI)
  std::function<void()> SetMiniIcon;   // redraw the chosen vehicle's picture (bound by GameUI)
  std::vector<int> cars;               // 0-based vehicle indexes in page order

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Re-sort and refill every page; `unclock` (1-based id, -1 none) scrolls to that vehicle.
  void Refresh(int unclock);
  int GetCarId(int index) const;
  // When the chosen vehicle is locked, back to the last page whose vehicle is owned.
  void MoveToSelected();
  void MovePre();
  void MoveNext();

  bool OpenDone() const override;
  engine::GameObject* FieldObject(std::string_view field) const override;

 private:
  void OnPageSelected(int page);
  int frames_ = 0;  // the page is centred again once the list has been laid out
};

}  // namespace menu
