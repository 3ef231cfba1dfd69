#pragma once
// The daily challenge: five free starts a day, then 10 gems a start; the reward once per day.
#include <functional>

#include "rules/racing_data.h"

namespace game {
class GameContext;
}

namespace rules {

// At the end of every run: a challenge run that reaches today's goal pays today's reward, once.
void UpdateJiangLi(game::GameContext& ctx, const rules::RacingData& data);

inline constexpr int kFreeChallengeStarts = 5;
inline constexpr int kChallengeGemPrice = 10;

enum class ChallengeStart { CarOffered, Started, CostAsked };

// The challenge panel's start button. The selected car must be owned (else its purchase opens);
// coins stay single; the first five starts of the day count an attempt and call `startChallenge`
// at once; later ones open "CostPanel" (text, gems, 10) with `startChallenge` as its action.
ChallengeStart PlayChallenge(game::GameContext& ctx, std::function<void()> startChallenge);
// The start itself, before the profile is saved and the challenge's course loads: marks the run
// as the challenge and, while the sign-in count is 7 or less, sends the challenge event.
void BeginChallengeRun(game::GameContext& ctx);

}  // namespace rules
