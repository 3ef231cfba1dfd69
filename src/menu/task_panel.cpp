/*
 * Draws the daily task cards from the player's profile and starts the claim of a finished one.
 * TaskPanel numbers the cards and refreshes them when it is shown; each card reads the task id and
 * state of its slot, and the state picks its look: 0 is running, 1 is ready to claim and 2 is
 * claimed. After a claim the card and the header are redrawn from the profile.
 */
#include "menu/task_panel.h"

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_json.h"
#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/header.h"
#include "menu/item_picture.h"
#include "menu/lobby_art.h"
#include "profile/game_data.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

#include <cmath>

namespace menu {

namespace {
// The reward text keeps its x and shifts 75 units in y while the task is ready to claim.
constexpr engine::Vec2 kRewardRunning{30, -175};
constexpr engine::Vec2 kRewardDone{30, -100};

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

void TaskItem::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "txt_title", ctx, txt_title);
  LinkField(f, "txt_percent", ctx, txt_percent);
  LinkField(f, "txt_jiangli", ctx, txt_jiangli);
  LinkField(f, "img_icon", ctx, img_icon);
  LinkField(f, "bg", ctx, bg);
  LinkField(f, "a_icon", ctx, a_icon);
  LinkField(f, "img_v", ctx, img_v);
  LinkField(f, "progress", ctx, progress);
  LinkField(f, "btn_get", ctx, btn_get);
  LinkField(f, "btn_got", ctx, btn_got);
  engine::ui::ReadField(f, "over_sp", over_sp);
  // A missing or non-integer value keeps the current index; TaskPanel::OnShow overwrites it for
  // the cards in its list.
  if (auto it = f.find("index"); it != f.end() && it->is_number_integer()) index = it->get<int>();
}

void TaskItem::Awake() {
  if (!bg) bg = gameObject().GetComponent<engine::ui::Image>();  // the card's own picture by default
  // Refresh puts this picture back for a running task, so it must be saved before Refresh has
  // swapped in over_sp.
  if (bg) normal_bg_ = bg->spriteRef;
}

void TaskItem::Refresh() {
  game::GameContext& game = game::RequireContext(services());
  const profile::PlayerData* p = rules::svc::Profile(game);
  // Without a profile, or with an index outside 0 to 2, the card keeps its last look; the range
  // check also guards the slot lookups below.
  if (!p || index < 0 || index > 2) return;
  const auto slot = static_cast<std::size_t>(index);
  const tables::tmpl_taskEntity* task = DBTool::get_db_tasks(game.tables).GetEntity(p->dailytask.ids[slot]);
  if (!task) {
    gameObject().SetActive(false);  // no task drawn for the slot (a table with fewer rows)
    return;
  }
  gameObject().SetActive(true);
  const int state = p->dailytask.state[slot];
  ShowKey(txt_title.Get(), task->name);
  const float bar = DBTool::TaskProgress(game, *task);
  if (progress) progress->SetValue(bar, false);
  // Rounded, not cut off: a bar of 0.667 reads 67%, where a plain cast would give 66%.
  if (txt_percent) txt_percent->text = std::to_string(static_cast<int>(std::lround(bar * 100.0f))) + "%";
  if (txt_jiangli) txt_jiangli->text = game::FormatN0(services(), task->award);
  if (img_icon) img_icon->SetSprite(LobbyPicture(services(), "ui/task/icons/" + std::to_string(task->resourcesID)));
  // The task's award type is one below the icon's numbering, so a_type 0 asks for reward type 1.
  if (a_icon) ShowRewardIcon(services(), game, *a_icon, task->a_type + 1, 0);
  Show(img_icon.Get(), state == 0);
  Show(progress.Get(), state == 0);
  Show(txt_title.Get(), state == 0);
  Show(btn_get.Get(), state == 1);
  Show(btn_got.Get(), false);
  Show(img_v.Get(), state != 0);
  Show(txt_jiangli.Get(), state != 2);
  if (txt_jiangli)
    if (auto* rt = txt_jiangli->gameObject().GetComponent<engine::ui::RectTransform>())
      rt->anchoredPosition = state == 1 ? kRewardDone : kRewardRunning;
  if (bg) {
    bg->sprite = nullptr;
    // Without an over_sp a finished card keeps its normal background.
    bg->spriteRef = state != 0 && !over_sp.empty() ? over_sp : normal_bg_;
  }
  if (btn_get) {
    // Refresh runs many times on the same card. Without this, listeners would pile up and one
    // click would start several claims.
    btn_get->onClick.RemoveAllListeners();
    if (state == 1) {
      engine::Ref<TaskItem> self(this);
      btn_get->onClick.AddListener([self] {
        if (self) self->OnGet();
      });
    }
  }
}

void TaskItem::OnGet() {
  game::GameContext& game = game::RequireContext(services());
  // The claim's callback may come after the card is gone, so it checks a Ref instead of using a
  // bare this.
  engine::Ref<TaskItem> self(this);
  rules::ClaimTask(game, index, [self] {
    if (!self) return;
    self->Refresh();
    if (engine::Scene* scene = self->GetScene()) Header::Refresh(*scene);
  });
}

void TaskPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  if (formName.empty()) formName = "TaskPanel";
  LinkField(f, "tasks", ctx, tasks);
}

void TaskPanel::OnShow(const QB::FormArgs&) {
  game::GameContext& game = game::RequireContext(services());
  rules::svc::Analytics(game).LogEvent("main_open_Daily");
  // HideForm makes the matching call when the panel closes.
  if (game.switchBanner) game.switchBanner();
  for (std::size_t i = 0; i < tasks.size(); ++i)
    if (TaskItem* item = tasks[i].Get()) {
      // Set before Refresh, which reads the slot from it. A card at position 3 or beyond would
      // fail the range check there and stay undrawn.
      item->index = static_cast<int>(i);
      item->Refresh();
    }
}

void TaskPanel::HideForm() {
  // The claim buttons are dead once the panel is hidden; Refresh in the next OnShow adds the
  // listener again where the task is ready.
  for (const engine::Ref<TaskItem>& item : tasks)
    if (item && item->btn_get) item->btn_get->onClick.RemoveAllListeners();
  game::GameContext* game = game::ContextOf(services());
  if (game && game->switchBanner) game->switchBanner();
  PopUpForm::HideForm();
}

}  // namespace menu
