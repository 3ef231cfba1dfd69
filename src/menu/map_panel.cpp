/*
 * Fills the garage's map pages and turns page changes and button clicks into selections, purchases
 * and runs. Start sorts the maps, adds one page per map and picks the opening page; Refresh then
 * sorts again and has each MapItem redraw itself for the map now at its position. Page i shows
 * maps[i], so items and maps must keep the same order. Table ids start at 1, while the entries of
 * maps, the profile's mapID and the best distances count from 0.
 */
#include "menu/map_panel.h"

#include "engine/core/game_object.h"
#include "engine/storage/preferences.h"
#include "game/game_context.h"
#include "localization/localized_component.h"
#include "menu/fields.h"
#include "menu/game_ui.h"
#include "menu/garage_order.h"
#include "menu/ghost_paste.h"
#include "menu/header.h"
#include "menu/lobby_art.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

namespace {
constexpr const char* kMapPageKey = "MapPanel_start";
constexpr int kFlagStep = 200;  // a distance flag every 200 m
}  // namespace

void MapItem::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "txt_name", ctx, txt_name);
  LinkField(f, "txt_price", ctx, txt_price);
  LinkField(f, "txt_dis", ctx, txt_dis);
  LinkField(f, "flagRoadText", ctx, flagRoadText);
  LinkField(f, "img_map", ctx, img_map);
  LinkField(f, "icon", ctx, icon);
  LinkField(f, "obj_lock", ctx, obj_lock);
  LinkField(f, "obj_dis", ctx, obj_dis);
  LinkField(f, "obj_price", ctx, obj_price);
  LinkField(f, "obj_unlocked", ctx, obj_unlocked);
  LinkField(f, "btn_unlock", ctx, btn_unlock);
}

// Runs again on every Refresh, and the page may then show another map, so everything that depends
// on the map is set anew here.
void MapItem::Set(const tables::tmpl_mapEntity& entity, MapPanel& panel) {
  game::GameContext& game = game::RequireContext(services());
  mapId = entity.id;
  const PlayerData* p = rules::svc::Profile(game);
  const int index = entity.id - 1;
  // Without a profile, or for an id outside the distance array, the best distance is 0 instead of
  // a read out of range.
  const int best =
      p && index >= 0 && index < profile::kMaxMaps ? p->achieveData.map_dis[static_cast<std::size_t>(index)] : 0;
  if (flagRoadText) {
    // The next flag lies strictly beyond the best distance: 0 gives 200, 399 gives 400, and
    // exactly 400 gives 600.
    const long long flag = static_cast<long long>(best / kFlagStep) * kFlagStep + kFlagStep;
    // The localized label keeps its key and gets the number as an argument.
    if (auto* loc = flagRoadText->gameObject().GetComponent<localization::LocalizedComponent>())
      loc->SetKey(loc->Key(), {game::FormatN0(services(), flag)});
    else
      flagRoadText->text = game::FormatN0(services(), flag) + "m";
  }
  ShowKey(txt_name.Get(), entity.name);
  if (img_map) ShowPreview(services(), *img_map, "Atlas/Map", entity.id, "maps", entity.name);
  const bool unlocked = DBTool::IsMapUnLock(game, entity);
  if (obj_lock) obj_lock->SetActive(!unlocked);
  if (obj_dis) obj_dis->SetActive(unlocked);
  if (txt_dis) txt_dis->text = game::FormatN0(services(), best) + "m";
  const int watched = p ? GameData::GetListItem(p->ad_map_coin, index) : 0;
  // The price is filled in for owned maps too, but its box shows only while the map is both priced
  // and locked.
  const bool priced = ShowUnlockPrice(services(), entity.unlock, watched, icon.Get(), txt_price.Get());
  if (obj_price) obj_price->SetActive(priced && !unlocked);
  if (obj_unlocked) obj_unlocked->SetActive(unlocked);
  if (!btn_unlock) return;
  // Without this each Refresh would add one more listener, and a single click would act several
  // times, also for maps shown earlier.
  btn_unlock->onClick.RemoveAllListeners();
  engine::Ref<MapPanel> list(&panel);
  const int id = entity.id;
  btn_unlock->onClick.AddListener([this, list, id] {
    game::GameContext& ctx = game::RequireContext(services());
    if (GameUI* ui = GameUI::Instance(*GetScene()); ui && ui->IsLoading()) return;
    // Ownership is tested at the click, not when the page was filled. This overload takes the
    // 0-based index, while BuyMap takes the table id.
    if (!DBTool::IsMapUnLock(ctx, id - 1)) {
      DBTool::BuyMap(ctx, id, [this, list, id] {
        game::GameContext& c = game::RequireContext(services());
        // A purchase can move the map to another page, so the list is sorted again and scrolled to
        // it.
        if (list) list->Refresh(id);
        Header::Refresh(*GetScene());
        rules::svc::Analytics(c).Sdk().LogEvent("Unclock_map_" + std::to_string(id - 1));
      });
    } else if (list && list->NextPanel) {
      list->NextPanel(GameUI::kCar);
    }
  });
}

// With 5 maps a stored page of 7 becomes 4, and if only pages 0 to 2 are owned the walk ends on 2.
// Page 0 is accepted without an ownership test, which ends the walk even if nothing is owned.
int MapPanel::StartPage(game::GameContext& ctx, const std::vector<int>& maps, int storedPage) {
  int page = std::max(0, storedPage);
  if (page >= static_cast<int>(maps.size())) page = static_cast<int>(maps.size()) - 1;
  while (page > 0 && !DBTool::IsMapUnLock(ctx, maps[static_cast<std::size_t>(page)])) --page;
  // An empty list makes the page -1 above; it is raised to 0 here.
  return std::max(0, page);
}

void MapPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  GarageList::Read(f, ctx);
  LinkField(f, "btn_paste", ctx, btn_paste);
}

void MapPanel::Awake() {
  GarageList::Awake();
  engine::Ref<MapPanel> self(this);
  if (btn_paste)
    btn_paste->onClick.AddListener([self] {
      if (self && self->GetScene()) PasteGhost(*self->GetScene());
    });
}

// Pages must exist before one can be opened, and they are filled before the list is enabled at the
// end.
void MapPanel::Start() {
  game::GameContext& game = game::RequireContext(services());
  maps = SortMaps(game);
  if (scroll) {
    for (std::size_t i = 0; i < maps.size(); ++i) {
      engine::GameObject* page = scroll->AddPage();
      // A page without a MapItem adds no entry to items.
      if (auto* item = page ? page->GetComponent<MapItem>() : nullptr) items.emplace_back(item);
    }
    const int stored = services().preferences ? services().preferences->GetInt(kMapPageKey, 0) : 0;
    scroll->GoToPage(StartPage(game, maps, stored), true);
  }
  Refresh(-1);
  if (scroll) scroll->SetListEnabled(true);
}

// The number of pages stays as Start made it; only their contents change with the new order.
void MapPanel::Refresh(int unclock) {
  game::GameContext& game = game::RequireContext(services());
  maps = SortMaps(game);
  const auto& rows = DBTool::get_db_maps(game.tables).Table;
  // Bounded by both lists, since items stays empty when there is no scroll.
  for (std::size_t i = 0; i < items.size() && i < maps.size(); ++i)
    if (MapItem* item = items[i].Get()) item->Set(rows[static_cast<std::size_t>(maps[i])], *this);
  // The id is turned into an index: map id 3 is looked up as entry 2.
  if (unclock != -1) ScrollTo(maps, unclock - 1);
}

// Without a profile, asking for the challenge map gives index 0.
int MapPanel::GetMapId(int index) const {
  if (index == -1) {
    game::GameContext& game = game::RequireContext(services());
    const PlayerData* p = rules::svc::Profile(game);
    return p ? p->dailytask.jl_map_id : 0;
  }
  return EntryAt(maps, index);
}

// A locked map becomes the profile's selection while it is being viewed, but only an owned one is
// remembered as the opening page. MoveToSelected deals with a locked selection.
void MapPanel::OnPageSelected(int page) {
  game::GameContext& game = game::RequireContext(services());
  PlayerData* p = rules::svc::Profile(game);
  const int map = GetMapId(page);
  if (!p || map < 0) return;
  p->mapID = map;
  if (SetMiniIcon) SetMiniIcon();
  // What is stored is the page, not the map; the order can change later, which is why StartPage
  // tests ownership again.
  if (DBTool::IsMapUnLock(game, map) && services().preferences) services().preferences->SetInt(kMapPageKey, page);
}

void MapPanel::MoveToSelected() {
  const profile::PlayerData* p = rules::svc::Profile(game::RequireContext(services()));
  // IsMapUnLock is overloaded, so the lambda picks the version that takes an index.
  if (p)
    MoveToLastOwned(maps, p->mapID, [](game::GameContext& ctx, int index) { return DBTool::IsMapUnLock(ctx, index); });
}

}  // namespace menu
