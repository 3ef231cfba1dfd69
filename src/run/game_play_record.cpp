// The run controller's record and reward side: the record labels and the start banner, the
// doubled coins, the one-shot first-run events and the hand-over of the finished run.
#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "profile/game_data.h"
#include "rules/achievements.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"
#include "run/game_over_panel.h"
#include "run/game_play.h"
#include "run/items.h"
#include "run/measure.h"
#include "run/run_tape.h"

namespace run {

void GamePlay::DoubleCoins() {
  const auto& p = Game().gameData.playerData;
  const bool doubled = Replaying() ? tape->playback->doubleCoins : p && p->double_award;
  if (!doubled || !terrain) return;
  for (Coin* coin : terrain->GetComponentsInChildren<Coin>(true)) coin->Double();
}

void GamePlay::SetRecordLabels() {
  profile::GameData& data = Game().gameData;
  const profile::PlayerData* p = data.playerData ? &*data.playerData : nullptr;
  const int map = Replaying() ? tape->playback->map : p ? (data.IsChallenge ? p->dailytask.jl_map_id : p->mapID) : 0;
  const int target = ChallengeTarget();
  int best = 0;
  if (p && map >= 0 && static_cast<std::size_t>(map) < p->achieveData.map_dis.size())
    best = p->achieveData.map_dis[static_cast<std::size_t>(map)];
  const int g = best / Measure::kBand;
  maxDistanceText = Measure::MetreText(Game().numbers, best);
  flagRoadText = std::to_string(g * Measure::kBand + Measure::kBand);
  std::string banner;
  if (target >= 0) {
    banner =
        localization::FormatText(localization::Text(&Game(), kChallengeBanner), {game::FormatN0(services(), target)});
  } else {
    banner = localization::FormatText(
        localization::Text(&Game(), kLevelBanner),
        {std::to_string(g + 1), game::FormatN0(services(), g * Measure::kBand + Measure::kBand)});
  }
  ShowRecordText(banner);
}

void GamePlay::FirstRunEvents() {
  profile::PlayerData* p = rules::svc::Profile(Game());
  if (!p || !car || Replaying()) return;
  const float x = car->transform().Position().x;
  analytics::DataDotController& dot = rules::svc::Analytics(Game());
  if (p->isOnPo == 1 && x > 1200) {
    p->isOnPo = 0;
    dot.LogEvent("first_game_po");
  }
  if (p->isPassPo == 1 && x > 1570) {
    p->isPassPo = 0;
    dot.LogEvent("first_game_polive");
  }
  if (p->isOn2KM == 1 && x > 2000 && tempcanBuy) {
    p->isOn2KM = 0;
    dot.LogEvent("first_game_jiesuoche");
  }
}

float GamePlay::RunDistance() const {
  // The ruler may not have seen this frame's position yet; both keep the furthest point.
  const float metres = std::max({0.0f, Metres(furthestX), measure ? measure->distance : 0.0f});
  return std::round(metres);
}

void GamePlay::HandOverResults() {
  if (handedOver_) return;
  handedOver_ = true;
  FinishTape();
  if (Replaying()) {
    // A replay shows a run that was already paid: its results hand nothing to the profile.
    if (gameoverpanel && !tape->ghost) gameoverpanel->ShowReplay(racingData, ChallengeTarget());
    if (onReplayEnded) onReplayEnded();
  } else if (gameoverpanel) {
    gameoverpanel->Set(racingData, isFirstGame);
  } else if (onResults) {
    onResults(racingData, isFirstGame);
  } else {
    // Until the results panel takes the record, the run hands it to the progression update itself.
    DBTool::RacingOver(Game(), racingData);
  }
}

std::string GamePlay::FuelCanText() const {
  if (nextFuelDistance < 0) return {};
  return std::to_string(std::lround(nextFuelDistance * 0.5f)) + "m";
}

}  // namespace run
