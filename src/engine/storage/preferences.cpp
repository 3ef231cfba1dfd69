/*
 * Keeps typed values in a map that mirrors one JSON file. The constructor fills the map through
 * Load, and getters then read memory alone. Setters and deletions change the map first and then
 * call Save, which writes the whole map out again.
 */
#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>

namespace engine {

// The folder is held by reference, so it must outlive this object.
Preferences::Preferences(const WritableFolder& folder) : folder_(folder) { Load(); }

void Preferences::Load() {
  values_.clear();
  auto text = folder_.ReadText(kFileName);
  if (!text) return;
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below and leaves the map empty.
  auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return;
  for (auto& [key, entry] : doc.items()) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) continue;
    const auto& type = entry["type"];
    const auto& value = entry["value"];
    // The stored tag must agree with the JSON value; an entry that fails is skipped, and the next
    // successful Save drops it from the file.
    if (type == "int" && value.is_number_integer())
      values_[key] = value.get<int>();
    else if (type == "float" && value.is_number())
      values_[key] = value.get<float>();
    else if (type == "string" && value.is_string())
      values_[key] = value.get<std::string>();
  }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Types are not converted: after SetFloat("v", 2.0f), GetInt("v", 5) returns 5.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // An absent key costs no disk write.
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void Preferences::DeleteAll() {
  values_.clear();
  Save();
}

void Preferences::Set(std::string_view key, Value value) {
  // Replaces a value of another type too, and the new value stays in memory even if the write
  // fails.
  values_.insert_or_assign(std::string(key), std::move(value));
  Save();
}

bool Preferences::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    nlohmann::json entry;
    std::visit(
        [&entry](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // The tag lets Load restore the same alternative: SetInt("lives", 3) is stored as
          // "lives": {"type": "int", "value": 3}.
          if constexpr (std::is_same_v<T, int>)
            entry["type"] = "int";
          else if constexpr (std::is_same_v<T, float>)
            entry["type"] = "float";
          else
            entry["type"] = "string";
          entry["value"] = v;
        },
        value);
    doc[key] = std::move(entry);
  }
  last_write_ok_ = folder_.WriteTextAtomic(kFileName, doc.dump(1));
  return last_write_ok_;
}

}  // namespace engine
