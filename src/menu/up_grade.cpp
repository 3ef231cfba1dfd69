/*
 * Shows the part cards of the current car and passes their buttons on to the upgrade rules.
 * UpGrade::Refresh works out which table rows belong to the car and gives each card its row. The
 * card keeps the row id in InfoId, which its redraws and button handlers start from. It compares
 * two zero-based levels from the profile, the highest one bought and the one fitted now; Next and
 * Last move only the fitted one.
 */
#include "menu/up_grade.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_json.h"
#include "game/game_context.h"
#include "localization/localized_component.h"
#include "menu/fields.h"
#include "menu/game_ui.h"
#include "menu/lobby_art.h"
#include "menu/my_slider.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

void UpGrade_Item::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "icon", ctx, icon);
  LinkField(f, "img_price", ctx, img_price);
  LinkField(f, "level", ctx, level);
  LinkField(f, "price", ctx, price);
  LinkField(f, "txt_name", ctx, txt_name);
  LinkField(f, "btn_up", ctx, btn_up);
  LinkField(f, "btn_unlock", ctx, btn_unlock);
  LinkField(f, "btn_down", ctx, btn_down);
  LinkField(f, "btn_self", ctx, btn_self);
  LinkField(f, "btn_Ad", ctx, btn_Ad);
  LinkField(f, "progress", ctx, progress);
  engine::ui::ReadField(f, "sp_enable", sp_enable);
  engine::ui::ReadField(f, "sp_disable", sp_disable);
}

void UpGrade_Item::Awake() {
  if (!btn_self) btn_self = gameObject().GetComponent<engine::ui::Button>();  // the card itself
  engine::Ref<UpGrade_Item> self(this);
  auto bind = [self](engine::ui::Button* b, void (UpGrade_Item::*fn)()) {
    if (b)
      b->onClick.AddListener([self, fn] {
        if (self) ((*self).*fn)();
      });
  };
  bind(btn_up.Get(), &UpGrade_Item::Next);
  bind(btn_down.Get(), &UpGrade_Item::Last);
  bind(btn_unlock.Get(), &UpGrade_Item::ShowUpdatePanel);
  bind(btn_self.Get(), &UpGrade_Item::ShowUpdatePanel);
  bind(btn_Ad.Get(), &UpGrade_Item::OnAd);
}

void UpGrade_Item::SetData(const tables::tmpl_partsEntity& info) {
  // The name and icon are set only when the card gets a different part; levels and price can
  // change for the same part, so Refresh runs either way.
  if (info.id != InfoId) {
    InfoId = info.id;
    ShowKey(txt_name.Get(), info.partsName);
    if (icon) icon->SetSprite(AtlasSprite(services(), "Atlas/Common", "upgrade" + std::to_string(info.resourceId)));
  }
  Refresh();
}

void UpGrade_Item::Refresh() {
  game::GameContext& game = game::RequireContext(services());
  const tables::tmpl_partsEntity* info = DBTool::get_db_parts(game.tables).GetEntity(InfoId);
  const PlayerData* p = rules::svc::Profile(game);
  if (!info || !p) return;
  const int n = DBTool::GetMaxPartLevel(*info);
  // Part ids start at 1 and the profile lists at 0, hence the minus one.
  const int b = GameData::GetListItem(p->unlockparts, InfoId - 1);
  currLevel = GameData::GetListItem(p->parts, InfoId - 1);
  const int cost = static_cast<int>(DBTool::GetNextLevelCost(game, *info, currLevel));
  // Judged by the bought level, not the fitted one: with n = 5, a bought level of 4 is the top
  // even while level 1 is fitted.
  const bool atTop = b + 1 >= n;
  if (price) price->text = atTop ? localization::Text(&game, "MAX") : game::FormatN0(services(), cost);
  if (img_price) {
    img_price->sprite = nullptr;
    // The disabled picture means the player has too few coins; at the top there is nothing to buy,
    // so the enabled one is used.
    img_price->spriteRef = cost > p->goldcoin && !atTop ? sp_disable : sp_enable;
  }
  // Shown counting from 1: a fitted level of 0 out of 5 reads 1/5.
  if (level) level->text = std::to_string(currLevel + 1) + "/" + std::to_string(n);
  if (btn_up) {
    // Up and unlock take turns. With n = 5 and level 2 bought, fitting level 1 shows up and
    // fitting level 2 shows unlock; with level 4 both bought and fitted, neither shows.
    btn_up->gameObject().SetActive(currLevel != b);
    btn_up->interactable = currLevel < b;
  }
  // Unlike up, this button stays visible and is only disabled at level 0.
  if (btn_down) btn_down->interactable = currLevel > 0;
  if (btn_unlock) btn_unlock->gameObject().SetActive(b + 1 < n && b == currLevel);
  // The bar gets the zero-based levels, without the plus one used in the text.
  if (progress) progress->Show(n, n, b, currLevel);
}

void UpGrade_Item::Next() {
  // Redraws only when the rule reports that the fitted level changed.
  if (DBTool::FitNextPartLevel(game::RequireContext(services()), InfoId - 1)) Refresh();
}

void UpGrade_Item::Last() {
  if (DBTool::FitLastPartLevel(game::RequireContext(services()), InfoId - 1)) Refresh();
}

void UpGrade_Item::ShowUpdatePanel() {
  game::GameContext& game = game::RequireContext(services());
  // Presses are ignored while the game UI is loading; with no GameUI in the scene the request goes
  // ahead.
  if (GameUI* ui = GameUI::Instance(*GetScene()); ui && ui->IsLoading()) return;
  // Read before the request, so it describes the part as it was when the button was pressed.
  const bool atTop = DBTool::IsPartMaxLevel(game, InfoId - 1);
  // The rule fits the bought level and opens the confirmation (or shows the max-level toast).
  DBTool::RequestPartUpgrade(game, InfoId);
  if (atTop) return;
  // The request may have moved the fitted level up to the bought one, so the card is redrawn
  // before the game UI is told.
  Refresh();
  GameUI::OnPartUpgradeAsked(*GetScene());
}

void UpGrade_Item::UpGrade(bool showAd) {
  game::GameContext& game = game::RequireContext(services());
  DBTool::UpgradePart(game, InfoId, showAd);
}

void UpGrade_Item::OnAd() {
  game::GameContext& game = game::RequireContext(services());
  DBTool::UpgradePartByVideo(game, InfoId);
}

void UpGrade::Read(const nlohmann::json& f, engine::LoadContext& ctx) { LinkField(f, "items", ctx, items); }

void UpGrade::Refresh() {
  game::GameContext* game = game::ContextOf(services());
  const PlayerData* p = game ? rules::svc::Profile(*game) : nullptr;
  // Without a context or a profile the cards stay as they are.
  if (!p) return;
  const auto& parts = DBTool::get_db_parts(game->tables);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    UpGrade_Item* item = items[static_cast<std::size_t>(i)].Get();
    // Each car owns four consecutive ids starting at 1: car 0 has 1 to 4 and car 2 has 9 to 12.
    // The list should hold no more than four cards, or the extra ones would show the next car's
    // parts.
    const tables::tmpl_partsEntity* row = parts.GetEntity(4 * p->carID + i + 1);
    if (!item) continue;
    // A card with no row is hidden and keeps its old InfoId; it comes back once a car has a part
    // for it.
    item->gameObject().SetActive(row != nullptr);
    if (row) item->SetData(*row);
  }
}

}  // namespace menu
