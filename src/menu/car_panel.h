#pragma once
// The garage's vehicle list: one snapping page per vehicle row, owned vehicles first. Choosing a
// page chooses the vehicle; a locked vehicle's button offers its purchase, an owned one's goes
// to the upgrade tab.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/garage_list.h"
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

class CarPanel : public engine::ComponentT<CarPanel, GarageList> {
 public:
  std::vector<engine::Ref<CarItem>> items;
  std::vector<int> cars;  // 0-based vehicle indexes in page order

  void Start() override;

  // Re-sort and refill every page; `unclock` (1-based id, -1 none) scrolls to that vehicle.
  void Refresh(int unclock);
  int GetCarId(int index) const;
  // When the chosen vehicle is locked, back to the last page whose vehicle is owned.
  void MoveToSelected();

 protected:
  void OnPageSelected(int page) override;
};

}  // namespace menu
