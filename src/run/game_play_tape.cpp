// The run controller's tape side: the seed and pedals a run is recorded with, the recorded run it
// plays back instead of being driven, and where a finished record goes (the launch's last run,
// the --record file, the best run of its map and vehicle).
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clipboard.h"
#include "engine/storage/preferences.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "profile/game_data.h"
#include "replay/best_runs.h"
#include "replay/build_identity.h"
#include "replay/ghost_code.h"
#include "replay/replay_session.h"
#include "rules/services.h"
#include "run/game_play.h"
#include "run/ghost_car.h"
#include "run/measure.h"
#include "run/my_car_input.h"
#include "run/replay_controls.h"
#include "run/run_tape.h"

namespace run {

bool GamePlay::Replaying() const { return tape && tape->Playing(); }

int GamePlay::ChallengeTarget() {
  if (Replaying()) return tape->playback->challengeTarget;
  return ProfileChallengeTarget(Game().gameData);
}

int GamePlay::ProfileChallengeTarget(const profile::GameData& data) {
  return data.IsChallenge && data.playerData ? data.playerData->dailytask.jl_dis : -1;
}

const char* GamePlay::ReasonName(EndReason r) {
  switch (r) {
    case EndReason::Fuel:
      return "fuel";
    case EndReason::Head:
      return "head";
    case EndReason::Stuck:
      return "stuck";
    case EndReason::None:
      break;
  }
  return "over";
}

void GamePlay::AttachTape() {
  RunTape* t = gameObject().GetComponent<RunTape>();
  if (!t) t = &gameObject().AddComponent<RunTape>();
  tape = t;
  // The player's run may be the replay asked for (a ghost's scene is handed its playback next);
  // either way before the first frame, whose length the tape already decides.
  if (replay::ReplaySession* session = Game().replay; !t->playback && session && session->watchNext) {
    t->Play(std::move(*session->watchNext));
    session->watchNext.reset();
  }
}

void GamePlay::LoadTape() {
  if (!tape) AttachTape();
  RunTape* t = tape.Get();
  // Each run starts the random generator afresh from a seed of its own, so the seed and the
  // pedals are all it takes to drive it again.
  engine::Random* random = services().random;
  const std::uint64_t seed = t->playback ? t->playback->seed : random ? random->Bits() : 1;
  if (random) random->Seed(seed);
  t->record.seed = seed;
  if (!t->playback) return;
  if (measure) measure->SetBest(t->playback->bestDistance);
  if (auto* input = gameObject().GetComponent<MyCarInput>()) input->SetEnabled(false);
  if (t->ghost) return;
  // The player watches: the replay bar takes the place of the pedals.
  engine::Scene& scene = *GetScene();
  for (const char* control : {"PlayUI/HUD/Gas", "PlayUI/HUD/Brake", "PlayUI/HUD/Boost", "PlayUI/HUD/Pause",
                              "PlayUI/HUD/SpeedGauge", "PlayUI/HUD/RevGauge"})
    if (engine::GameObject* o = scene.Find(control)) o->SetActive(false);
  if (auto* bar = scene.FindObjectOfType<ReplayControls>(/*include_inactive=*/true)) bar->gameObject().SetActive(true);
}

bool GamePlay::WatchReplay() {
  replay::ReplaySession* session = Game().replay;
  engine::SceneManager* scenes = services().scenes;
  if (!session || !session->lastRun || !scenes) return false;
  session->watchNext = session->lastRun;
  return scenes->LoadScene(session->lastRun->scene);
}

bool GamePlay::CopyGhostCode() {
  replay::ReplaySession* session = Game().replay;
  engine::Clipboard* clipboard = services().clipboard;
  if (!session || !session->lastRun || !clipboard) return false;
  if (!clipboard->SetText(replay::EncodeGhostCode(*session->lastRun))) return false;
  rules::svc::Tip(Game(), localization::Text(&Game(), kGhostCopied));
  return true;
}

void GamePlay::StartTape(int carIndex) {
  if (!tape || Replaying()) return;
  replay::RunRecord& r = tape->record;
  r.build = replay::BuildIdentity();
  r.scene = GetScene()->BuildIndex();
  r.car = carIndex;
  const profile::GameData& data = Game().gameData;
  if (const auto& p = data.playerData) {
    r.map = data.IsChallenge ? p->dailytask.jl_map_id : p->mapID;
    r.challengeTarget = ChallengeTarget();
    for (int i = 0; i < 4; ++i)
      r.partLevels[static_cast<std::size_t>(i)] = profile::GameData::GetListItem(p->parts, carIndex * 4 + i);
    r.doubleCoins = p->double_award;
    const auto& best = p->achieveData.map_dis;
    if (r.map >= 0 && static_cast<std::size_t>(r.map) < best.size())
      r.bestDistance = best[static_cast<std::size_t>(r.map)];
  }
}

void GamePlay::RaceGhost() {
  if (!tape || Replaying()) return;
  if (const engine::Preferences* prefs = services().preferences; prefs && !replay::GhostsEnabled(*prefs)) return;
  const replay::RunRecord& mine = tape->record;
  std::optional<replay::RunRecord> ghost;
  // A pasted ghost races its own map and vehicle once; otherwise the best run there is raced.
  if (replay::ReplaySession* session = Game().replay; session && session->raceNext) {
    if (session->raceNext->scene == mine.scene && session->raceNext->car == mine.car) ghost = session->raceNext;
    session->raceNext.reset();
  }
  if (!ghost && services().data) ghost = replay::LoadBestRun(*services().data, mine.map, mine.car);
  if (!ghost || ghost->scene != mine.scene || ghost->car != mine.car) return;
  gameObject().AddComponent<GhostCar>().record = std::move(*ghost);
}

void GamePlay::FinishTape() {
  if (!tape || Replaying()) return;
  replay::RunRecord& r = tape->record;
  r.distance = racingData.distance;
  r.gold = racingData.gold;
  r.reason = ReasonName(endReason);
  tape->StopRecordingFrames();
  replay::ReplaySession* session = Game().replay;
  if (session) {
    session->lastRun = r;
    if (!session->recordFile.empty()) {
      std::string error;
      if (!replay::SaveRecordFile(session->recordFile, r, &error)) spdlog::error("{}: {}", session->recordFile, error);
    }
  }
  if (const engine::WritableFolder* folder = services().data; folder && replay::OfferBestRun(*folder, r))
    spdlog::info("best run on map {} with vehicle {}: {} m", r.map, r.car, r.distance);
}

}  // namespace run
