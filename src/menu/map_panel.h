#pragma once
// The garage's map list: one snapping page per map row, owned maps first, each with the best
// distance and the next distance flag. A locked map's button offers its purchase, an owned
// one's goes to the vehicle tab.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_script.h"
#include "tables/vehicle_tables.h"

namespace game {
class GameContext;
}

namespace menu {

class MapPanel;

class MapItem : public engine::ComponentT<MapItem> {
 public:
  engine::Ref<engine::ui::Text> txt_name, txt_price, txt_dis, flagRoadText;
  engine::Ref<engine::ui::Image> img_map, icon;
  engine::Ref<engine::GameObject> obj_lock, obj_dis, obj_price, obj_unlocked;
  engine::Ref<engine::ui::Button> btn_unlock;
  int mapId = 0;  // 1-based table id shown

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Set(const tables::tmpl_mapEntity& entity, MapPanel& panel);
};

// Scripts reach the page on show: its fields (btn_unlock, txt_price, ...) and the arrows.
class MapPanel : public engine::ComponentT<MapPanel>, public engine::ui::ScriptPanel {
 public:
  engine::Ref<engine::ui::PageList> scroll;
  engine::Ref<engine::ui::Button> btn_pre, btn_next;  // the arrows
  std::vector<engine::Ref<MapItem>> items;
  std::function<void(int)> NextPanel;
  std::function<void()> SetMiniIcon;
  std::vector<int> maps;  // 0-based map indexes in page order

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void Refresh(int unclock);
  // The map on page `index`; -1 answers today's challenge map.
  int GetMapId(int index) const;
  void MoveToSelected();
  void MovePre();
  void MoveNext();

  bool OpenDone() const override;
  engine::GameObject* FieldObject(std::string_view field) const override;

  // The page the list opens on: from the stored page, down to the first owned map.
  static int StartPage(game::GameContext& ctx, const std::vector<int>& maps, int storedPage);

 private:
  void OnPageSelected(int page);
  int frames_ = 0;  // the page is centred again once the list has been laid out
};

}  // namespace menu
