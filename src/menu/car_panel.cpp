/*
 * Fills the vehicle pages and reacts to their buttons and to paging. Start adds the pages; Refresh
 * then sorts the vehicles again and has the CarItems redraw themselves, which a purchase triggers
 * too. Choosing a page writes its vehicle to the profile even when it is locked, and
 * MoveToSelected later corrects that. Two numberings meet here: table ids start at 1, while the
 * entries of cars and the profile's carID start at 0.
 */
#include "menu/car_panel.h"

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "engine/storage/preferences.h"
#include "game/game_context.h"
#include "localization/localized_component.h"
#include "menu/fields.h"
#include "menu/game_ui.h"
#include "menu/garage_order.h"
#include "menu/header.h"
#include "menu/lobby_art.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

namespace {
constexpr const char* kCarPageKey = "CarPanel_start";

}  // namespace

void CarItem::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "txt_name", ctx, txt_name);
  LinkField(f, "txt_price", ctx, txt_price);
  LinkField(f, "img_car", ctx, img_car);
  LinkField(f, "icon", ctx, icon);
  LinkField(f, "obj_lock", ctx, obj_lock);
  LinkField(f, "obj_price", ctx, obj_price);
  LinkField(f, "obj_unlocked", ctx, obj_unlocked);
  LinkField(f, "btn_unlock", ctx, btn_unlock);
}

void CarItem::Set(const tables::tmpl_carEntity& entity, CarPanel& panel) {
  game::GameContext& game = game::RequireContext(services());
  carId = entity.id;
  ShowKey(txt_name.Get(), entity.name);
  if (img_car) ShowPreview(services(), *img_car, "Atlas/Car", entity.id, "vehicles", entity.name);
  const bool unlocked = DBTool::IsCarUnLock(game, entity);
  if (obj_lock) obj_lock->SetActive(!unlocked);
  const PlayerData* p = rules::svc::Profile(game);
  // Vehicle id 3 has its count at list index 2; without a profile the count is taken as 0.
  const int watched = p ? GameData::GetListItem(p->ad_car_coin, entity.id - 1) : 0;
  const bool priced = ShowUnlockPrice(services(), entity.unlock, watched, icon.Get(), txt_price.Get());
  if (obj_price) obj_price->SetActive(priced && !unlocked);
  if (obj_unlocked) obj_unlocked->SetActive(unlocked);
  if (!btn_unlock) return;
  // Set runs again on each Refresh; without this the listeners would pile up and one press would
  // act several times.
  btn_unlock->onClick.RemoveAllListeners();
  engine::Ref<CarPanel> list(&panel);
  const int id = entity.id;
  btn_unlock->onClick.AddListener([this, list, id] {
    game::GameContext& ctx = game::RequireContext(services());
    // Presses during loading are dropped before the click is reported to analytics.
    if (GameUI* ui = GameUI::Instance(*GetScene()); ui && ui->IsLoading()) return;
    rules::svc::Analytics(ctx).ClickCar(id - 1);
    // Ownership is asked again at the press, since it may have changed after the page was drawn.
    if (!DBTool::IsCarUnLock(ctx, id - 1)) {
      DBTool::BuyCar(ctx, id, [this, list, id] {
        game::GameContext& c = game::RequireContext(services());
        rules::svc::Analytics(c).UnlockCar(id - 1);
        if (list) list->Refresh(id);
        Header::Refresh(*GetScene());
      });
    } else if (list && list->NextPanel) {
      list->NextPanel(GameUI::kUpgrade);
    }
  });
}

void CarPanel::Start() {
  game::GameContext& game = game::RequireContext(services());
  cars = SortCars(game);
  if (scroll) {
    const int stored = services().preferences ? services().preferences->GetInt(kCarPageKey, 0) : 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
      engine::GameObject* page = scroll->AddPage();
      if (auto* item = page ? page->GetComponent<CarItem>() : nullptr) items.emplace_back(item);
      if (stored != 0 && static_cast<int>(i) + 1 == stored) scroll->GoToPage(stored, true);
    }
  }
  Refresh(-1);
  if (scroll) scroll->SetListEnabled(true);
}

void CarPanel::Refresh(int unclock) {
  game::GameContext& game = game::RequireContext(services());
  // A purchase can move a vehicle in among the owned ones, so a page may show a different vehicle
  // afterwards.
  cars = SortCars(game);
  const auto& rows = DBTool::get_db_cars(game.tables).Table;
  for (std::size_t i = 0; i < items.size() && i < cars.size(); ++i)
    if (CarItem* item = items[i].Get()) item->Set(rows[static_cast<std::size_t>(cars[i])], *this);
  // Buying id 5 looks for index 4 in the new order and scrolls to it.
  if (unclock != -1) ScrollTo(cars, unclock - 1);
}

int CarPanel::GetCarId(int index) const { return EntryAt(cars, index); }

void CarPanel::OnPageSelected(int page) {
  game::GameContext& game = game::RequireContext(services());
  PlayerData* p = rules::svc::Profile(game);
  const int car = GetCarId(page);
  // A negative entry means no vehicle belongs to the page; the profile is then left as it was.
  if (!p || car < 0) return;
  p->carID = car;
  if (SetMiniIcon) SetMiniIcon();
  // A locked vehicle's page is not stored, although the vehicle is by now the chosen one in the
  // profile.
  if (DBTool::IsCarUnLock(game, car) && services().preferences) services().preferences->SetInt(kCarPageKey, page);
}

void CarPanel::MoveToSelected() {
  const profile::PlayerData* p = rules::svc::Profile(game::RequireContext(services()));
  if (p)
    MoveToLastOwned(cars, p->carID, [](game::GameContext& ctx, int index) { return DBTool::IsCarUnLock(ctx, index); });
}

}  // namespace menu
