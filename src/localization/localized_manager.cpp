/*
 * Turns text keys into the current language's text and keeps the choice of language in the
 * preferences. The stored choice is applied by the first call that needs it, not by the
 * constructor. The key index is built once, while only one language's column of texts is held: a
 * switch makes texts_language_ differ from current_, and the next lookup reloads the column.
 * Listeners run inside the switch, after the new language is set, so their lookups already give
 * the new text.
 */
#include "localization/localized_manager.h"

#include "game/game_context.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

namespace localization {
namespace {
// An empty string counts as blank. The cast matters because isspace is undefined for negative char
// values, which UTF-8 bytes can be.
bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}
}  // namespace

LocalizedManager::LocalizedManager(engine::Preferences& prefs, TableLoader loader, std::string device_language)
    : prefs_(prefs), loader_(std::move(loader)), device_language_(std::move(device_language)) {}

LocalizedManager::~LocalizedManager() = default;

void LocalizedManager::EnsureTable() {
  // Row i of texts_ belongs to index i in by_key_, which is not rebuilt on a switch, so the loader
  // must return the rows in the same order each time.
  if (table_loaded_ && texts_language_ == current_) return;
  std::vector<Row> rows = loader_ ? loader_() : std::vector<Row>{};
  if (!table_loaded_) {
    table_loaded_ = true;
    keys_.clear();
    by_key_.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      keys_.push_back(rows[i].key);
      // The first row of a duplicate key wins; the later one still takes its place in keys_ and
      // texts_, which keeps the indexes aligned.
      if (!by_key_.emplace(rows[i].key, i).second) spdlog::warn("language table: duplicate key {}", rows[i].key);
    }
  }
  // Only the current language is kept: the table holds all of them already, and a switch of
  // language is rare enough to read its column again.
  texts_language_ = current_;
  texts_.clear();
  texts_.reserve(rows.size());
  const auto lang = static_cast<std::size_t>(current_);
  for (Row& row : rows) texts_.push_back(IsValidLanguage(static_cast<int>(lang)) ? std::move(row.cells[lang]) : "");
}

void LocalizedManager::EnsureStarted() {
  if (started_) return;
  // Set before ApplyLanguage, whose listeners may ask for text and come back here; otherwise the
  // start would recurse.
  started_ = true;
  ApplyLanguage(GetUseLanguage());
}

LanguageEnum LocalizedManager::GetUseLanguage() const {
  const std::string stored = prefs_.GetString(kPreferenceKey, "English");
  if (IsBlank(stored)) return GetSystemLanguage();
  return LanguageFromName(stored).value_or(LanguageEnum::English);
}

std::string LocalizedManager::GetContent(std::string_view key) {
  EnsureStarted();
  if (IsBlank(key)) return {};
  EnsureTable();
  auto it = by_key_.find(std::string(key));
  if (it == by_key_.end()) return std::string(key);
  if (!IsValidLanguage(static_cast<int>(current_))) return {};
  return texts_[it->second];
}

std::string LocalizedManager::GetContentFor(std::string_view key, LanguageEnum lang) {
  if (IsBlank(key)) return {};
  // Leaves the column of current_ in texts_, so the comparison with texts_language_ below tells
  // whether a second read is needed.
  EnsureTable();
  auto it = by_key_.find(std::string(key));
  if (it == by_key_.end()) return std::string(key);
  const int l = static_cast<int>(lang);
  if (!IsValidLanguage(l)) return {};
  if (lang == texts_language_) return texts_[it->second];
  // Another language (the language sheet): read from the table, once per call.
  std::vector<Row> rows = loader_ ? loader_() : std::vector<Row>{};
  // The index comes from the first load, and this fresh read may hold fewer rows.
  if (it->second >= rows.size()) return {};
  return std::move(rows[it->second].cells[static_cast<std::size_t>(l)]);
}

LanguageEnum LocalizedManager::CurrentLanguage() {
  EnsureStarted();
  return current_;
}

void LocalizedManager::SetCurrentLanguage(LanguageEnum lang) {
  EnsureStarted();
  ApplyLanguage(lang);
}

void LocalizedManager::ApplyLanguage(LanguageEnum lang) {
  if (lang == current_) return;
  const LanguageInfo* info = InfoOf(lang);
  if (!info) return;  // only the 26 languages can be chosen
  current_ = lang;
  prefs_.SetString(kPreferenceKey, info->name);
  // A listener may add or remove listeners; notify the ones registered now.
  auto snapshot = listeners_;
  for (auto& [id, listener] : snapshot) {
    if (listener) listener();
  }
}

LocalizedManager::ListenerId LocalizedManager::AddSwitchLanguageAction(Listener listener) {
  listeners_.emplace_back(next_listener_, std::move(listener));
  // Ids start at 1 and count up, so a component's initial listener_ of 0 matches no listener.
  return next_listener_++;
}

void LocalizedManager::RemoveSwitchLanguageAction(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

const std::vector<std::string>& LocalizedManager::Keys() {
  EnsureTable();
  return keys_;
}

std::string Text(const game::GameContext* context, std::string_view key) {
  if (!context || !context->localization) return std::string(key);
  return context->localization->GetContent(key);
}

// Works in one pass and does not scan inserted parameters again. "{{{0}}}" with "7" gives "{7}":
// the first pair becomes a brace, "{0}" becomes 7, and the last pair closes it.
std::string FormatText(std::string_view format, const std::vector<std::string>& parameters) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      bool digits = false;
      while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
        // Builds the decimal index digit by digit: "{12}" gives 1, then 1 * 10 + 2 = 12.
        index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < format.size() && format[j] == '}' && index < parameters.size()) {
        out += parameters[index];
        // Leaves i on the closing brace, which the loop's own step then passes.
        i = j;
        continue;
      }
    }
    // A placeholder that did not match, such as "{x}", loses nothing: its brace is copied here and
    // the rest follows in later steps.
    out += c;
  }
  return out;
}

}  // namespace localization
