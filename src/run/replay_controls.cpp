/*
 * Keeps three flags, paused, fast and skipping, and lets Apply derive the time scale, the run's
 * pause flag and the labels from them. Buttons (wired in Start) and keys (polled in Update) end in
 * the same methods. A skip is one way: the toggles are ignored until Stop clears the flags, which
 * Update calls once the results are shown.
 */
#include "run/replay_controls.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "run/game_play.h"

namespace run {

// A field absent from the data reaches Link as JSON null. The references are tested before each
// use, so the bar also works with only some of its buttons.
void ReplayControls::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("btn_pause", nlohmann::json()), btn_pause);
  ctx.Link(f.value("btn_speed", nlohmann::json()), btn_speed);
  ctx.Link(f.value("btn_skip", nlohmann::json()), btn_skip);
  ctx.Link(f.value("txt_pause", nlohmann::json()), txt_pause);
  ctx.Link(f.value("txt_speed", nlohmann::json()), txt_speed);
}

void ReplayControls::Start() {
  engine::Ref<ReplayControls> self(this);
  auto on = [self](void (ReplayControls::*call)()) {
    return [self, call] {
      if (self) (self.Get()->*call)();
    };
  };
  if (btn_pause) btn_pause->onClick.AddListener(on(&ReplayControls::TogglePause));
  if (btn_speed) btn_speed->onClick.AddListener(on(&ReplayControls::ToggleSpeed));
  if (btn_skip) btn_skip->onClick.AddListener(on(&ReplayControls::Skip));
}

void ReplayControls::Update() {
  // A fast replay runs several frames in one shown frame; a key press is the shown frame's, once.
  if (const engine::Input* input = services().input; input && time().LogicFrameIndex() == 0) {
    if (input->GetKeyDown(SDL_SCANCODE_SPACE)) TogglePause();
    if (input->GetKeyDown(SDL_SCANCODE_2)) ToggleSpeed();
    if (input->GetKeyDown(SDL_SCANCODE_END)) Skip();
  }
  GamePlay* play = GamePlay::Instance(*this);
  if (play && play->resultsShown) Stop();
}

void ReplayControls::TogglePause() {
  if (skipping) return;
  paused = !paused;
  Apply();
}

void ReplayControls::ToggleSpeed() {
  if (skipping) return;
  fast = !fast;
  Apply();
}

void ReplayControls::Skip() {
  if (skipping) return;
  skipping = true;
  paused = false;
  engine::Time& t = GetScene()->time();
  // The cap has to be saved before it is raised. The early return above keeps a second skip from
  // saving the raised 5 seconds as the value to restore.
  savedMaxDelta_ = t.MaximumDeltaTime();
  t.SetMaximumDeltaTime(kSkipFrameSeconds);
  Apply();
}

void ReplayControls::Stop() {
  if (!skipping && !paused && !fast) return;
  paused = fast = skipping = false;
  if (savedMaxDelta_ > 0) GetScene()->time().SetMaximumDeltaTime(savedMaxDelta_);
  savedMaxDelta_ = -1;
  // The labels are written directly because Apply returns early once the results are shown, which
  // is when Update calls this.
  if (txt_pause) txt_pause->text = localization::Text(game::ContextOf(services()), "Pause");
  if (txt_speed) txt_speed->text = localization::Text(game::ContextOf(services()), "2x");
}

void ReplayControls::OnDestroy() {
  // The clock is the game's: leave it as it was found.
  if (savedMaxDelta_ > 0 && GetScene()) GetScene()->time().SetMaximumDeltaTime(savedMaxDelta_);
}

void ReplayControls::Apply() {
  GamePlay* play = GamePlay::Instance(*this);
  if (!play || play->resultsShown) return;
  // The order is the priority: a pause beats a skip, and a skip beats double speed. With fast and
  // skipping both set the scale is 300, not 2 or 600.
  const float scale = paused ? 0.0f : skipping ? kSkipScale : fast ? 2.0f : 1.0f;
  GetScene()->time().SetTimeScale(scale);
  play->isPause = paused;
  game::GameContext* ctx = game::ContextOf(services());
  if (txt_pause) txt_pause->text = localization::Text(ctx, paused ? "Play" : "Pause");
  // Each label names what the next press does, not the current state: at double speed it offers
  // "1x".
  if (txt_speed) txt_speed->text = localization::Text(ctx, fast ? "1x" : "2x");
}

}  // namespace run
