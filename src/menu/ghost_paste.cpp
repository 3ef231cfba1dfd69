/*
 * Turns the clipboard text into a replay record and starts a race against it. Decoding comes first
 * and admission second, because admission needs the decoded record; a refusal at either step logs
 * a line, shows a tip and returns before any state is written. Once both pass, the record goes to
 * the replay session, the profile's map and vehicle are overwritten with the record's, and GameUI
 * starts the scene it names.
 */
#include "menu/ghost_paste.h"

#include <spdlog/spdlog.h>

#include "engine/core/scene.h"
#include "engine/platform/clipboard.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/game_ui.h"
#include "profile/game_data.h"
#include "replay/ghost_admission.h"
#include "replay/ghost_code.h"
#include "replay/replay_session.h"
#include "rules/services.h"

namespace menu {

bool PasteGhost(engine::Scene& scene) {
  game::GameContext& ctx = game::RequireContext(scene.services());
  const engine::Clipboard* clipboard = scene.services().clipboard;
  // Without a clipboard service the decoder gets an empty text, so that case takes the same path
  // as pasted text.
  const replay::GhostCodeResult code = replay::DecodeGhostCode(clipboard ? clipboard->Text() : std::string());
  if (!code.record) {
    spdlog::info("ghost code refused: {}", code.message);
    rules::svc::Tip(ctx, localization::Text(&ctx, code.textKey));
    return false;
  }
  const replay::GhostAdmission admission = replay::AdmitGhost(ctx, *code.record);
  if (!admission.ok) {
    spdlog::info("ghost refused for map {} vehicle {}", code.record->map, code.record->car);
    rules::svc::Tip(ctx, localization::Text(&ctx, admission.textKey));
    return false;
  }
  GameUI* ui = GameUI::Instance(scene);
  profile::PlayerData* player = rules::svc::Profile(ctx);
  // Tested before the first write below, so that a missing service cannot leave a half-made
  // selection.
  if (!ctx.replay || !ui || !player) return false;
  ctx.replay->raceNext = code.record;
  player->mapID = code.record->map;
  player->carID = code.record->car;
  ctx.gameData.IsChallenge = false;
  spdlog::info("racing a pasted ghost: map {} vehicle {}, {} m", code.record->map, code.record->car,
               code.record->distance);
  ui->StartGame(code.record->scene);
  return true;
}

}  // namespace menu
