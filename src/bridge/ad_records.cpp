/*
 * Converts the ad and login records to and from JSON text and gives ad types their names. Each
 * record has a Members overload that passes its keys and fields to a visitor, and the ToJson and
 * Parse functions leave the actual work to json_members. Reading and writing thus share one list
 * per record and cannot drift apart.
 */
#include "bridge/ad_records.h"

#include "bridge/json_members.h"

namespace QB {

using json_members::RecordOf;

// One member list per record, in the order of its JSON text.
template <RecordOf<AdParam> Record, class Visit>
void Members(Record& p, Visit&& visit) {
  // The string is the key in the JSON text and the second argument is the field itself. Changing a
  // string changes the text format. A field left out of the list is neither written nor read.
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

template <RecordOf<NetLoginData> Record, class Visit>
void Members(Record& d, Visit&& visit) {
  // The first three keys have no "m" prefix. They are part of the text format, so making them
  // match the others would break the exchange with text that uses the present keys.
  visit("openid", d.openid);
  visit("name", d.name);
  visit("iconurl", d.iconurl);
  visit("mNickName", d.mNickName);
  visit("mUid", d.mUid);
  visit("mType", d.mType);
}

template <RecordOf<QBAdData> Record, class Visit>
void Members(Record& d, Visit&& visit) {
  // This record has no ToJson or Parse of its own; ParseAdData and AdDataToJson below use the list
  // instead.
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

// Copies the plain struct into the record that can be written as JSON. A field added to both types
// needs a line here and one in Members: without the first it keeps its default, without the second
// it is missing from the text.
AdParam AdParam::From(const AdParamStruct& r) {
  AdParam p;
  p.mCpPlaceId = r.mCpPlaceId;
  // The record keeps the type as a number, so the typed value is cast explicitly. AdsTypeName
  // takes the same kind of number.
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

std::string AdParam::ToJson() const { return json_members::Write(*this); }
// The result is empty when json_members::Read yields no record, so callers must test it before
// use. The other two parsing functions work the same way.
std::optional<AdParam> AdParam::Parse(std::string_view text) { return json_members::Read<AdParam>(text); }
std::string NetLoginData::ToJson() const { return json_members::Write(*this); }
std::optional<NetLoginData> NetLoginData::Parse(std::string_view text) {
  return json_members::Read<NetLoginData>(text);
}
std::optional<QBAdData> ParseAdData(std::string_view text) { return json_members::Read<QBAdData>(text); }
std::string AdDataToJson(const QBAdData& d) { return json_members::Write(d); }

// Gives the enumerator's own spelling for a type number. The switch has no default, so a compiler
// that checks enum switches can point out an enumerator added without a case.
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
  // Numbers that match no case end up here and come back as decimal text, so an unknown type still
  // shows its value and the result is not empty.
  return std::to_string(type);
}

}  // namespace QB
