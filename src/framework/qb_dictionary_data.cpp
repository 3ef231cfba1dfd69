/*
 * Keeps text entries in a list that holds their order and an index from key to list position.
 * Getters and setters both go through Entry, which finds a key or appends it, and typed values are
 * turned into text before they are stored. A changed entry is written back by SaveData, which
 * stores the whole list again. The positions in the index stay right because the list is only
 * appended to, or cleared together with the index; code that removes or reorders entries must call
 * Rebuild afterwards.
 */
#include "framework/qb_dictionary_data.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "framework/escaped_list.h"

namespace QB {

namespace {

// Succeeds only when the whole text is one number in range: "12" passes, but "12abc", " 12", "+12"
// and an empty text fail.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also accepts "inf" and "nan", which are refused here so that callers get a finite
  // number.
  if constexpr (std::is_floating_point_v<T>)
    if (ec == std::errc() && !std::isfinite(out)) return false;
  return ec == std::errc() && ptr == end;
}

// A text that fails to parse stays in the store as it is; only the answer falls back.
template <class T>
T Parsed(std::string_view key, const std::string& text, T fallback) {
  T value{};
  if (ParseNumber(text, value)) return value;
  spdlog::warn("QBDictionaryData: \"{}\" holds \"{}\", which is not a number; using {}", key, text, fallback);
  return fallback;
}

}  // namespace

QBDictionaryData::QBDictionaryData(engine::Preferences& preferences) : preferences_(preferences) { Load(); }

// An empty preference is an empty store and logs nothing; the warning is for text of the wrong
// shape.
void QBDictionaryData::Load() {
  list_.clear();
  const std::string text = preferences_.GetString(kPreferenceKey);
  if (!text.empty()) {
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so ends in the warning below.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    const auto entries = doc.is_object() ? doc.find("mList") : doc.end();
    if (doc.is_object() && entries != doc.end() && entries->is_array()) {
      for (const auto& e : *entries) {
        // A damaged entry is skipped alone and the rest still load. An entry whose value is not
        // text keeps its key with an empty value.
        if (!e.is_object() || !e.contains("mKey") || !e["mKey"].is_string()) continue;
        QBDictionary d;
        d.mKey = e["mKey"].get<std::string>();
        if (e.contains("mValue") && e["mValue"].is_string()) d.mValue = e["mValue"].get<std::string>();
        list_.push_back(std::move(d));
      }
    } else {
      spdlog::warn("QBDictionaryData: the stored value is not a store; starting empty");
    }
  }
  Rebuild();
}

void QBDictionaryData::Rebuild() {
  index_.clear();
  // When the loaded list repeats a key, the last entry wins the lookup.
  for (std::size_t i = 0; i < list_.size(); ++i) index_[list_[i].mKey] = i;
}

// The reference points into list_, and the next append may move the elements, so use it before
// adding another key.
QBDictionary& QBDictionaryData::Entry(std::string_view key, std::string_view defaultValue, bool* created) {
  auto it = index_.find(std::string(key));
  if (it != index_.end()) {
    if (created) *created = false;
    return list_[it->second];
  }
  list_.push_back({std::string(key), std::string(defaultValue)});
  index_[std::string(key)] = list_.size() - 1;
  if (created) *created = true;
  return list_.back();
}

std::string QBDictionaryData::GetValue(std::string_view key, std::string_view defaultValue) {
  bool created = false;
  // The value is copied out, so the caller's text does not depend on list_. Saving is needed only
  // when the read itself added the key.
  std::string value = Entry(key, defaultValue, &created).mValue;
  if (created) SaveData();
  return value;
}

int32_t QBDictionaryData::GetInt(std::string_view key, int32_t defaultValue) {
  return Parsed(key, GetValue(key, std::to_string(defaultValue)), defaultValue);
}

int64_t QBDictionaryData::GetLong(std::string_view key, int64_t defaultValue) {
  return Parsed(key, GetValue(key, std::to_string(defaultValue)), defaultValue);
}

float QBDictionaryData::GetFloat(std::string_view key, float defaultValue) {
  // The default is stored in its shortest form that reads back to the same float, so 0.1f is kept
  // as "0.1".
  return Parsed(key, GetValue(key, fmt::format("{}", defaultValue)), defaultValue);
}

bool QBDictionaryData::GetBool(std::string_view key, bool defaultValue) {
  // The text is read as a whole number and anything above zero is true: "2" gives true, "0" and
  // "-1" give false, and "true" gives the default.
  return Parsed<int64_t>(key, GetValue(key, defaultValue ? "1" : "0"), defaultValue ? 1 : 0) > 0;
}

std::vector<std::string> QBDictionaryData::GetList(std::string_view key) {
  return SplitEscaped(GetValue(key, ""), ",");
}

void QBDictionaryData::SetValue(std::string_view key, std::string_view text) {
  Entry(key, "", nullptr).mValue = std::string(text);
  SaveData();
}

void QBDictionaryData::SetValue(std::string_view key, int32_t value, bool add) {
  // Adding saturates instead of overflowing.
  const int64_t sum = add ? static_cast<int64_t>(value) + GetInt(key, 0) : value;
  // The sum is made in 64 bits and then limited: 2147483647 plus 1 stays 2147483647. A key that is
  // missing or holds no number counts as 0 when adding.
  const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  SetValue(key, std::string_view(std::to_string(clamped)));
}

void QBDictionaryData::SetValue(std::string_view key, float value) {
  SetValue(key, std::string_view(fmt::format("{}", value)));
}

void QBDictionaryData::SetValue(std::string_view key, int64_t value) {
  SetValue(key, std::string_view(std::to_string(value)));
}

void QBDictionaryData::SetValue(std::string_view key, bool value) {
  // The string_view must be spelled out: a bare literal converts to bool before string_view, so
  // this overload would call itself without end.
  SetValue(key, std::string_view(value ? "1" : "0"));
}

void QBDictionaryData::SetList(std::string_view key, const std::vector<std::string>& items) {
  SetValue(key, std::string_view(JoinEscaped(items, ",")));
}

// With save off, the change stays in memory until the next SaveData, which any of the setters also
// triggers.
void QBDictionaryData::AddData(QBDictionary entry, bool save) {
  // A key appears once; adding an existing key replaces its value.
  Entry(entry.mKey, "", nullptr).mValue = std::move(entry.mValue);
  if (save) SaveData();
}

void QBDictionaryData::CleanAllData() {
  list_.clear();
  index_.clear();
  SaveData();
}

void QBDictionaryData::SaveData() {
  nlohmann::json entries = nlohmann::json::array();
  for (const QBDictionary& d : list_) entries.push_back({{"mKey", d.mKey}, {"mValue", d.mValue}});
  preferences_.SetString(kPreferenceKey, nlohmann::json{{"mList", entries}}.dump());
}

}  // namespace QB
