/*
 * Keeps the newest form until TakeForm fetches it, while ads and reward popups are answered
 * through their callbacks before the call returns.
 */
#include "economy/instant_menu.h"

#include <spdlog/spdlog.h>

namespace economy {

void InstantMenu::ShowForm(const std::string& formName, QB::FormAction action, const QB::FormArgs& parameters) {
  form_ = {formName, std::move(action), parameters};
}

void InstantMenu::CloseForm(const std::string& formName) {
  if (form_.name == formName) form_ = {};
}

void InstantMenu::ShowAd(QB::AdsType type, const std::string& placement, QB::AdCallback callback) {
  if (type == QB::AdsType::AT_RewardVideo)
    ++rewardedVideos_;
  else
    ++interstitials_;
  // The counter has already gone up, so an ad without a callback still counts.
  if (!callback) return;
  QB::QBAdData result;
  result.mType = static_cast<int32_t>(type);
  result.mStatus = static_cast<int32_t>(QB::CallBackStatus::CALL_SUCCESS);
  result.mPlaceId = placement;
  callback(result);
}

void InstantMenu::Show(int rewardCode, int num, rules::RewardCollect collect, const std::string& /*adPlace*/,
                       int /*adFactor*/, int baseFactor) {
  // Five rewards with a base factor of 2 collect as 10; the ad factor plays no part.
  if (collect) collect(rewardCode, num * baseFactor, false);
}

void InstantMenu::ShowTip(const std::string& text) { spdlog::debug("tip: {}", text); }

OpenedForm InstantMenu::TakeForm() { return std::exchange(form_, OpenedForm{}); }

}  // namespace economy
