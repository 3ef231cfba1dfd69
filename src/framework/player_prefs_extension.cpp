/*
 * Stores integer and string lists as single texts in the preferences. Setters build the text and
 * pass it to Store, which also saves; getters split the text again with SplitEscaped. The getters
 * with a default build on the plain ones and fill in when those return an empty list.
 */
#include "framework/player_prefs_extension.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "engine/storage/preferences.h"
#include "framework/escaped_list.h"

namespace QB {

bool PlayerPrefsExtension::Store(std::string_view key, const std::string& text) {
  preferences_.SetString(key, text);
  if (preferences_.Save()) return true;
  // After a failed save the key is overwritten with an empty text, so the unsaved value does not
  // stay in the preferences.
  preferences_.SetString(key, "");
  return false;
}

bool PlayerPrefsExtension::SetIntArray(std::string_view key, const std::vector<int32_t>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Digits and minus signs never contain "|", so no escaping is needed: 3 and -1 become `3|-1`.
    if (i) text += '|';
    text += std::to_string(values[i]);
  }
  return Store(key, text);
}

std::vector<int32_t> PlayerPrefsExtension::GetIntArray(std::string_view key) const {
  std::vector<int32_t> out;
  for (const std::string& piece : SplitEscaped(preferences_.GetString(key), "|")) {
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must use up the whole piece: `12x` stops at the x and is skipped, as are an empty
    // piece and a value beyond 32 bits. Later values move up, so `3|x|7` gives 3 and 7.
    if (ec == std::errc() && ptr == piece.data() + piece.size())
      out.push_back(value);
    else
      spdlog::warn("stored integer array \"{}\": \"{}\" is not a whole number; skipped", key, piece);
  }
  return out;
}

std::vector<int32_t> PlayerPrefsExtension::GetIntArray(std::string_view key, int32_t defaultValue,
                                                       std::size_t size) const {
  auto values = GetIntArray(key);
  // The default applies to any empty result, including a stored list in which no piece was a valid
  // number.
  if (values.empty()) values.assign(size, defaultValue);
  return values;
}

bool PlayerPrefsExtension::SetStringArray(std::string_view key, const std::vector<std::string>& values,
                                          std::string_view separator) {
  return Store(key, JoinEscaped(values, separator.empty() ? "\n" : separator));
}

std::vector<std::string> PlayerPrefsExtension::GetStringArray(std::string_view key, std::string_view separator) const {
  // An empty separator means a line break, as in SetStringArray; both calls need the same one for
  // the items to come back whole.
  return SplitEscaped(preferences_.GetString(key), separator.empty() ? "\n" : separator);
}

std::vector<std::string> PlayerPrefsExtension::GetStringArray(std::string_view key, std::string_view separator,
                                                              const std::string& defaultValue, std::size_t size) const {
  auto values = GetStringArray(key, separator);
  if (values.empty()) values.assign(size, defaultValue);
  return values;
}

}  // namespace QB
