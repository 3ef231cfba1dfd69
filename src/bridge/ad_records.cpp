#include "bridge/ad_records.h"

#include <nlohmann/json.hpp>

namespace QB {

namespace {

using nlohmann::json;

void Take(const json& doc, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else if (it->is_number())
    out = it->dump();  // native sides send ids and prices as numbers too
}

void Take(const json& doc, const char* key, int32_t& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_number_integer()) {
    const auto v = it->get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int32_t>(v);
  } else if (it->is_string()) {
    try {
      std::size_t used = 0;
      const std::string s = it->get<std::string>();
      const long v = std::stol(s, &used);
      if (used == s.size() && v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int32_t>(v);
    } catch (const std::exception&) {
    }
  }
}

std::optional<json> Object(std::string_view text) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

}  // namespace

AdParam AdParam::From(const AdParamStruct& r) {
  AdParam p;
  p.mCpPlaceId = r.mCpPlaceId;
  p.mType = static_cast<int32_t>(r.mType);
  p.mPosX = r.mPosX;
  p.mPosY = r.mPosY;
  p.mValue = r.mValue;
  p.mHeight = r.mHeight;
  p.mWidth = r.mWidth;
  p.mGameCount = r.mGameCount;
  p.mRoundCount = r.mRoundCount;
  p.mStage = r.mStage;
  return p;
}

std::string AdParam::ToJson() const {
  nlohmann::ordered_json j;
  j["mCpPlaceId"] = mCpPlaceId;
  j["mType"] = mType;
  j["mPosX"] = mPosX;
  j["mPosY"] = mPosY;
  j["mValue"] = mValue;
  j["mHeight"] = mHeight;
  j["mWidth"] = mWidth;
  j["mGameCount"] = mGameCount;
  j["mRoundCount"] = mRoundCount;
  j["mStage"] = mStage;
  return j.dump();
}

std::optional<AdParam> AdParam::Parse(std::string_view text) {
  auto doc = Object(text);
  if (!doc) return std::nullopt;
  AdParam p;
  Take(*doc, "mCpPlaceId", p.mCpPlaceId);
  Take(*doc, "mType", p.mType);
  Take(*doc, "mPosX", p.mPosX);
  Take(*doc, "mPosY", p.mPosY);
  Take(*doc, "mValue", p.mValue);
  Take(*doc, "mHeight", p.mHeight);
  Take(*doc, "mWidth", p.mWidth);
  Take(*doc, "mGameCount", p.mGameCount);
  Take(*doc, "mRoundCount", p.mRoundCount);
  Take(*doc, "mStage", p.mStage);
  return p;
}

std::string NetLoginData::ToJson() const {
  nlohmann::ordered_json j;
  j["openid"] = openid;
  j["name"] = name;
  j["iconurl"] = iconurl;
  j["mNickName"] = mNickName;
  j["mUid"] = mUid;
  j["mType"] = mType;
  return j.dump();
}

std::optional<NetLoginData> NetLoginData::Parse(std::string_view text) {
  auto doc = Object(text);
  if (!doc) return std::nullopt;
  NetLoginData d;
  Take(*doc, "openid", d.openid);
  Take(*doc, "name", d.name);
  Take(*doc, "iconurl", d.iconurl);
  Take(*doc, "mNickName", d.mNickName);
  Take(*doc, "mUid", d.mUid);
  Take(*doc, "mType", d.mType);
  return d;
}

std::optional<QBAdData> ParseAdData(std::string_view text) {
  auto doc = Object(text);
  if (!doc) return std::nullopt;
  QBAdData d;
  Take(*doc, "mType", d.mType);
  Take(*doc, "mStatus", d.mStatus);
  Take(*doc, "adUnitId", d.adUnitId);
  Take(*doc, "adSourceName", d.adSourceName);
  Take(*doc, "adSourceId", d.adSourceId);
  Take(*doc, "ecpm", d.ecpm);
  Take(*doc, "mPlaceId", d.mPlaceId);
  Take(*doc, "mErrorCode", d.mErrorCode);
  Take(*doc, "mErrorMessage", d.mErrorMessage);
  return d;
}

std::string AdDataToJson(const QBAdData& d) {
  nlohmann::ordered_json j;
  j["mType"] = d.mType;
  j["mStatus"] = d.mStatus;
  j["adUnitId"] = d.adUnitId;
  j["adSourceName"] = d.adSourceName;
  j["adSourceId"] = d.adSourceId;
  j["ecpm"] = d.ecpm;
  j["mPlaceId"] = d.mPlaceId;
  j["mErrorCode"] = d.mErrorCode;
  j["mErrorMessage"] = d.mErrorMessage;
  return j.dump();
}

std::string AdsTypeName(int32_t type) {
  switch (static_cast<AdsType>(type)) {
    case AdsType::None:
      return "None";
    case AdsType::AT_Banner_Top:
      return "AT_Banner_Top";
    case AdsType::AT_Banner_Bottom:
      return "AT_Banner_Bottom";
    case AdsType::AT_Interstitial:
      return "AT_Interstitial";
    case AdsType::AT_RewardVideo:
      return "AT_RewardVideo";
    case AdsType::AT_Native:
      return "AT_Native";
    case AdsType::AT_FullScreenVideo:
      return "AT_FullScreenVideo";
    case AdsType::AT_SplashAd:
      return "AT_SplashAd";
    case AdsType::AT_NativeBanner:
      return "AT_NativeBanner";
    case AdsType::AT_Banner_Native_Top:
      return "AT_Banner_Native_Top";
    case AdsType::AT_Interstitial_Graphic:
      return "AT_Interstitial_Graphic";
    case AdsType::AT_Interactive:
      return "AT_Interactive";
    case AdsType::AT_Reward_IntVideo:
      return "AT_Reward_IntVideo";
    case AdsType::AT_Native_Int:
      return "AT_Native_Int";
    case AdsType::Cross_Card:
      return "Cross_Card";
    case AdsType::Cross_Folder:
      return "Cross_Folder";
    case AdsType::Cross_Icon:
      return "Cross_Icon";
    case AdsType::Cross_Icons:
      return "Cross_Icons";
    case AdsType::Cross_Float:
      return "Cross_Float";
    case AdsType::IA_Icon:
      return "IA_Icon";
    case AdsType::H5GameIcon:
      return "H5GameIcon";
  }
  return std::to_string(type);
}

}  // namespace QB
