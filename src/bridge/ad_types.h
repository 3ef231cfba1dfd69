#pragma once
// Ad kinds, answer statuses and the ad result record shared by the platform bridge and the game.
// Values are those the native layer sends; both enums only ever grow at the end.
#include <cstdint>
#include <string>

namespace QB {

enum class AdsType : int32_t {
  None = 0,
  AT_Banner_Top = 1,
  AT_Banner_Bottom = 2,
  AT_Interstitial = 3,
  AT_RewardVideo = 4,
  AT_Native = 5,
  AT_FullScreenVideo = 6,
  AT_SplashAd = 7,
  AT_NativeBanner = 8,
  AT_Banner_Native_Top = 9,
  AT_Interstitial_Graphic = 10,
  AT_Interactive = 11,
  AT_Reward_IntVideo = 12,
  AT_Native_Int = 13,
  Cross_Card = 100,
  Cross_Folder = 101,
  Cross_Icon = 102,
  Cross_Icons = 103,
  Cross_Float = 104,
  IA_Icon = 201,
  H5GameIcon = 301,
};

enum class CallBackStatus : int32_t {
  CALL_SUCCESS = 1,
  CALL_FAILED = 2,
  CALL_SURE = 3,
  CALL_CANCEL = 4,
  CALL_GO = 5,
  CALL_LOADFAILED = 6,
  CALL_ERROR = 7,
  CALL_AD_SHOW = 8,
  CALL_AD_CLICK = 9,
  CALL_AD_LOADED = 10,
  CALL_START = 11,
  CALL_UPDATE = 12,
  CALL_INVALID = 13,
  CALL_SKIPPED = 14,
  CALL_CLOSE = 15,
  CALL_REQUEST_SHOW = 16,
  CALL_Revenue = 17,
  CALL_AD_IMPRESSION = 18,
};

// The answer to one ad request. mType and mStatus hold the enum values above as plain integers,
// because the native side sends them as numbers and may send values this build does not know.
struct QBAdData {
  int32_t mType = 0;
  int32_t mStatus = 0;
  std::string adUnitId;
  std::string adSourceName;
  std::string adSourceId;
  std::string ecpm;
  std::string mPlaceId;
  std::string mErrorCode;
  std::string mErrorMessage;

  CallBackStatus Status() const { return static_cast<CallBackStatus>(mStatus); }
  bool Succeeded() const { return Status() == CallBackStatus::CALL_SUCCESS; }
  bool Skipped() const { return Status() == CallBackStatus::CALL_SKIPPED; }
};

}  // namespace QB
