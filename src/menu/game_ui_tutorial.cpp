// The first-launch tutorial as the lobby shows it: pointers on the upgrade tab, on a part's
// upgrade button, on the confirmation's pay button and on Play, and the step changes of the lobby.
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/game_context.h"
#include "menu/ani_handle.h"
#include "menu/car_panel.h"
#include "menu/game_ui.h"
#include "menu/header.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

engine::Tween GameUI::ShowTutorCircle(engine::ui::Image& img, int count) {
  return AniHandle::ShowTutorCircle(img, count);
}

void GameUI::TutorPointer(engine::ui::Image* img) {
  if (img) pointer_tweens_.push_back(ShowTutorCircle(*img, -1));
}

// The tweens are killed before the images are hidden, since TutorPointer starts them with count -1
// and they would not end by themselves.
void GameUI::SetTutorOff() {
  for (engine::Tween& t : pointer_tweens_) t.Kill();
  pointer_tweens_.clear();
  for (engine::ui::Image* img : {img_tutorTune.Get(), img_tutorUpG.Get(), img_tutorUpG2.Get(), img_tutorPlay.Get()})
    if (img) img->gameObject().SetActive(false);
}

// `step` is a reference into the game data, so each assignment moves the tutorial on at once. Step
// 8 becomes 9, 6 becomes 7 and 13 becomes 0, while 20 shows its pointer and stays 20.
void GameUI::LobbyTutorialStep() {
  game::GameContext& game = Game();
  int& step = game.gameData.isFirstGame;
  DataDotController& analytics = rules::svc::Analytics(game);
  if (step == 20 || step == 8) {
    TutorPointer(img_tutorTune.Get());
    if (step == 20) analytics.LogEvent("first_game_tiaozhengshow");
    if (step == 8) {
      step = 9;
      analytics.LogEvent("first_game_poqianghua");
    }
  } else if (step == 6) {
    step = 7;
    rules::svc::ShowForm(game, "SignInPanel", nullptr, {});
  } else if (step == 13) {
    // Cleared before the purchase is requested, so another lobby start cannot enter this branch
    // and request the vehicle again.
    step = 0;
    analytics.LogEvent("first_game_jiesuochejiemian");
    engine::Ref<GameUI> self(this);
    // BuyCar and the list refresh take the index plus one, analytics the plain 0-based index.
    DBTool::BuyCar(game, rules::kOfferCarIndex + 1, [self] {
      if (!self) return;
      rules::svc::Analytics(self->Game()).UnlockCar(rules::kOfferCarIndex);
      if (self->carPanel) self->carPanel->Refresh(rules::kOfferCarIndex + 1);
      Header::Refresh(*self->GetScene());
    });
  } else {
    // Any other step, 0 included, removes the pointer images from the scene. Their tweens go
    // first, because they animate those images.
    SetTutorOff();
    for (engine::ui::Image* img : {img_tutorTune.Get(), img_tutorUpG.Get(), img_tutorUpG2.Get(), img_tutorPlay.Get()})
      if (img) GetScene()->Destroy(img->gameObject());
  }
}

void GameUI::OnPartUpgradeAsked(engine::Scene& scene) {
  GameUI* ui = Instance(scene);
  if (!ui) return;
  int& step = ui->Game().gameData.isFirstGame;
  if (step != 3 && step != 10) return;
  ui->SetTutorOff();
  if (engine::ui::Image* img = ui->img_tutorUpG2.Get()) {
    // In front of everything, the confirmation included.
    img->gameObject().SetParent(&ui->gameObject(), true);
    img->gameObject().SetAsLastSibling();
    ui->TutorPointer(img);
  }
  // The step advances even when the pointer image is gone: 3 becomes 4 and 10 becomes 11.
  step = step == 3 ? 4 : 11;
}

// Moves 4 to 5 or 11 to 12. A close reported after the payment then matches neither 4 nor 11 in
// OnPartUpgradeClosed, so the Play pointer is not started twice.
void GameUI::OnPartUpgradePaid(engine::Scene& scene) {
  GameUI* ui = Instance(scene);
  if (!ui) return;
  int& step = ui->Game().gameData.isFirstGame;
  if (step == 4) {
    ui->SetTutorOff();
    rules::svc::Analytics(ui->Game()).LogEvent("first_game_yinqingsheng1");
    step = 5;
    ui->TutorPointer(ui->img_tutorPlay.Get());
  } else if (step == 11) {
    ui->SetTutorOff();
    step = 12;
  }
}

void GameUI::OnPartUpgradeClosed(engine::Scene& scene) {
  GameUI* ui = Instance(scene);
  if (!ui) return;
  int& step = ui->Game().gameData.isFirstGame;
  // Still 4 means the confirmation closed unpaid. The tutorial goes on to Play all the same, only
  // without the upgrade event.
  if (step == 4) {
    ui->SetTutorOff();
    step = 5;
    ui->TutorPointer(ui->img_tutorPlay.Get());
  } else if (step == 11) {
    step = 12;
  }
}

}  // namespace menu
