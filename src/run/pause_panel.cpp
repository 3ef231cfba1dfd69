/*
 * Runs the pause panel as a two-state switch around four callbacks supplied by its owner. OnInit
 * stores the callbacks and wires the buttons, and must come before OnOpen for the owner to hear of
 * the opening. Resume and stop each leave the open state, notify the owner and play the closing
 * animation, while restart only notifies. The open_ flag makes repeated calls harmless.
 */
#include "run/pause_panel.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "profile/game_data.h"

namespace run {

void PausePanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  // Each key is paired with the address of its Ref so one loop can link all five buttons. A
  // missing key passes a null value to Link.
  for (auto [key, ref] :
       {std::pair{"btn_Resume", &btn_Resume}, std::pair{"btn_Restart", &btn_Restart}, std::pair{"btn_Stop", &btn_Stop},
        std::pair{"btn_close", &btn_close}, std::pair{"btn_mask", &btn_mask}})
    ctx.Link(f.value(key, nlohmann::json()), *ref);
  ctx.Link(f.value("mask", nlohmann::json()), mask);
  ctx.Link(f.value("canvasGroup", nlohmann::json()), canvasGroup);
}

std::vector<RunPanel::Field> PausePanel::Fields() const {
  return {{"btn_Resume", btn_Resume.Get()}, {"btn_Restart", btn_Restart.Get()}, {"btn_Stop", btn_Stop.Get()},
          {"btn_close", btn_close.Get()},   {"btn_mask", btn_mask.Get()},       {"mask", mask.Get()}};
}

void PausePanel::OnInit(std::function<void()> open, std::function<void()> resume, std::function<void()> restart,
                        std::function<void()> stop) {
  openCallback = std::move(open);
  resumeCallback = std::move(resume);
  restartCallback = std::move(restart);
  stopCallback = std::move(stop);
  // OnInit may be called again to replace the callbacks. The listeners call methods that read the
  // current callbacks, so they are added once; adding them twice would handle each press twice.
  if (wired_) return;
  wired_ = true;
  // The buttons are the panel's own children: they go with it, so `this` outlives their listeners.
  if (btn_Resume) btn_Resume->onClick.AddListener([this] { OnResume(); });
  if (btn_close) btn_close->onClick.AddListener([this] { OnResume(); });
  if (btn_Restart) btn_Restart->onClick.AddListener([this] { OnRestart(); });
  if (btn_Stop) btn_Stop->onClick.AddListener([this] { OnStop(); });
}

void PausePanel::OnOpen() {
  if (open_) return;
  open_ = true;
  const game::GameContext* ctx = game::ContextOf(services());
  // Restart is hidden in a challenge. It is set on every opening, so it returns for a normal run,
  // and it is shown when there is no game context.
  if (btn_Restart) btn_Restart->gameObject().SetActive(!(ctx && ctx->gameData.IsChallenge));
  if (openCallback) openCallback();
  PlayOpen(*this, mask.Get(), canvasGroup.Get());
}

void PausePanel::OnResume() {
  if (!open_) return;
  // Cleared before the callback, so a second press during the closing animation, or a call back
  // into the panel, does nothing.
  open_ = false;
  if (resumeCallback) resumeCallback();
  PlayClose(*this, mask.Get(), canvasGroup.Get());
}

// open_ stays true here, so resume and stop still work afterwards and restart can be asked for
// again.
void PausePanel::OnRestart() {
  // The run asks for confirmation; the panel stays open behind the notice.
  if (open_ && restartCallback) restartCallback();
}

void PausePanel::OnStop() {
  if (!open_) return;
  open_ = false;
  if (stopCallback) stopCallback();
  PlayClose(*this, mask.Get(), canvasGroup.Get());
}

}  // namespace run
