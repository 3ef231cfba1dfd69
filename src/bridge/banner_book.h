#pragma once
// Which banner shows while UI forms open and close over each other. Each form that states a
// banner wish pushes an entry; the top entry is the form in front, and closing it hands the
// banner back to the form below (switching between the bottom banner, kind 2, and the native
// banner, kind 8, as each wants and as the native side has them ready). A form can also ask for
// no banner at all while it is in front.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bridge/ad_types.h"

namespace QB {

class PlatformInterface;

struct QBShowBannerData {
  int32_t UIFormId = 0;
  AdsType TargetAdsType = AdsType::None;  // what the form wants
  AdsType ShowAdsType = AdsType::None;    // what is actually shown for it
  std::string SceneId;
  int32_t GameCount = 0;
  int32_t RoundCount = 0;
  int32_t Stage = 0;
  bool NotShowBanner = false;
};

class BannerBook {
 public:
  // The native channel the banners are checked, shown and closed on.
  explicit BannerBook(std::function<PlatformInterface&()> channel) : channel_(std::move(channel)) {}

  void ShowBottomBanner(int32_t uiFormId, AdsType wanted, const std::string& sceneId, int32_t gameCount,
                        int32_t roundCount, int32_t stage);
  void NotShowBanner(int32_t uiFormId);
  void CloseBottomBanner(int32_t uiFormId);
  // The framework's reading of banner reports (shown, closed); this game's bridge ignores them.
  void OnBannerStatus(const QBAdData& report);

  // Placement of a banner kind: NativeBannerPlaceId for 8, BannerPlaceId for 2, else empty.
  const std::string& PlaceIdOf(AdsType type) const;

  std::vector<QBShowBannerData> ShowBannerFormList;  // last = the form in front
  bool DoShowNativeBanner = false;
  bool DoShowBanner = false;
  bool BannerIsShowed = false;
  bool NativeBannerIsShowed = false;
  std::string BannerPlaceId;
  std::string NativeBannerPlaceId;

 private:
  bool Ready(AdsType type, const QBShowBannerData& counts);
  void Show(AdsType type, const QBShowBannerData& counts);
  void Close(AdsType type);

  std::function<PlatformInterface&()> channel_;
};

}  // namespace QB
