/*
 * Keeps remote settings as text by key and turns them into numbers or booleans when asked. Receive
 * checks and merges a message into the table; the typed getters find an entry through Get and let
 * it parse itself once, giving 0, false or empty text for an unknown key.
 */
#include "bridge/remote_config.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace QB {

namespace {

// The whole text must be a number: "12" gives 12, while "12px", " 12", "+12" and an empty text
// give 0. A value out of range for T also gives 0.
template <class T>
T Number(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return T{};
  // from_chars accepts "inf" and "nan" for floating types; these are turned into 0 here.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return T{};
  return value;
}

}  // namespace

// Fills all typed forms together, each from the text itself: "3000000000" gives 0 as int but
// 3000000000 as long. Changing mValue after this has no effect on the typed readers.
void FBCData::Assign() {
  if (mIsAssign) return;
  mIsAssign = true;
  mInt = Number<int32_t>(mValue);
  mLong = Number<int64_t>(mValue);
  mDouble = Number<double>(mValue);
  mBool = mValue == "true" || mValue == "True" || mValue == "1";
}

int32_t FBCData::Int() {
  Assign();
  return mInt;
}
int64_t FBCData::Long() {
  Assign();
  return mLong;
}
bool FBCData::Bool() {
  Assign();
  return mBool;
}
double FBCData::Double() {
  Assign();
  return mDouble;
}

bool RemoteConfig::Receive(std::string_view text) {
  // With exceptions off, bad JSON yields a discarded value, which is neither array nor object and
  // so ends in the false return.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* list = nullptr;
  if (doc.is_array())
    list = &doc;
  else if (doc.is_object() && doc.contains("mValue") && doc["mValue"].is_array())
    list = &doc["mValue"];
  if (!list) return false;
  // Gathered by key first, so within one message the last entry of a key wins. Items without a
  // usable key are skipped without rejecting the rest.
  std::map<std::string, FBCData, std::less<>> received;
  for (const auto& item : *list) {
    if (!item.is_object()) continue;
    auto key = item.find("mKey");
    if (key == item.end() || !key->is_string() || key->get<std::string>().empty()) continue;
    FBCData d;
    d.mKey = key->get<std::string>();
    // A value that is not a string is kept as its JSON text, so a bare true becomes "true" and
    // still reads as a boolean.
    if (auto v = item.find("mValue"); v != item.end()) d.mValue = v->is_string() ? v->get<std::string>() : v->dump();
    if (auto t = item.find("mDataType"); t != item.end() && t->is_number_integer()) {
      const auto n = t->get<int64_t>();
      if (n >= 1 && n <= 6) d.mDataType = static_cast<QBDataType>(n);
    }
    if (auto s = item.find("mSource"); s != item.end() && s->is_number_integer()) d.mSource = s->get<int32_t>();
    received[d.mKey] = std::move(d);
  }
  // Replaces whole entries, including their cached typed forms, so a new value is parsed afresh.
  // Keys absent from this message keep their old entries.
  for (auto& [key, value] : received) entries_[key] = std::move(value);
  has_table_ = true;
  return true;
}

FBCData* RemoteConfig::Get(std::string_view key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int32_t RemoteConfig::GetInt(std::string_view key) {
  FBCData* d = Get(key);
  return d ? d->Int() : 0;
}
int64_t RemoteConfig::GetLong(std::string_view key) {
  FBCData* d = Get(key);
  return d ? d->Long() : 0;
}
bool RemoteConfig::GetBool(std::string_view key) {
  FBCData* d = Get(key);
  return d && d->Bool();
}
double RemoteConfig::GetDouble(std::string_view key) {
  FBCData* d = Get(key);
  return d ? d->Double() : 0;
}
std::string RemoteConfig::GetStr(std::string_view key) {
  FBCData* d = Get(key);
  return d ? d->mValue : std::string();
}
// Differs from GetLong beyond 32 bits: "3000000000" gives 0 here.
int64_t RemoteConfig::GetOldLong(std::string_view key) { return Number<int32_t>(GetStr(key)); }

}  // namespace QB
