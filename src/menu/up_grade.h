#pragma once
// The garage's part-upgrade list: the four parts of the chosen vehicle, each with its level,
// its level pips, the price of the next level, and buttons to buy it or to switch between the
// levels already bought.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "tables/vehicle_tables.h"

namespace menu {

class MySlider;

class UpGrade_Item : public engine::ComponentT<UpGrade_Item> {
 public:
  engine::Ref<engine::ui::Image> icon, img_price;
  engine::Ref<engine::ui::Text> level, price, txt_name;
  engine::Ref<engine::ui::Button> btn_up, btn_unlock, btn_down, btn_self, btn_Ad;
  std::string sp_enable, sp_disable;  // price backgrounds: affordable / not
  engine::Ref<MySlider> progress;
  int InfoId = 0;  // the parts row shown (1-based id), 0 none
  int currLevel = 0;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;

  void SetData(const tables::tmpl_partsEntity& info);
  void Refresh();
  void Next();
  void Last();
  void ShowUpdatePanel();
  void UpGrade(bool showAd = true);
  void OnAd();
};

class UpGrade : public engine::ComponentT<UpGrade> {
 public:
  std::vector<engine::Ref<UpGrade_Item>> items;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnEnable() override { Refresh(); }
  void Refresh();
};

}  // namespace menu
