/*
 * Fills the calendar's day cards from a page of sign-in slots and claims today's reward as the
 * form closes. OnShow asks the rules for as many slots as there are cards and hands them out by
 * position; SetData copies the slot, finds its table row and then draws. HideForm asks the rules
 * again whether today is signed in, starts the claim if not, and then lets the base class hide the
 * form.
 */
#include "menu/sign_in_panel.h"

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/item_picture.h"
#include "menu/lobby_art.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

namespace {
// A null object is skipped, so a template may leave out marks, backgrounds or effects.
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// The lobby's lists, header and badges after a claim (a vehicle or map day unlocks one).
void RefreshLobby(game::GameContext& game) { rules::svc::RefreshLobby(game, -1, -1); }
}  // namespace

void SignInItem::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "IndexText", ctx, IndexText);
  LinkField(f, "RewardText", ctx, RewardText);
  LinkField(f, "SmallRewardIcon", ctx, SmallRewardIcon);
  LinkField(f, "BigRewardIcon", ctx, BigRewardIcon);
  LinkField(f, "GetMark", ctx, GetMark);
  LinkField(f, "TodayMark", ctx, TodayMark);
  LinkField(f, "bgBlue", ctx, bgBlue);
  LinkField(f, "bgGray", ctx, bgGray);
  LinkField(f, "bgRed", ctx, bgRed);
  LinkField(f, "bgYellow", ctx, bgYellow);
  LinkField(f, "vfxRed", ctx, vfxRed);
  LinkField(f, "vfxYellow", ctx, vfxYellow);
}

void SignInItem::SetData(int index, const rules::SignInSlot& slot) {
  game::GameContext& game = game::RequireContext(services());
  Index = index;
  SignInDay = slot.day;
  IsToday = slot.today;
  get = slot.claimed;
  first = slot.reward.first;
  useBase = slot.reward.useBase;
  rewardType = slot.reward.rewardType;
  rewardNum = slot.reward.rewardNum;
  const auto& table = DBTool::get_db_sign_in(game.tables);
  // Row ids start at 1 while days start at 0. With first set, day 9 reads row 10; otherwise the
  // day wraps, so with a LoopDay of 7 it would read row 9 % 7 + 1 = 3.
  const tables::tmpl_sign_inEntity* row = table.GetEntity(first ? SignInDay + 1 : SignInDay % LoopDay + 1);
  // A missing row gives a default entity, so the card does not keep the row of an earlier SetData.
  info = row ? *row : tables::tmpl_sign_inEntity{};
  ShowKey(IndexText.Get(), "Day " + std::to_string(index + 1));
  ShowVisuals();
}

void SignInItem::ShowVisuals() {
  // Types 1 to 3 use the small icon with an amount, higher types use the big picture without one,
  // and 0 or less hides both.
  const bool small = rewardType > 0 && rewardType < 4;
  if (RewardText) {
    RewardText->gameObject().SetActive(small);
    RewardText->text = "x" + game::FormatN0(services(), rewardNum);
  }
  if (SmallRewardIcon) {
    SmallRewardIcon->gameObject().SetActive(small);
    if (small) {
      ShowRewardIcon(services(), game::RequireContext(services()), *SmallRewardIcon, rewardType, rewardNum);
      SmallRewardIcon->SetNativeSize();
    }
  }
  if (BigRewardIcon) {
    BigRewardIcon->gameObject().SetActive(rewardType > 3);
    if (rewardType > 3)
      ShowRewardIcon(services(), game::RequireContext(services()), *BigRewardIcon, rewardType, rewardNum);
  }
  // The highlight of the special first-pass rewards; the ordinary days are blue until claimed.
  const bool special = info.first_type != 0 && rewardType == info.first_type;
  // One background shows at a time. A claimed ordinary day is gray; a special reward is red for an
  // amount of 2, yellow for 14 and blue for other amounts, and it keeps that color once claimed.
  const bool gray = get && !special;
  const bool red = !gray && special && rewardNum == 2;
  const bool yellow = !gray && special && rewardNum == 14;
  Show(bgGray.Get(), gray);
  Show(bgRed.Get(), red);
  Show(bgYellow.Get(), yellow);
  Show(bgBlue.Get(), !gray && !red && !yellow);
  // The effects follow the row id, not the amount as the backgrounds do, and they stop once the
  // day is claimed.
  Show(vfxRed.Get(), special && info.id == 2 && !get);
  Show(vfxYellow.Get(), special && info.id == 7 && !get);
  Show(TodayMark.Get(), !get && IsToday);
  Show(GetMark.Get(), get);
}

void SignInPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  // The default fills in only a name still empty after ReadPattern, so it has to come second.
  if (formName.empty()) formName = "SignInPanel";
  LinkField(f, "SignInItemList", ctx, SignInItemList);
  LinkField(f, "obj_claimed", ctx, obj_claimed);
}

void SignInPanel::OnShow(const QB::FormArgs&) {
  game::GameContext& game = game::RequireContext(services());
  rules::svc::Analytics(game).LogEvent("main_open_daygift");
  IsSignIn = DBTool::TodaySignIn(game);
  CheckDay = DBTool::SignInCheckDay(game);
  Show(obj_claimed.Get(), IsSignIn);
  const std::vector<rules::SignInSlot> page = DBTool::SignInPage(game, static_cast<int>(SignInItemList.size()));
  // Stops at the shorter of the two lists; an empty link is skipped without shifting the days of
  // the cards after it.
  for (std::size_t i = 0; i < SignInItemList.size() && i < page.size(); ++i)
    if (SignInItem* item = SignInItemList[i].Get()) item->SetData(static_cast<int>(i), page[i]);
}

void SignInPanel::HideForm() {
  // Without a game context the claim is skipped, but the form still hides.
  if (game::GameContext* game = game::ContextOf(services()); game && !DBTool::TodaySignIn(*game)) {
    // Today's reward is claimed as the calendar closes, however it is closed.
    rules::ClaimSignInOnClose(*game, [game] { RefreshLobby(*game); });
    // Read back from the rules instead of being set to true, so the flag reflects what the claim
    // has done so far.
    IsSignIn = DBTool::TodaySignIn(*game);
  }
  PopUpForm::HideForm();
}

}  // namespace menu
