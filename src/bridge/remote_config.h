#pragma once
// Remote configuration values as the native side sends them (an array of FBCData, bare or in a
// QBArray {"mType": n, "mValue": [...]}), kept by key. A value is parsed into its typed form the
// first time a typed reader asks, and that form is kept from then on.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/qb_enums.h"

namespace QB {

class FBCData {
 public:
  QBDataType mDataType = QBDataType::String;
  int32_t mSource = 0;
  std::string mKey;
  std::string mValue;

  // Text that does not parse reads as 0 / false.
  int32_t Int();
  int64_t Long();
  bool Bool();
  double Double();
  bool IsAssigned() const { return mIsAssign; }

 private:
  void Assign();
  bool mIsAssign = false;
  int32_t mInt = 0;
  int64_t mLong = 0;
  bool mBool = false;
  double mDouble = 0;
};

class RemoteConfig {
 public:
  // Stores every entry with a key (a newer one replaces an older); false, and nothing changes,
  // when the text is not such an array.
  bool Receive(std::string_view json);
  bool HasTable() const { return has_table_; }

  FBCData* Get(std::string_view key);
  int32_t GetInt(std::string_view key);
  int64_t GetLong(std::string_view key);
  bool GetBool(std::string_view key);
  double GetDouble(std::string_view key);
  std::string GetStr(std::string_view key);
  std::string GetJson(std::string_view key) { return GetStr(key); }
  // The text parsed as a 32-bit integer and widened; 0 when empty or not a number.
  int64_t GetOldLong(std::string_view key);

 private:
  std::map<std::string, FBCData, std::less<>> entries_;
  bool has_table_ = false;
};

}  // namespace QB
