/*
 * Maps plain structs to and from JSON, mostly through nlohmann's macros, which use the member
 * names as keys. Renaming a member therefore changes the wire format.
 */
#pragma once
// Records the server's answers carry in "mData", read by member name (a member the answer leaves
// out keeps its default).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace net {

struct NoticeData {
  std::string mId;
  std::string mContent;
  std::string mReward;
  int64_t mDate = 0;
  int32_t mIsReceive = 0;
  std::string mSignature;
};
// A new member must be added to this list as well, or it is neither read nor written.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoticeData, mId, mContent, mReward, mDate, mIsReceive, mSignature)

struct QBMail {
  std::string mId;
  int32_t mType = 0;
  std::string mContent;
  std::string mTitle;
  std::string mReward;
  // Text here, but a number in NoticeData; a JSON value of the other kind makes the conversion
  // throw.
  std::string mDate;
  int32_t mReceive = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QBMail, mId, mType, mContent, mTitle, mReward, mDate, mReceive)

struct QBRankingData {
  std::string mId;
  int32_t mOrder = 0;
  std::string mIcon;
  std::string mName;
  int32_t mScore = 0;
  int32_t mCrossId = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QBRankingData, mId, mOrder, mIcon, mName, mScore, mCrossId)

struct QBCondition {
  int32_t mId = 0;
  int32_t mValue = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QBCondition, mId, mValue)

struct UploadScoreData {
  int32_t mScore = 0;
  int32_t mCrossId = 0;
  int32_t mType = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UploadScoreData, mScore, mCrossId, mType)

template <class T>
struct UploadData {
  int32_t mType = 0;
  T mData{};
};
// The library finds this pair by argument-dependent lookup, so both must stay in this namespace,
// and T needs conversions of its own.
template <class T>
void to_json(nlohmann::json& j, const UploadData<T>& d) {
  j = nlohmann::json{{"mType", d.mType}, {"mData", d.mData}};
}
template <class T>
void from_json(const nlohmann::json& j, UploadData<T>& d) {
  d.mType = j.value("mType", 0);
  // Without "mData" the record keeps the value it already had.
  if (auto it = j.find("mData"); it != j.end()) d.mData = it->template get<T>();
}

}  // namespace net
