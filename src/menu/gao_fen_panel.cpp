/*
 * Fills the two high-score boards, one row per map and one row per vehicle of a chosen map. On
 * opening, a panel counts the rows of its table, has MakeItems clone the template that often, and
 * calls Set on each clone with its position. Tapping a map row opens "GaoFenPanel2" with the row's
 * map index as parameter 0, which that panel reads back before filling its rows. Map and vehicle
 * indexes are 0-based here, and one is added only for the table lookups.
 */
#include "menu/gao_fen_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/item_picture.h"
#include "menu/lobby_art.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

void GaoFenItem::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "img", ctx, img);
  LinkField(f, "txt_map_name", ctx, txt_map_name);
  LinkField(f, "btn", ctx, btn);
}

void GaoFenItem::Set(int mapIndex) {
  game::GameContext& game = game::RequireContext(services());
  mapid = mapIndex;
  if (img) ShowMapPicture(services(), game, *img, mapIndex);
  // Entities are looked up by index plus one, so index 0 asks for entity 1. When there is none,
  // the name text keeps what it had.
  if (const tables::tmpl_mapEntity* map = DBTool::get_db_maps(game.tables).GetEntity(mapIndex + 1))
    ShowKey(txt_map_name.Get(), map->name);
  // Without a linked button, one on the row's own object is used; with neither, the row is filled
  // but cannot be tapped.
  engine::ui::Button* b = btn ? btn.Get() : gameObject().GetComponent<engine::ui::Button>();
  if (!b) return;
  // Calling Set again on the same row must not stack listeners, or one tap would open the form
  // several times.
  b->onClick.RemoveAllListeners();
  engine::Ref<GaoFenItem> self(this);
  b->onClick.AddListener([self] {
    // The map index is read from the row at the tap, so it is the one from the latest Set.
    if (self) rules::svc::ShowForm(game::RequireContext(self->services()), "GaoFenPanel2", {}, {self->mapid});
  });
}

void GaoFenItem2::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "img", ctx, img);
  LinkField(f, "txt_car_name", ctx, txt_car_name);
  LinkField(f, "txt_dis", ctx, txt_dis);
}

void GaoFenItem2::Set(int mapIndex, int carIndex) {
  game::GameContext& game = game::RequireContext(services());
  if (img) ShowCarPicture(services(), game, *img, carIndex);
  if (const tables::tmpl_carEntity* car = DBTool::get_db_cars(game.tables).GetEntity(carIndex + 1))
    ShowKey(txt_car_name.Get(), car->name);
  if (txt_dis) txt_dis->text = game::FormatN0(services(), DBTool::GetDis(game, mapIndex, carIndex)) + "m";
}

void GaoFenBoard::ReadBoard(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  LinkField(f, "obj_item", ctx, obj_item);
  LinkField(f, "content", ctx, content);
}

void GaoFenBoard::MakeItems(int count) {
  for (const engine::Ref<engine::GameObject>& item : items_)
    if (item) {
      item->SetActive(false);  // out of the list at once, destroyed at the frame's end
      Destroy(*item);
    }
  items_.clear();
  if (!obj_item) return;
  obj_item->SetActive(false);
  // With no content object linked, the copies become siblings of the template.
  engine::GameObject* parent = content ? content.Get() : obj_item->Parent();
  for (int i = 0; i < count; ++i) {
    engine::GameObject& copy = Instantiate(*obj_item, parent);
    // The template was hidden just above, so each copy has to be switched on itself.
    copy.SetActive(true);
    items_.emplace_back(&copy);
  }
}

void GaoFenPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadBoard(f, ctx);
  if (formName.empty()) formName = "GaoFenPanel";
}

void GaoFenPanel::OnShow(const QB::FormArgs&) {
  const int maps = static_cast<int>(DBTool::get_db_maps(game::RequireContext(services()).tables).Table.size());
  MakeItems(maps);
  // Loops over the items really made: without a template MakeItems leaves the list empty, whatever
  // the table's size.
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    if (auto* item = items_[static_cast<std::size_t>(i)]->GetComponent<GaoFenItem>()) item->Set(i);
}

void GaoFenPanel2::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadBoard(f, ctx);
  if (formName.empty()) formName = "GaoFenPanel2";
}

void GaoFenPanel2::OnShow(const QB::FormArgs& p) {
  // Must be read before the rows are filled, because each row's distance is looked up for this
  // map.
  mapid = QB::FormArgInt(p, 0);
  const int cars = static_cast<int>(DBTool::get_db_cars(game::RequireContext(services()).tables).Table.size());
  MakeItems(cars);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    if (auto* item = items_[static_cast<std::size_t>(i)]->GetComponent<GaoFenItem2>()) item->Set(mapid, i);
}

}  // namespace menu
