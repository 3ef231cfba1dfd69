/*
 * Shows the profile's daily task and keeps a countdown to midnight running while the panel is
 * open. OnShow draws the task, hooks up the button and starts the routine; when midnight passes
 * the routine has new tasks drawn and calls Refresh; HideForm stops it. The panel holds no copy of
 * the task, so Refresh has to run after the profile's task changes.
 */
#include "menu/challenge_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "localization/localized_component.h"
#include "menu/countdown_text.h"
#include "menu/fields.h"
#include "menu/game_ui.h"
#include "menu/item_picture.h"
#include "menu/lobby_art.h"
#include "rules/challenge.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

using profile::PlayerData;

namespace {
// A label's localized format filled with one value (or the key itself without a localizer).
void ShowFormat(engine::ui::Text* label, const std::string& key, const std::string& value) {
  if (!label) return;
  if (auto* loc = label->gameObject().GetComponent<localization::LocalizedComponent>()) {
    loc->SetKey(key, {value});
  } else {
    label->text = key + " " + value;
  }
}
}  // namespace

void ChallengePanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  if (formName.empty()) formName = "ChallengePanel";
  LinkField(f, "img_map", ctx, img_map);
  LinkField(f, "img_icon", ctx, img_icon);
  LinkField(f, "TicketIcon", ctx, TicketIcon);
  LinkField(f, "img_gou", ctx, img_gou);
  LinkField(f, "txt_title", ctx, txt_title);
  LinkField(f, "txt_dis", ctx, txt_dis);
  LinkField(f, "txt_award", ctx, txt_award);
  LinkField(f, "TicketText", ctx, TicketText);
  LinkField(f, "txt_time", ctx, txt_time);
  LinkField(f, "btn_start", ctx, btn_start);
}

void ChallengePanel::OnShow(const QB::FormArgs&) {
  Refresh();
  Listen(btn_start.Get(), [this] { Play(); });
  // A second OnShow without a HideForm in between would otherwise leave two countdowns running.
  if (countdown_) StopRoutine(countdown_);
  countdown_ = StartRoutine(Countdown());
  game::GameContext& game = game::RequireContext(services());
  if (game.switchBanner) game.switchBanner();
}

void ChallengePanel::Refresh() {
  game::GameContext& game = game::RequireContext(services());
  const PlayerData* p = rules::svc::Profile(game);
  if (!p) return;
  const profile::DailyTask& day = p->dailytask;
  if (img_map) ShowMapPicture(services(), game, *img_map, day.jl_map_id);
  if (txt_dis) txt_dis->text = game::FormatN0(services(), day.jl_dis) + "m";
  if (txt_award) txt_award->text = game::FormatN0(services(), day.jl_num);
  // The task counts maps from 0, the table from 1: a jl_map_id of 2 is table id 3.
  if (const tables::tmpl_mapEntity* map = DBTool::get_db_maps(game.tables).GetEntity(day.jl_map_id + 1))
    ShowKey(txt_title.Get(), map->name);
  if (img_icon) {
    ShowRewardIcon(services(), game, *img_icon, day.jl_type + 1, 0);
    img_icon->SetNativeSize();
  }
  // Once jl_times reaches the free limit this is 0 or less: the label changes to the gem price and
  // the icon below appears.
  const int freeLeft = rules::kFreeChallengeStarts - day.jl_times;
  if (freeLeft > 0)
    ShowFormat(TicketText.Get(), "免费试用n次", std::to_string(freeLeft));
  else
    ShowFormat(TicketText.Get(), "挑战消耗", std::to_string(rules::kChallengeGemPrice));
  if (TicketIcon) TicketIcon->gameObject().SetActive(freeLeft <= 0);
  if (img_gou) img_gou->gameObject().SetActive(day.jl_state == 2);
}

engine::Routine ChallengePanel::Countdown() {
  game::GameContext& game = game::RequireContext(services());
  std::int64_t end = NextMidnightMillis(game.clock);
  for (;;) {
    if (game.clock.NowMillis() >= end) {
      // Midnight passed with the panel open: today's tasks and challenge are drawn anew.
      DBTool::RandomDailyTask(game);
      Refresh();
      // The next midnight must be taken here, or the test above would hold again on the next frame
      // and draw new tasks each time.
      end = NextMidnightMillis(game.clock);
    }
    // The division drops the part of a second: 90,500 ms left are passed on as 90 s.
    if (txt_time) txt_time->text = ClockText((end - game.clock.NowMillis()) / 1000);
    co_await engine::NextFrame();
  }
}

// Without a scene or a GameUI the press has no effect.
void ChallengePanel::Play() {
  if (engine::Scene* scene = GetScene())
    if (GameUI* ui = GameUI::Instance(*scene)) ui->PlayGame(true);
}

void ChallengePanel::HideForm() {
  if (countdown_) StopRoutine(countdown_);
  // Cleared so that the next OnShow doesn't try to stop a routine that has already ended.
  countdown_ = {};
  // Closing tolerates a missing context, where OnShow requires one.
  game::GameContext* game = game::ContextOf(services());
  if (game && game->switchBanner) game->switchBanner();
  PopUpForm::HideForm();
}

}  // namespace menu
