#pragma once
// Stored preferences: int, float and string values by key, kept in one JSON file in the
// writable folder and rewritten atomically on every change, so a torn write never loses
// the values that were there before.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/writable_folder.h"

namespace engine {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  explicit Preferences(const WritableFolder& folder);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes now; the setters already write, so this only reports whether the last write held.
  bool Save();

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void Set(std::string_view key, Value value);

  const WritableFolder& folder_;
  std::map<std::string, Value, std::less<>> values_;
  bool last_write_ok_ = true;
};

}  // namespace engine
