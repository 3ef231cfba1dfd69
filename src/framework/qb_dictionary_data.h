#pragma once
// A persistent text key-value store of the framework, kept as one JSON object under the stored
// preference "QBDictionaryData" ({"mList": [{"mKey": ..., "mValue": ...}, ...]}, in insertion
// order). Numbers are stored in decimal, floats in invariant form, booleans as "1" / "0", lists
// as their items joined by ",". Reading a key that is missing adds it with the default.
// A stored value that does not parse as the asked type answers the default (and is logged).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Preferences;
}

namespace QB {

struct QBDictionary {
  std::string mKey;
  std::string mValue;
};

class QBDictionaryData {
 public:
  static constexpr std::string_view kPreferenceKey = "QBDictionaryData";

  // Loads the store from the preferences (an unreadable store starts empty, logged).
  explicit QBDictionaryData(engine::Preferences& preferences);

  std::string GetValue(std::string_view key, std::string_view defaultValue);
  int32_t GetInt(std::string_view key, int32_t defaultValue);
  int64_t GetLong(std::string_view key, int64_t defaultValue);
  float GetFloat(std::string_view key, float defaultValue);
  bool GetBool(std::string_view key, bool defaultValue);
  std::vector<std::string> GetList(std::string_view key);

  void SetValue(std::string_view key, std::string_view text);
  // With `add`, the new value is `value` plus what the key holds now.
  void SetValue(std::string_view key, int32_t value, bool add = false);
  void SetValue(std::string_view key, float value);
  void SetValue(std::string_view key, int64_t value);
  void SetValue(std::string_view key, bool value);
  void SetList(std::string_view key, const std::vector<std::string>& items);

  void AddData(QBDictionary entry, bool save);
  void CleanAllData();
  void SaveData();

  const std::vector<QBDictionary>& mList() const { return list_; }

 private:
  QBDictionary& Entry(std::string_view key, std::string_view defaultValue, bool* created);
  void Load();
  void Rebuild();

  engine::Preferences& preferences_;
  std::vector<QBDictionary> list_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace QB
