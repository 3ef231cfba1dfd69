/*
 * Sorts each ad answer into grant, silence or a "loading" tip, so callers supply only the grant
 * itself.
 */
#include "rules/reward_video.h"

#include "bridge/ad_types.h"
#include "rules/services.h"

namespace rules {

void PlayRewardVideo(game::GameContext& ctx, const std::string& placement, std::function<void()> onSuccess,
                     std::function<void()> onAnswer) {
  svc::ShowAd(ctx, QB::AdsType::AT_RewardVideo, placement,
              [&ctx, onSuccess = std::move(onSuccess), onAnswer = std::move(onAnswer)](const QB::QBAdData& result) {
                // Runs before the answer is sorted, so a caller can end its waiting state even
                // when nothing is granted.
                if (onAnswer) onAnswer();
                if (result.Skipped()) return;
                if (!result.Succeeded()) {
                  svc::Tip(ctx, kTipVideoLoading);
                  return;
                }
                if (onSuccess) onSuccess();
              });
}

}  // namespace rules
