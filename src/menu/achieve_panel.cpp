/*
 * Builds the achievement list, lets reached achievements be claimed and plays the gem flight after
 * a reward. OnShow fills the first cards at once and leaves the others to a routine that adds one
 * per frame. A click on a reached card goes to Claim; when the rules report back, the card redraws
 * from its row and then calls `refresh`, which leads to the panel's AddGem. The claim callbacks
 * and gem tweens hold Refs, because a card, a gem or the panel may be destroyed before they run.
 */
#include "menu/achieve_panel.h"

#include <cmath>

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/header.h"
#include "menu/lobby_art.h"
#include "menu/ui_manager.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

using profile::PlayerData;

AchieveItem::AchieveItem(const AchieveItem& o)
    : engine::ComponentT<AchieveItem>(o),
      txt_title(o.txt_title),
      txt_des(o.txt_des),
      txt_percent(o.txt_percent),
      img_bg(o.img_bg),
      img_head(o.img_head),
      img_gift(o.img_gift),
      img_complete(o.img_complete),
      btn(o.btn),
      AchieveSlider(o.AchieveSlider) {}  // a copy starts without a wobble, a callback or a row

void AchieveItem::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "txt_title", ctx, txt_title);
  LinkField(f, "txt_des", ctx, txt_des);
  LinkField(f, "txt_percent", ctx, txt_percent);
  LinkField(f, "img_bg", ctx, img_bg);
  LinkField(f, "img_head", ctx, img_head);
  LinkField(f, "img_gift", ctx, img_gift);
  LinkField(f, "img_complete", ctx, img_complete);
  LinkField(f, "btn", ctx, btn);
  LinkField(f, "AchieveSlider", ctx, AchieveSlider);
}

void AchieveItem::Awake() {
  if (!img_bg) img_bg = gameObject().GetComponent<engine::ui::Image>();  // the card's own picture by default
}

// The wobble loops without end, so it has to be stopped here.
void AchieveItem::OnDestroy() { quence.Kill(); }

// Redraws the whole card and may run again on the same one, as after a claim. Old click listeners
// are dropped first, and only a reached, unclaimed card gets a new one.
void AchieveItem::Set(const tables::tmpl_achievementsEntity& row) {
  game::GameContext& game = game::RequireContext(services());
  // The row with id 7 uses slot 6 of the achievement state; Claim adds the 1 back to find the row.
  achieveIndex = row.id - 1;
  ShowKey(txt_title.Get(), row.name);
  ShowKey(txt_des.Get(), row.Target_text);
  if (img_head) img_head->SetSprite(LobbyPicture(services(), "ui/achieve/icons/" + std::to_string(row.resourcesID)));
  if (btn) btn->onClick.RemoveAllListeners();
  const PlayerData* p = rules::svc::Profile(game);
  const bool claimed = DBTool::IsAchieveCompleted(game, row);
  // A missing profile or a state list too short for this index counts as not reached.
  const bool reached = !claimed && p && static_cast<std::size_t>(achieveIndex) < p->achieveState.state.size() &&
                       p->achieveState.state[static_cast<std::size_t>(achieveIndex)] == 1;
  const float bar = claimed || reached ? 1.0f : DBTool::AchieveProgress(game, row);
  // Rounded to the nearest percent: 0.456 shows as 46%, and 0.996 already shows as 100% though the
  // card may not be reached.
  if (txt_percent) txt_percent->text = std::to_string(static_cast<int>(std::lround(bar * 100.0f))) + "%";
  if (AchieveSlider) AchieveSlider->SetValue(bar, false);
  if (img_complete) img_complete->gameObject().SetActive(claimed);
  if (img_gift) img_gift->gameObject().SetActive(reached);
  if (reached && btn) {
    engine::Ref<AchieveItem> self(this);
    btn->onClick.AddListener([self] {
      if (self) self->Claim();
    });
  }
  Wobble(reached);
}

void AchieveItem::Wobble(bool on) {
  if (!on || !img_gift || !services().tweens) {
    quence.Kill();
    // Stopping can leave the gift tilted in mid-swing, so it is set upright.
    if (img_gift) img_gift->gameObject().transform().SetLocalRotation(0);
    return;
  }
  if (quence.IsActive()) return;  // started once per card
  engine::TweenScheduler& tw = *services().tweens;
  engine::GameObject& gift = img_gift->gameObject();
  // The half swings of 15 degrees take 0.15 and the full ones of 30 degrees take 0.3, which keeps
  // the average speed equal. With the pause one round lasts 0.15 + 3 * 0.3 + 0.15 + 0.3 = 1.5.
  quence = tw.Sequence()
               .Append(tw.Rotate(gift, -15, 0.15))
               .Append(tw.Rotate(gift, 15, 0.3))
               .Append(tw.Rotate(gift, -15, 0.3))
               .Append(tw.Rotate(gift, 15, 0.3))
               .Append(tw.Rotate(gift, 0, 0.15))
               .AppendInterval(0.3)
               .SetLoops(-1)
               .SetRealTime()
               .SetTarget(&gift);
}

void AchieveItem::Claim() {
  game::GameContext& game = game::RequireContext(services());
  engine::Ref<AchieveItem> self(this);
  const int index = achieveIndex;
  // The callback takes `game` by reference, so the context must outlive the claim. The card is
  // redrawn before `refresh` runs, so it already shows the new state when the gems start.
  rules::ClaimAchievement(game, index, [self, &game, index](int code, int amount, bool byVideo) {
    if (!self) return;
    if (const tables::tmpl_achievementsEntity* row = DBTool::get_db_achieves(game.tables).GetEntity(index + 1))
      self->Set(*row);
    if (self->refresh) self->refresh(code, amount, byVideo);
  });
}

void AchievePanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  // The default applies only if ReadPattern left the name empty.
  if (formName.empty()) formName = "AchievePanel";
  LinkField(f, "obj_item", ctx, obj_item);
  LinkField(f, "content", ctx, content);
  LinkField(f, "btn_gaofen", ctx, btn_gaofen);
  LinkField(f, "txt_gold", ctx, txt_gold);
  LinkField(f, "txt_diamond", ctx, txt_diamond);
  LinkField(f, "obj_fly_gem", ctx, obj_fly_gem);
  LinkField(f, "fly_layer", ctx, fly_layer);
}

void AchievePanel::OnShow(const QB::FormArgs&) {
  game::GameContext& game = game::RequireContext(services());
  Listen(btn_gaofen.Get(), [this] { rules::svc::ShowForm(game::RequireContext(services()), "GaoFenPanel", {}, {}); });
  rules::svc::Analytics(game).LogEvent("main_open_milepost");
  if (const PlayerData* p = rules::svc::Profile(game)) {
    if (txt_gold) txt_gold->text = game::FormatN0(services(), p->goldcoin);
    if (txt_diamond) txt_diamond->text = game::FormatN0(services(), p->diamond);
  }
  if (game.switchBanner) game.switchBanner();
  // A fresh list every opening: what an earlier opening made goes, and its unfinished build with it.
  StopBuild();
  ClearItems();
  const auto& rows = DBTool::get_db_achieves(game.tables).Table;
  if (!obj_item) return;
  // The template doubles as the first card, so an empty table has to hide it.
  obj_item->gameObject().SetActive(!rows.empty());
  if (rows.empty()) return;
  BindItem(*obj_item);
  obj_item->Set(rows[0]);
  items_.emplace_back(obj_item.Get());
  // With 12 rows the template and four copies show rows 0 to 4 at once, and the routine adds rows
  // 5 to 11 over the next seven frames. Five rows or fewer start no routine.
  for (std::size_t i = 1; i < rows.size() && i < kCardsAtOnce; ++i) AddItem(rows[i]);
  if (rows.size() > kCardsAtOnce) build_ = StartRoutine(BuildRest(kCardsAtOnce));
}

// Copying a card does not copy `refresh`, so each new card must be bound here.
void AchievePanel::BindItem(AchieveItem& item) {
  engine::Ref<AchievePanel> self(this);
  item.refresh = [self](int type, int award, bool isAd) {
    if (self) self->AddGem(type, award, isAd);
  };
}

void AchievePanel::AddItem(const tables::tmpl_achievementsEntity& row) {
  if (!obj_item) return;
  // Without a content object the copies go beside the template.
  engine::GameObject* parent = content ? content.Get() : obj_item->gameObject().Parent();
  engine::GameObject& copy = Instantiate(obj_item->gameObject(), parent);
  copy.SetActive(true);
  auto* item = copy.GetComponent<AchieveItem>();
  if (!item) return;
  BindItem(*item);
  item->Set(row);
  items_.emplace_back(item);
}

engine::Routine AchievePanel::BuildRest(std::size_t from) {
  for (std::size_t i = from;; ++i) {
    co_await engine::NextFrame();
    // The table is fetched again after each wait, so no reference to it is held across frames, and
    // the bound is checked against its present size.
    const auto& rows = DBTool::get_db_achieves(game::RequireContext(services()).tables).Table;
    if (i >= rows.size()) break;
    AddItem(rows[i]);
  }
  // Makes Building() report false once the last card is in.
  build_ = {};
}

void AchievePanel::StopBuild() {
  if (build_) StopRoutine(build_);
  build_ = {};
}

void AchievePanel::ClearItems() {
  for (const engine::Ref<AchieveItem>& item : items_) {
    // The template is kept for the next opening; cards that are already gone are skipped.
    if (!item || item.Get() == obj_item.Get()) continue;
    item->gameObject().SetActive(false);  // gone from the list at once; destroyed at the frame's end
    Destroy(item->gameObject());
  }
  items_.clear();
}

// Expects the reward to be in the profile already. With 130 diamonds after an award of 30, the
// counter runs from 100 to 130.
void AchievePanel::AddGem(int /*rewardType*/, int award, bool /*isAd*/) {
  game::GameContext& game = game::RequireContext(services());
  const PlayerData* p = rules::svc::Profile(game);
  engine::TweenScheduler* tw = services().tweens;
  if (!p || !tw) return;
  const int now = p->diamond;
  if (txt_diamond) {
    engine::Ref<engine::ui::Text> counter(txt_diamond.Get());
    tw->KillTweensOf(&txt_diamond->gameObject());       // a claim during the last count takes over
    const tables::NumberText* numbers = &game.numbers;  // the context outlives the panel's tweens
    tw->Count(&txt_diamond->gameObject(), now - award, now, 1.0, [counter, numbers](int v) {
        if (counter) counter->text = numbers->FormatN0(v);
      }).SetRealTime();
  }
  auto* layer = fly_layer ? fly_layer->GetComponent<engine::ui::RectTransform>() : nullptr;
  auto* goal = txt_diamond ? txt_diamond->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  // The count has already started by now, so a missing template or layer costs only the flight.
  if (!obj_fly_gem || !layer || !goal) return;
  // The gems are children of the fly layer, so the counter's screen centre is converted into that
  // layer's coordinates.
  const engine::Vec2 to = layer->ToScreen().Inverse().Apply(goal->ScreenCenter());
  engine::Random* random = services().random;
  for (int i = 0; i < kFlyingGems; ++i) {
    engine::GameObject& gem = Instantiate(*obj_fly_gem, fly_layer.Get());
    gem.SetActive(true);
    auto* rt = gem.GetComponent<engine::ui::RectTransform>();
    if (!rt) continue;
    // Start points are scattered up to 100 each way on both axes; without a random source all the
    // gems start at zero.
    const engine::Vec2 from{random ? random->Range(-100.0f, 100.0f) : 0.0f,
                            random ? random->Range(-100.0f, 100.0f) : 0.0f};
    rt->anchoredPosition = from;
    engine::Ref<engine::GameObject> flying(&gem);
    engine::Ref<AchievePanel> self(this);
    // Runs t from 0 to 1 and blends the two points: from (-40, 20) to (360, 420), t = 0.5 gives
    // (160, 220). The small random delay keeps the gems from moving as one.
    tw->To<float>(
          &gem, [] { return 0.0f; },
          [flying, from, to](float t) {
            if (!flying) return;
            if (auto* r = flying->GetComponent<engine::ui::RectTransform>())
              r->anchoredPosition = from + (to - from) * t;
          },
          1.0f, 1.0)
        .SetDelay(random ? random->Range(0.0f, 0.1f) : 0.0f)
        .SetRealTime()
        .OnComplete([self, flying] {
          if (self && flying) self->Destroy(*flying);
        });
  }
}

void AchievePanel::HideForm() {
  StopBuild();  // a build left running would add cards to the next opening's list
  // No claim can start from a hidden panel; Set adds the listeners again at the next opening.
  for (const engine::Ref<AchieveItem>& item : items_)
    if (item && item->btn) item->btn->onClick.RemoveAllListeners();
  if (engine::Scene* scene = GetScene()) Header::Refresh(*scene);
  game::GameContext* game = game::ContextOf(services());
  if (game && game->switchBanner) game->switchBanner();
  PopUpForm::HideForm();
}

}  // namespace menu
