#pragma once
// The rewarded video behind every offer, the reward popup's multiplier and the garage's video
// prices: a completed video grants, a skipped one grants nothing, and any other answer tells the
// player the video is still loading and grants nothing either.
#include <functional>
#include <string>

namespace game {
class GameContext;
}

namespace rules {

// Asks for a rewarded video at `placement`; `onSuccess` runs once the video was watched to the end.
// `onAnswer`, when given, runs first on every answer (success, skip or failure).
void PlayRewardVideo(game::GameContext& ctx, const std::string& placement, std::function<void()> onSuccess,
                     std::function<void()> onAnswer = {});

}  // namespace rules
