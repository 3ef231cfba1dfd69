/*
 * Makes a fresh notice for each Show call and destroys it in Close. Create puts the copy under the
 * canvas, then the Show overloads fill in whichever texts the template has; the one with a title
 * builds on the one without. All three buttons lead to Close.
 */
#include "menu/tips_panel.h"

#include "game/game_context.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "localization/localized_manager.h"
#include "menu/canvas_panel.h"

namespace menu {

void TipsPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  // A key missing from the data leaves its Ref as it was, so the code below tests each text and
  // button before use.
  if (f.contains("txt_title")) ctx.Link(f["txt_title"], txt_title);
  if (f.contains("txt_des")) ctx.Link(f["txt_des"], txt_des);
  if (f.contains("btn_ok")) ctx.Link(f["btn_ok"], btn_ok);
  if (f.contains("btn_close")) ctx.Link(f["btn_close"], btn_close);
  if (f.contains("btn_mask")) ctx.Link(f["btn_mask"], btn_mask);
}

void TipsPanel::Awake() {
  for (auto* b : {btn_ok.Get(), btn_close.Get(), btn_mask.Get()}) {
    if (b) b->onClick.AddListener([this] { Close(); });
  }
}

TipsPanel* TipsPanel::Create(engine::Scene& scene) { return ShowUnderCanvas<TipsPanel>(scene, kPath); }

TipsPanel* TipsPanel::Show(engine::Scene& scene, const std::string& des) {
  game::GameContext* game = game::ContextOf(scene.services());
  if (game && game->switchBanner) game->switchBanner();
  TipsPanel* p = Create(scene);
  if (p && p->txt_des) p->txt_des->text = localization::Text(game, des);
  return p;
}

TipsPanel* TipsPanel::Show(engine::Scene& scene, const std::string& des, std::function<void()> callback) {
  TipsPanel* p = Create(scene);
  // When no panel can be made the callback is dropped without being called.
  if (!p) return nullptr;
  if (p->txt_des) p->txt_des->text = des;
  // An empty std::function is not added, since calling one throws.
  if (p->btn_ok && callback) p->btn_ok->onClick.AddListener(std::move(callback));
  return p;
}

TipsPanel* TipsPanel::Show(engine::Scene& scene, const std::string& title, const std::string& des,
                           std::function<void()> callback) {
  TipsPanel* p = Show(scene, des, std::move(callback));
  if (p && p->txt_title) p->txt_title->text = title;
  return p;
}

void TipsPanel::Close() {
  if (closed_) return;  // OK and the mask in one frame close it once
  closed_ = true;
  // Fetched before Destroy, since services() is reached through this component; afterwards only
  // the local pointer is used.
  game::GameContext* game = game::ContextOf(services());
  if (engine::Scene* scene = GetScene()) scene->Destroy(gameObject());
  if (game && game->switchBanner) game->switchBanner();
}

}  // namespace menu
