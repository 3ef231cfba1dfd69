#pragma once
// Where the lookup's rows come from, and what a language means to the number formatter.
#include <string>
#include <vector>

#include "localization/language.h"
#include "localization/localized_manager.h"

namespace tables {
class TableRegistry;
}

namespace localization {

// The rows of "DBModel/LanguageDBModel" from `tables`.
std::vector<LocalizedManager::Row> LoadLanguageRows(tables::TableRegistry& tables);

// ICU locale id for "N0" numbers in that language. Arabic keeps Western digits, grouped
// with commas, as the game's fonts and layouts expect.
std::string NumberLocaleOf(LanguageEnum lang);

}  // namespace localization
