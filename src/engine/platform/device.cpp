/*
 * Answers questions about the machine through the environment and SDL, and carries out links and
 * vibration. The language is found in two steps: LocaleCode picks a code, then LanguageForLocale
 * maps it to an English name. Requests are recorded in the object as well as acted on.
 */
#include "engine/platform/device.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

std::string Device::LocaleCode() const {
  // Same precedence as POSIX: LC_ALL overrides LC_MESSAGES, which overrides LANG. Unset, empty,
  // "C" and "POSIX" values fall through to the next source.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
      std::string s(v);
      // Cuts encoding and modifier: "de_DE.UTF-8" becomes "de_DE".
      return s.substr(0, s.find_first_of(".@"));
    }
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    if (locales[0].language) {
      code = locales[0].language;
      if (locales[0].country) code += std::string("_") + locales[0].country;
    }
    // SDL allocates the list as one block, so one free is enough, after the strings have been
    // copied.
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  return "en";
}

std::string Device::LanguageForLocale(const std::string& code) {
  std::string c = code;
  // Taken as unsigned char because tolower is undefined for negative values.
  std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  std::replace(c.begin(), c.end(), '-', '_');
  const std::string lang = c.substr(0, c.find('_'));
  if (lang == "zh") {
    // Script or region decides: "zh-Hant" and "zh_TW" are traditional, a bare "zh" is simplified.
    const bool traditional = c.find("tw") != std::string::npos || c.find("hk") != std::string::npos ||
                             c.find("mo") != std::string::npos || c.find("hant") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},   {"ja", "Japanese"},  {"ko", "Korean"},     {"de", "German"},     {"fr", "French"},
      {"es", "Spanish"},   {"it", "Italian"},   {"pt", "Portuguese"}, {"ru", "Russian"},    {"ar", "Arabic"},
      {"tr", "Turkish"},   {"th", "Thai"},      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ms", "Malay"},
      {"pl", "Polish"},    {"nl", "Dutch"},     {"sv", "Swedish"},    {"da", "Danish"},     {"fi", "Finnish"},
      {"nb", "Norwegian"}, {"no", "Norwegian"}, {"cs", "Czech"},      {"hu", "Hungarian"},  {"el", "Greek"},
      {"he", "Hebrew"},    {"uk", "Ukrainian"}, {"ro", "Romanian"},   {"hi", "Hindi"},
  };
  for (const auto& [k, v] : kNames)
    if (lang == k) return v;
  return "English";
}

std::string Device::Language() const { return LanguageForLocale(LocaleCode()); }

int Device::MemoryMiB() const { return SDL_GetSystemRAM(); }

std::string Device::Model() const { return std::string("Desktop ") + SDL_GetPlatform(); }

bool Device::OpenUrl(const std::string& url) {
  const bool http = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!http || url.find_first_of(" \n\r\t\"'`") != std::string::npos) {
    spdlog::warn("refusing to open link: {}", url);
    return false;
  }
  // Recorded even when opening for real is off, so true means the address was accepted, not that a
  // browser started.
  opened_.push_back(url);
  spdlog::info("open link: {}", url);
  if (open_for_real_) SDL_OpenURL(url.c_str());
  return true;
}

void Device::Vibrate(int milliseconds) {
  ++vibrations_;
  spdlog::info("vibrate {} ms", milliseconds);
  if (vibration_sink_) vibration_sink_(milliseconds);
}

}  // namespace engine
