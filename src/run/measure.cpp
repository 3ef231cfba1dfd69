/*
 * Tracks how far the vehicle has come and turns that into label texts and milestone pay. Start
 * settles whether this is a challenge and which best distance counts, then launches a routine that
 * looks for the vehicle. Update does nothing until that routine has found it; afterwards each
 * frame raises the distance, pays for a newly entered band and refreshes the labels through Show.
 */
#include "run/measure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/graphic.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "run/run_tape.h"

namespace run {

void Measure::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("recordText", nlohmann::json()), recordLabel);
  ctx.Link(f.value("flagText", nlohmann::json()), flagLabel);
  ctx.Link(f.value("crownText", nlohmann::json()), crownLabel);
}

const tables::NumberText& Measure::Numbers() const { return game::RequireContext(services()).numbers; }

std::string Measure::MetreText(const tables::NumberText& numbers, long long metres) {
  return numbers.FormatN0(metres) + "m";
}

void Measure::Start() {
  profile::GameData& data = game::RequireContext(services()).gameData;
  GamePlay* play = GamePlay::Instance(*this);
  const int target = play ? play->ChallengeTarget() : GamePlay::ProfileChallengeTarget(data);
  // A negative target means no challenge; a target of 0 or more becomes the flag text for the
  // whole run.
  challenge = target >= 0;
  if (challenge) flagText = MetreText(Numbers(), target);
  if (const auto& p = data.playerData) {
    if (!challenge) {
      const auto& best = p->achieveData.map_dis;
      maxdistance = p->mapID >= 0 && static_cast<std::size_t>(p->mapID) < best.size()
                        ? best[static_cast<std::size_t>(p->mapID)]
                        : 0;
      SetBest(maxdistance);
    }
  }
  // Comes after the profile's best so that the recorded one replaces it, keeping milestone pay the
  // same as in the recorded run.
  if (play && play->Replaying()) SetBest(play->tape->playback->bestDistance);
  recordText = MetreText(Numbers(), 0);
  Show();
  StartRoutine(FindCar());
}

void Measure::SetBest(int metres) {
  if (challenge) return;
  maxdistance = metres;
  // A best of 450 gives level 2 by whole division, so the flag reads 600m.
  maxlevel = maxdistance / kBand;
  flagText = MetreText(Numbers(), static_cast<long long>(maxlevel + 1) * kBand);
}

engine::Routine Measure::FindCar() {
  // Looks again each frame, since the vehicle may not be in the scene yet when Start runs.
  while (!car) {
    car = GetScene()->FindWithTag("Player");
    if (!car) co_await engine::EndOfFrame();
  }
}

void Measure::Update() {
  if (!car) return;
  const float d = Metres(car->transform().Position().x);
  distance = std::max(distance, d);
  scrollX = (distance - 0.18f) * 0.01f;
  // Rounded to the nearest metre, while the crown text below drops the fraction: 450.6 reads 451m
  // here and 450m there.
  recordText = MetreText(Numbers(), std::llround(distance));
  if (!challenge && distance > static_cast<float>(maxdistance)) {
    crownText = MetreText(Numbers(), static_cast<long long>(distance));
    const int band = static_cast<int>(std::floor(distance / kBand));
    // With a best of 450, reaching 600 enters band 3, pays 15000 and moves the flag to 800m.
    // Raising maxlevel keeps the band from paying again on the next frame. If one frame crosses
    // several bands, only the furthest is paid.
    if (band > maxlevel) {
      maxlevel = band;
      flagText = MetreText(Numbers(), static_cast<long long>(band + 1) * kBand);
      const int pay = band * kBandPay;
      if (GamePlay* play = GamePlay::Instance(*this)) {
        play->AddCoin(pay);
        play->racingData.roadreward += pay;
        play->ShowRecordText(localization::FormatText(localization::Text(game::ContextOf(services()), kBandBanner),
                                                      {std::to_string(band), game::FormatN0(services(), pay)}));
      }
    }
  }
  Show();
}

void Measure::Show() {
  if (recordLabel) recordLabel->text = recordText;
  if (flagLabel) flagLabel->text = flagText;
  // The crown marks the map's best until the run passes it; past it the centre label is the
  // record, so the crown does not repeat it.
  if (crownLabel) {
    const bool below = !challenge && maxdistance > 0 && distance <= static_cast<float>(maxdistance);
    if (crownLabel->gameObject().ActiveSelf() != below) crownLabel->gameObject().SetActive(below);
    if (below) crownLabel->text = MetreText(Numbers(), maxdistance);
  }
}

}  // namespace run
