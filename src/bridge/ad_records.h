#pragma once
// The records of an ad request and its answer as they cross the native channel, and the login
// answer. AdParam is written with its ten members in this order; QBAdData and NetLoginData are
// read by member name, absent or mistyped members keeping their defaults.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/ad_types.h"

namespace QB {

// What callers fill for ShowConfigAd.
struct AdParamStruct {
  std::string mCpPlaceId;
  AdsType mType = AdsType::None;
  int32_t mPosX = 0;
  int32_t mPosY = 0;
  int32_t mValue = 0;
  int32_t mGameCount = 0;
  int32_t mRoundCount = 0;
  int32_t mStage = 0;
  int32_t mHeight = 0;
  int32_t mWidth = 0;
};

// The outbound ad request.
struct AdParam {
  std::string mCpPlaceId;
  int32_t mType = 0;
  int32_t mPosX = 0;
  int32_t mPosY = 0;
  int32_t mValue = 0;
  int32_t mHeight = 0;
  int32_t mWidth = 0;
  int32_t mGameCount = 0;
  int32_t mRoundCount = 0;
  int32_t mStage = 0;

  static AdParam From(const AdParamStruct& request);
  std::string ToJson() const;
  // Nothing when the text is not a JSON object.
  static std::optional<AdParam> Parse(std::string_view json);
};

struct NetLoginData {
  CallBackStatus mState = CallBackStatus::CALL_FAILED;  // set by the bridge, not part of the JSON
  std::string openid;
  std::string name;
  std::string iconurl;
  std::string mNickName;
  std::string mUid;
  int32_t mType = 0;

  std::string ToJson() const;
  static std::optional<NetLoginData> Parse(std::string_view json);
};

// Nothing when the text is not a JSON object.
std::optional<QBAdData> ParseAdData(std::string_view json);
std::string AdDataToJson(const QBAdData& data);

// "AT_RewardVideo" and so on; the number for a kind this build does not know.
std::string AdsTypeName(int32_t type);

}  // namespace QB
