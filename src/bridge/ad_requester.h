#pragma once
// What game code needs from the platform bridge to show full-screen ads: a request by kind and
// placement name, answered once through the callback with the final ad result.
#include <functional>
#include <string>

#include "bridge/ad_types.h"

namespace QB {

using AdCallback = std::function<void(const QBAdData&)>;

class AdRequester {
 public:
  virtual ~AdRequester() = default;
  // Ask for an ad at `placement` ("cp4", "sp10", ...). The callback, when given, is called exactly
  // once with the final result; it may be called before ShowAd returns.
  virtual void ShowAd(AdsType type, const std::string& placement, AdCallback callback) = 0;
  // Take down an ad of this kind that is showing (the game closes its banners this way).
  virtual void CloseAd(AdsType type) = 0;
};

}  // namespace QB
