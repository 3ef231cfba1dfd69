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

// One member list per record, in the order of its JSON text; writing and reading both walk it.
template <class Record, class Visit>
void AdParamMembers(Record& p, Visit&& visit) {
  visit("mCpPlaceId", p.mCpPlaceId);
  visit("mType", p.mType);
  visit("mPosX", p.mPosX);
  visit("mPosY", p.mPosY);
  visit("mValue", p.mValue);
  visit("mHeight", p.mHeight);
  visit("mWidth", p.mWidth);
  visit("mGameCount", p.mGameCount);
  visit("mRoundCount", p.mRoundCount);
  visit("mStage", p.mStage);
}

template <class Record, class Visit>
void LoginMembers(Record& d, Visit&& visit) {
  visit("openid", d.openid);
  visit("name", d.name);
  visit("iconurl", d.iconurl);
  visit("mNickName", d.mNickName);
  visit("mUid", d.mUid);
  visit("mType", d.mType);
}

template <class Record, class Visit>
void AdDataMembers(Record& d, Visit&& visit) {
  visit("mType", d.mType);
  visit("mStatus", d.mStatus);
  visit("adUnitId", d.adUnitId);
  visit("adSourceName", d.adSourceName);
  visit("adSourceId", d.adSourceId);
  visit("ecpm", d.ecpm);
  visit("mPlaceId", d.mPlaceId);
  visit("mErrorCode", d.mErrorCode);
  visit("mErrorMessage", d.mErrorMessage);
}

template <class Record, class Members>
std::string Write(const Record& record, Members members) {
  nlohmann::ordered_json j;
  members(record, [&](const char* name, const auto& member) { j[name] = member; });
  return j.dump();
}

template <class Record, class Members>
std::optional<Record> Read(std::string_view text, Members members) {
  auto doc = Object(text);
  if (!doc) return std::nullopt;
  Record record;
  members(record, [&](const char* name, auto& member) { Take(*doc, name, member); });
  return record;
}

constexpr auto kAdParam = [](auto& r, auto&& v) { AdParamMembers(r, v); };
constexpr auto kLogin = [](auto& r, auto&& v) { LoginMembers(r, v); };
constexpr auto kAdData = [](auto& r, auto&& v) { AdDataMembers(r, v); };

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

std::string AdParam::ToJson() const { return Write(*this, kAdParam); }
std::optional<AdParam> AdParam::Parse(std::string_view text) { return Read<AdParam>(text, kAdParam); }
std::string NetLoginData::ToJson() const { return Write(*this, kLogin); }
std::optional<NetLoginData> NetLoginData::Parse(std::string_view text) { return Read<NetLoginData>(text, kLogin); }
std::optional<QBAdData> ParseAdData(std::string_view text) { return Read<QBAdData>(text, kAdData); }
std::string AdDataToJson(const QBAdData& d) { return Write(d, kAdData); }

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
