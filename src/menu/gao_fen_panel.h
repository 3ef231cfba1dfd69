#pragma once
// The high scores: a board of the maps, and behind each map the best distance of every vehicle
// on it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/pop_up_form.h"

namespace menu {

class GaoFenItem : public engine::ComponentT<GaoFenItem> {
 public:
  engine::Ref<engine::ui::Image> img;
  engine::Ref<engine::ui::Text> txt_map_name;
  engine::Ref<engine::ui::Button> btn;
  int mapid = 0;  // 0-based map index

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Set(int mapIndex);
};

class GaoFenItem2 : public engine::ComponentT<GaoFenItem2> {
 public:
  engine::Ref<engine::ui::Image> img;
  engine::Ref<engine::ui::Text> txt_car_name, txt_dis;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Set(int mapIndex, int carIndex);
};

// What the two boards share: a hidden item template copied once per row at every opening.
class GaoFenBoard : public PopUpForm {
 public:
  engine::Ref<engine::GameObject> obj_item, content;

  GaoFenBoard() {
    m_CurrentUIType = {UIFormPositionType::Normal, UIFormShowType::Normal};
    fullScreen = true;
  }
  void ReadBoard(const nlohmann::json& fields, engine::LoadContext& ctx);
  // The items of this opening, in table order.
  const std::vector<engine::Ref<engine::GameObject>>& Items() const { return items_; }

 protected:
  // Drops the previous opening's items and makes `count` fresh copies of the template.
  void MakeItems(int count);

  std::vector<engine::Ref<engine::GameObject>> items_;
};

class GaoFenPanel : public engine::ComponentT<GaoFenPanel, GaoFenBoard> {
 public:
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;
};

class GaoFenPanel2 : public engine::ComponentT<GaoFenPanel2, GaoFenBoard> {
 public:
  int mapid = 0;  // the map whose board is shown (parameter 0)

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;
};

}  // namespace menu
