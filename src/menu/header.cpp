/*
 * Shows the profile's balances and offers in the lobby's top bar and runs the offers behind its
 * buttons. Awake wires the buttons and starts a routine that waits for the profile; only then does
 * that routine draw the bar and, if a vehicle discount is running, start its countdown. The top-up
 * and gift handlers open a form and pass it a callback that changes the profile and then calls
 * Refresh, so the labels follow the profile and keep no amounts of their own. Callbacks hold a Ref
 * to the header and test it, because a form may finish after the header is gone.
 */
#include "menu/header.h"

#include <spdlog/spdlog.h>

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/fields.h"
#include "menu/game_ui.h"
#include "rules/db_tool_rules.h"
#include "rules/payment.h"
#include "rules/services.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

// Headers already waiting to be destroyed are passed over, so a caller does not write to one that
// is on its way out.
Header* Header::Instance(engine::Scene& scene) {
  for (Header* h : scene.FindObjectsOfType<Header>(true))
    if (!h->IsDestroyPending()) return h;
  return nullptr;
}

void Header::Refresh(engine::Scene& scene) {
  if (Header* h = Instance(scene)) h->Refresh();
}

void Header::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "btn_ad_gold", ctx, btn_ad_gold);
  LinkField(f, "btn_diamond_gold", ctx, btn_diamond_gold);
  LinkField(f, "btn_danqi_gold", ctx, btn_danqi_gold);
  LinkField(f, "txt_gold", ctx, txt_gold);
  LinkField(f, "txt_diamond", ctx, txt_diamond);
  LinkField(f, "txt_nitrogen", ctx, txt_nitrogen);
  LinkField(f, "btn_task", ctx, btn_task);
  LinkField(f, "btn_achv", ctx, btn_achv);
  LinkField(f, "btn_setting", ctx, btn_setting);
  LinkField(f, "btn_signIn", ctx, btn_signIn);
  LinkField(f, "btn_goldDiscount", ctx, btn_goldDiscount);
  LinkField(f, "btn_adDiscount", ctx, btn_adDiscount);
  LinkField(f, "task_gang", ctx, task_gang);
  LinkField(f, "achieve_gang", ctx, achieve_gang);
  LinkField(f, "txt_adDiscountTime", ctx, txt_adDiscountTime);
}

// Listeners are added once here and take the header as an argument through a tested Ref. A button
// the scene does not link is skipped, so a layout may leave some out.
void Header::Awake() {
  engine::Ref<Header> self(this);
  auto bind = [self](engine::ui::Button* b, auto fn) {
    if (b)
      b->onClick.AddListener([self, fn] {
        if (self) fn(*self);
      });
  };
  // Builds a click handler that opens the named form with no action and no arguments; the name is
  // captured as a pointer, which is fine for the string literals passed below.
  auto form = [](const char* name) {
    return [name](Header& h) { rules::svc::ShowForm(game::RequireContext(h.services()), name, nullptr, {}); };
  };
  bind(btn_ad_gold.Get(), [](Header& h) { h.BuyGold(); });
  bind(btn_diamond_gold.Get(), [](Header& h) { h.BuyDiamond(); });
  bind(btn_danqi_gold.Get(), [](Header& h) { h.BuyNitrogen(); });
  bind(btn_setting.Get(), form("SettingPanel"));
  bind(btn_achv.Get(), form("AchievePanel"));
  bind(btn_task.Get(), form("TaskPanel"));
  bind(btn_signIn.Get(), form("SignInPanel"));
  bind(btn_goldDiscount.Get(), [](Header& h) { h.OnGoldDiscount(); });
  bind(btn_adDiscount.Get(), [](Header& h) { h.OnAdDiscount(); });
  // Hidden until DiscountCountdown finds time left on a discount.
  if (btn_adDiscount) btn_adDiscount->gameObject().SetActive(false);
  // The profile may not be loaded yet, so the first Refresh is left to this routine.
  StartRoutine(WaitForProfile());
}

engine::Routine Header::WaitForProfile() {
  co_await engine::WaitUntil([this] { return game::RequireContext(services()).gameData.playerData.has_value(); });
  if (DBTool::IsAdDiscountActive(game::RequireContext(services()))) StartRoutine(DiscountCountdown());
  Refresh();
}

// A negative rest counts as zero, and the fraction of a second is cut: 125999 ms gives 125 s and
// "2:05". Minutes are not carried into hours, so 3600000 ms reads "60:00".
std::string Header::DiscountText(std::int64_t millisLeft) {
  const std::int64_t seconds = millisLeft > 0 ? millisLeft / 1000 : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return buf;
}

// Asks DBTool for the remaining time on each frame instead of counting down itself, so the label
// cannot drift from the stored discount.
engine::Routine Header::DiscountCountdown() {
  for (;;) {
    const std::int64_t left = DBTool::AdDiscountMillisLeft(game::RequireContext(services()));
    // Set before the exit test, so the pass that finds no time left also hides the button.
    if (btn_adDiscount) btn_adDiscount->gameObject().SetActive(left > 0);
    if (left <= 0) co_return;
    if (txt_adDiscountTime) txt_adDiscountTime->text = DiscountText(left);
    co_await engine::NextFrame();
  }
}

// Can be called at any time: without a profile it leaves the bar as it is, and parts that are not
// linked are skipped.
void Header::Refresh() {
  game::GameContext& game = game::RequireContext(services());
  const PlayerData* p = rules::svc::Profile(game);
  if (!p) return;
  if (txt_gold) txt_gold->text = game::FormatN0(services(), p->goldcoin);
  if (txt_diamond) txt_diamond->text = game::FormatN0(services(), p->diamond);
  if (txt_nitrogen) txt_nitrogen->text = game::FormatN0(services(), p->nitrogen);
  if (task_gang) task_gang->SetActive(DBTool::HasCompletedTask(game));
  if (achieve_gang) achieve_gang->SetActive(DBTool::HasAchieveRedPoint(game));
  if (btn_goldDiscount) {
    // With kGoldGifts at 5, the button shows for counts 0 to 4 and disappears once the fifth gift
    // is taken.
    const bool show = p->GoldDiscountTimes < kGoldGifts;
    btn_goldDiscount->gameObject().SetActive(show);
    if (show) StartGiftAnimation();
  }
  // Refresh only ever hides this button; showing it is the countdown's job.
  if (btn_adDiscount && !DBTool::IsAdDiscountActive(game)) btn_adDiscount->gameObject().SetActive(false);
}

// Refresh calls this each time the gift is on offer, but the tweens loop without end, so the flag
// lets them start once per header. Without it every Refresh would stack another set on the same
// button.
void Header::StartGiftAnimation() {
  if (gift_animating_ || !btn_goldDiscount || !services().tweens) return;
  gift_animating_ = true;
  engine::GameObject& o = btn_goldDiscount->gameObject();
  engine::TweenScheduler& tw = *services().tweens;
  // Scale 1 and rotation 0 are the pose both loops start from.
  o.transform().SetLocalScale(1);
  o.transform().SetLocalRotation(0);
  tw.Scale(o, 1.3f, 1).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetRealTime();
  // Turns of 5, 10 and 5 with durations 1, 2 and 1 keep an even speed, and the last step ends at
  // 0, where the next loop begins, so the swing repeats without a jump.
  tw.Sequence()
      .Append(tw.Rotate(o, 5, 1).SetEase(engine::Ease::Linear))
      .Append(tw.Rotate(o, -5, 2).SetEase(engine::Ease::Linear))
      .Append(tw.Rotate(o, 0, 1).SetEase(engine::Ease::Linear))
      .SetLoops(-1)
      .SetRealTime()
      .SetTarget(&o);
}

// The coins are added when the form runs its action, not when it opens; the two log events mark
// these two moments.
void Header::BuyGold() {
  game::GameContext& game = game::RequireContext(services());
  engine::Ref<Header> self(this);
  rules::svc::ShowForm(game, "AdPanel2",
                       [self, &game] {
                         // The profile is fetched again when the action runs, and the credit does
                         // not depend on the header still being there; only the redraw does.
                         if (PlayerData* p = rules::svc::Profile(game)) p->goldcoin += rules::kCoinTopUp;
                         if (self) self->Refresh();
                         rules::svc::Analytics(game).LogEvent("main_open_CIONS_success");
                       },
                       {rules::svc::L(game, "video文本1"), std::string("sp1")});
  rules::svc::Analytics(game).LogEvent("main_open_CIONS");
}

// Works like BuyGold, with gems as the balance that grows.
void Header::BuyDiamond() {
  game::GameContext& game = game::RequireContext(services());
  engine::Ref<Header> self(this);
  rules::svc::ShowForm(game, "AdPanel2",
                       [self, &game] {
                         if (PlayerData* p = rules::svc::Profile(game)) p->diamond += rules::kGemTopUp;
                         if (self) self->Refresh();
                         rules::svc::Analytics(game).LogEvent("main_open_GEMS_success");
                       },
                       {rules::svc::L(game, "video文本2"), std::string("sp2")});
  rules::svc::Analytics(game).LogEvent("main_open_GEMS");
}

// Here the credit is made by GetNitrogen on the header itself, so the callback has nothing else to
// do.
void Header::BuyNitrogen() {
  game::GameContext& game = game::RequireContext(services());
  engine::Ref<Header> self(this);
  rules::svc::ShowForm(game, "AdPanel3",
                       [self] {
                         if (self) self->GetNitrogen();
                       },
                       {rules::svc::L(game, "买氮气"), 2, 10, std::string("sp3")});
  rules::svc::Analytics(game).LogEvent("main_open_NITROGEN");
}

// Adds one boost per call, then redraws so that the label shows the new count.
void Header::GetNitrogen() {
  if (PlayerData* p = rules::svc::Profile(game::RequireContext(services()))) p->nitrogen += 1;
  Refresh();
}

// The number of gifts left goes into the form's text when it opens: after 3 gifts it says 2. The
// count itself moves only in the callback, so closing the form without the action costs nothing.
void Header::OnGoldDiscount() {
  game::GameContext& game = game::RequireContext(services());
  const PlayerData* p = rules::svc::Profile(game);
  if (!p || p->GoldDiscountTimes >= kGoldGifts) return;
  engine::Ref<Header> self(this);
  const std::string left =
      localization::FormatText(rules::svc::L(game, "剩余"), {std::to_string(kGoldGifts - p->GoldDiscountTimes)});
  rules::svc::ShowForm(game, "AdPanel4",
                       [self, &game] {
                         PlayerData* pd = rules::svc::Profile(game);
                         // Tested again because the count may have changed between opening the
                         // form and this action.
                         if (!pd || pd->GoldDiscountTimes >= kGoldGifts) return;  // the last gift is taken once
                         pd->goldcoin += kGoldGift;
                         pd->GoldDiscountTimes += 1;
                         // Saved after both changes, so the coins and the used-up gift are stored
                         // together.
                         rules::svc::Save(game);
                         if (self) self->Refresh();
                         rules::svc::Analytics(game).LogEvent("main_open_GIFT_success");
                       },
                       {std::to_string(kGoldGift), left, std::string("sp12")});
  rules::svc::Analytics(game).LogEvent("main_open_GIFT");
}

void Header::OnAdDiscount() {
  game::GameContext& game = game::RequireContext(services());
  const PlayerData* p = rules::svc::Profile(game);
  // An item id of 0 means that no vehicle is discounted.
  if (!p || p->AdDiscountItemId == 0) return;
  const int id = p->AdDiscountItemId;
  engine::Ref<Header> self(this);
  // The id is captured by value, so the callback refreshes the vehicle that was bought even if the
  // profile's offer has changed by then.
  DBTool::BuyCar(game, id, [self, id] {
    if (!self) return;
    if (GameUI* ui = GameUI::Instance(*self->GetScene())) ui->Refresh(id, -1);
  });
}

}  // namespace menu
