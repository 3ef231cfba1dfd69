#pragma once
// The garage's map list: one snapping page per map row, owned maps first, each with the best
// distance and the next distance flag. A locked map's button offers its purchase, an owned
// one's goes to the vehicle tab.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/garage_list.h"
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

class MapPanel : public engine::ComponentT<MapPanel, GarageList> {
 public:
  std::vector<engine::Ref<MapItem>> items;
  std::vector<int> maps;                      // 0-based map indexes in page order
  engine::Ref<engine::ui::Button> btn_paste;  // races a ghost code from the clipboard (ghost_paste.h)

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Start() override;

  // Re-sort and refill every page; `unclock` (1-based id, -1 none) scrolls to that map.
  void Refresh(int unclock);
  // The map on page `index`; -1 answers today's challenge map.
  int GetMapId(int index) const;
  // The page the list opens on: from the stored page, down to the first owned map.
  static int StartPage(game::GameContext& ctx, const std::vector<int>& maps, int storedPage);
  // When the chosen map is locked, back to the last page whose map is owned.
  void MoveToSelected();

 protected:
  void OnPageSelected(int page) override;
};

}  // namespace menu
