#pragma once
// The framework's localization service: the current language and the raw dictionary strings.
// A dictionary is a JSON object of key -> text. Reading one builds a new table and swaps it in
// only when the whole file was good, so a failed load keeps the texts there were.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/event_pool.h"

namespace engine {
class AssetStore;
}

namespace QB {

// Event ids the service fires (at once) after a read; the user data is the reader's.
inline constexpr int32_t kEventLoadDictionarySuccess = 91001;
inline constexpr int32_t kEventLoadDictionaryFailure = 91002;

class QBLocalization {
 public:
  QBLocalization(const engine::AssetStore& assets, EventPool& events) : assets_(assets), events_(events) {}

  const std::string& Language() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

  bool HasRawString(std::string_view key) const { return strings_.count(std::string(key)) != 0; }
  // The text of the key, or the key itself when absent.
  std::string GetRawString(std::string_view key) const;
  void AddRawString(std::string key, std::string text) { strings_[std::move(key)] = std::move(text); }
  void RemoveAllRawStrings() { strings_.clear(); }
  std::size_t RawStringCount() const { return strings_.size(); }

  // Reads the dictionary asset (a framework asset name, see AssetUtility) and fires
  // kEventLoadDictionarySuccess (event type: the asset name) or kEventLoadDictionaryFailure
  // (user data: the caller's; the failure text in EventType).
  void ReadData(const std::string& assetName, std::any userData);

 private:
  const engine::AssetStore& assets_;
  EventPool& events_;
  std::string language_ = "English";
  std::unordered_map<std::string, std::string> strings_;
};

}  // namespace QB
