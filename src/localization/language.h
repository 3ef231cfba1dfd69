#pragma once
// The 26 languages of the game. The integer values are stored and compared; never reorder,
// only append.
#include <array>
#include <optional>
#include <string_view>

namespace localization {

enum class LanguageEnum : int {
  Chinese = 0,
  English = 1,
  French = 2,
  German = 3,
  Italian = 4,
  Spanish = 5,
  Portuguese = 6,
  Japanese = 7,
  Russian = 8,
  Danish = 9,
  TraditionalChinese = 10,
  Arabic = 11,
  Korean = 12,
  Czech = 13,
  Greek = 14,
  Finnish = 15,
  Hungarian = 16,
  Lithuanian = 17,
  Malay = 18,
  Dutch = 19,
  Polish = 20,
  Brazilian = 21,
  Romanian = 22,
  Slovak = 23,
  Swedish = 24,
  Tagalog = 25,
};

inline constexpr int kLanguageCount = 26;

struct LanguageInfo {
  std::string_view name;    // enum member name, stored under the preference "Language"
  std::string_view column;  // column of the language table
  std::string_view tag;     // BCP-47 tag: fonts, line breaking and number formatting
};

inline constexpr std::array<LanguageInfo, kLanguageCount> kLanguages{{
    {"Chinese", "CN", "zh-Hans"},
    {"English", "EN", "en"},
    {"French", "FR", "fr"},
    {"German", "DE", "de"},
    {"Italian", "IT", "it"},
    {"Spanish", "ES", "es"},
    {"Portuguese", "PT", "pt-PT"},
    {"Japanese", "JP", "ja"},
    {"Russian", "RU", "ru"},
    {"Danish", "DK", "da"},
    {"TraditionalChinese", "CN2", "zh-Hant"},
    {"Arabic", "UAE", "ar"},
    {"Korean", "KR", "ko"},
    {"Czech", "CZ", "cs"},
    {"Greek", "GR", "el"},
    {"Finnish", "FI", "fi"},
    {"Hungarian", "HU", "hu"},
    {"Lithuanian", "LT", "lt"},
    {"Malay", "MY", "ms"},
    {"Dutch", "NL", "nl"},
    {"Polish", "PL", "pl"},
    {"Brazilian", "BR", "pt-BR"},
    {"Romanian", "RO", "ro"},
    {"Slovak", "SL", "sk"},
    {"Swedish", "SE", "sv"},
    {"Tagalog", "TG", "fil"},
}};

inline constexpr bool IsValidLanguage(int value) { return value >= 0 && value < kLanguageCount; }

// Info of a language; values outside 0..25 have none.
inline const LanguageInfo* InfoOf(LanguageEnum lang) {
  const int v = static_cast<int>(lang);
  return IsValidLanguage(v) ? &kLanguages[static_cast<std::size_t>(v)] : nullptr;
}

// The member of that exact name ("English", "TraditionalChinese"), or none.
std::optional<LanguageEnum> LanguageFromName(std::string_view name);

// The device language, given as an ISO 639 code with optional script/region
// ("pl", "pl_PL.UTF-8", "zh-Hant-TW", "zh_TW"), mapped to the language the game uses.
// Danish, Japanese, Russian, Arabic and every language not translated for devices give English.
LanguageEnum MapDeviceLanguage(std::string_view code);

// The previous / next language in enum order, wrapping around.
inline LanguageEnum PreviousLanguage(LanguageEnum l) {
  return static_cast<LanguageEnum>((static_cast<int>(l) + kLanguageCount - 1) % kLanguageCount);
}
inline LanguageEnum NextLanguage(LanguageEnum l) {
  return static_cast<LanguageEnum>((static_cast<int>(l) + 1) % kLanguageCount);
}

}  // namespace localization
