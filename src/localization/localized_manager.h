#pragma once
// The one text lookup of the game: a key (usually the Chinese source text) gives the text of
// the current language from the language table. The manager also holds the current language,
// remembers it in the stored preference "Language" and tells its listeners when it changes.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/storage/preferences.h"
#include "localization/language.h"

namespace game {
class GameContext;
}

namespace localization {

class LocalizedManager {
 public:
  // One row of the language table: the key and one cell per language, in LanguageEnum order.
  struct Row {
    std::string key;
    std::array<std::string, kLanguageCount> cells;
  };
  using TableLoader = std::function<std::vector<Row>()>;
  using Listener = std::function<void()>;
  using ListenerId = std::size_t;

  inline static constexpr std::string_view kPreferenceKey = "Language";

  // `device_language` is the platform's language code ("pl_PL", "zh-Hant"); the table is loaded
  // by `loader` on first use. The host puts it on the game context (GameContext::localization).
  LocalizedManager(engine::Preferences& prefs, TableLoader loader, std::string device_language);
  ~LocalizedManager();
  LocalizedManager(const LocalizedManager&) = delete;
  LocalizedManager& operator=(const LocalizedManager&) = delete;

  // Blank or absent key: "". No row: the key itself. Otherwise the cell of the current language
  // (an empty cell stays empty). A current language outside 0..25 gives "".
  std::string GetContent(std::string_view key);
  // The same lookup in another language, without changing the current one.
  std::string GetContentFor(std::string_view key, LanguageEnum lang);

  LanguageEnum CurrentLanguage();
  // Equal to the current one: nothing. Otherwise store it, write its name to "Language", notify.
  void SetCurrentLanguage(LanguageEnum lang);

  ListenerId AddSwitchLanguageAction(Listener listener);
  void RemoveSwitchLanguageAction(ListenerId id);

  // The start-up choice: "Language" (absent reads as "English"); blank uses the device language;
  // an unknown name falls back to English.
  LanguageEnum GetUseLanguage() const;
  LanguageEnum GetSystemLanguage() const { return MapDeviceLanguage(device_language_); }

  // Every key of the table in table order.
  const std::vector<std::string>& Keys();

 private:
  void EnsureStarted();
  void EnsureTable();
  void ApplyLanguage(LanguageEnum lang);

  engine::Preferences& prefs_;
  TableLoader loader_;
  std::string device_language_;
  LanguageEnum current_ = LanguageEnum::Chinese;
  bool started_ = false;
  bool table_loaded_ = false;
  std::vector<std::string> texts_;  // the cell of each row (by_key_'s index) in texts_language_
  LanguageEnum texts_language_ = LanguageEnum::Chinese;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, std::size_t> by_key_;
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId next_listener_ = 1;
};

// The text of `key` through the game context's lookup; the key itself when there is no context
// or it has no lookup (a headless run that shows the keys).
std::string Text(const game::GameContext* context, std::string_view key);

// Fills "{0}", "{1}", ... with the parameters in order ("{{" and "}}" give braces); a
// placeholder without a parameter is left as it stands.
std::string FormatText(std::string_view format, const std::vector<std::string>& parameters);

}  // namespace localization
