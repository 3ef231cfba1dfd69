/*
 * Passes the rules' requests for forms, tips and reward popups to the scene that is active at the
 * moment of the call. The scene is looked up on each call and never stored, so a scene change
 * leaves no stale pointer here. When nothing can be shown, a form is dropped, a tip goes to the
 * log and a reward is still paid.
 */
#include "menu/menu_services.h"

#include <spdlog/spdlog.h>

#include "engine/core/scene_manager.h"
#include "menu/get_panel.h"
#include "menu/tips_panel.h"
#include "menu/ui_manager.h"

namespace menu {

void MenuServices::ShowForm(const std::string& formName, QB::FormAction action, const QB::FormArgs& parameters) {
  engine::Scene* scene = scenes_.ActiveScene();
  if (!scene) return;
  UIManager* manager = UIManager::GetInstance(*scene);
  // The form has to be in the cache before it is shown; if it cannot be loaded, its action is
  // dropped without being run.
  if (!manager->LoadAllFormToCache(formName)) {
    spdlog::warn("form {} is not available here; nothing opened", formName);
    return;
  }
  manager->ShowForm(formName, std::move(action), parameters);
}

void MenuServices::CloseForm(const std::string& formName) {
  if (engine::Scene* scene = scenes_.ActiveScene()) UIManager::GetInstance(*scene)->CloseForm(formName);
}

void MenuServices::ShowTip(const std::string& text) {
  engine::Scene* scene = scenes_.ActiveScene();
  if (!scene || !TipsPanel::Show(*scene, text)) spdlog::info("tip: {}", text);
}

void MenuServices::Show(int rewardCode, int num, rules::RewardCollect collect, const std::string& adPlace, int adFactor,
                        int baseFactor) {
  if (engine::Scene* scene = scenes_.ActiveScene()) {
    GetPanel::Show(*scene, rewardCode, num, std::move(collect), adPlace, adFactor, baseFactor);
    return;
  }
  spdlog::warn("no scene for the reward popup: reward type {} x{} paid at once", rewardCode, num);
  // The callback is moved only in the branch that returns, so it is still intact here. The amount
  // uses baseFactor and leaves adFactor out.
  if (collect) collect(rewardCode, GetPanel::Amount(rewardCode, num, baseFactor), false);
}

}  // namespace menu
