/*
 * Turns stored names and device codes into language values. Names must match exactly and may give
 * no result, while device codes ignore case and fall back to English.
 */
#include "localization/language.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace localization {

std::optional<LanguageEnum> LanguageFromName(std::string_view name) {
  for (int i = 0; i < kLanguageCount; ++i) {
    if (kLanguages[static_cast<std::size_t>(i)].name == name) return static_cast<LanguageEnum>(i);
  }
  return std::nullopt;
}

LanguageEnum MapDeviceLanguage(std::string_view code) {
  std::string c;
  // The cast to unsigned char is needed because tolower is undefined for negative values.
  for (char ch : code) c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // "pl_PL.UTF-8" gives "pl"; a code without a separator is kept whole.
  const std::string primary = c.substr(0, c.find_first_of("-_.@"));
  if (primary == "zh") {
    // Chinese is split by script or region anywhere in the code: "zh-Hant-TW" is traditional,
    // "zh_CN" is not.
    const bool traditional = c.find("hant") != std::string::npos || c.find("tw") != std::string::npos ||
                             c.find("hk") != std::string::npos || c.find("mo") != std::string::npos;
    return traditional ? LanguageEnum::TraditionalChinese : LanguageEnum::Chinese;
  }
  static constexpr std::pair<std::string_view, LanguageEnum> kDevice[] = {
      {"cs", LanguageEnum::Czech},      {"nl", LanguageEnum::Dutch},   {"fi", LanguageEnum::Finnish},
      {"fr", LanguageEnum::French},     {"de", LanguageEnum::German},  {"el", LanguageEnum::Greek},
      {"hu", LanguageEnum::Hungarian},  {"it", LanguageEnum::Italian}, {"ko", LanguageEnum::Korean},
      {"lt", LanguageEnum::Lithuanian}, {"pl", LanguageEnum::Polish},  {"pt", LanguageEnum::Portuguese},
      {"ro", LanguageEnum::Romanian},   {"sk", LanguageEnum::Slovak},  {"es", LanguageEnum::Spanish},
      {"sv", LanguageEnum::Swedish},
  };
  // Only the primary part is compared, so "pt_BR" gives Portuguese.
  for (auto [iso, lang] : kDevice) {
    if (primary == iso) return lang;
  }
  return LanguageEnum::English;
}

}  // namespace localization
