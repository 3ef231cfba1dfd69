/*
 * Supplies what the localization code needs for each language: its texts, copied out of the
 * content table, and its locale name for number formatting. LoadLanguageRows builds rows whose
 * cells stand in enum order, the order CheckKeys relies on when it names a column.
 */
#include "localization/language_source.h"

#include "tables/language_table.h"
#include "tables/table_registry.h"

namespace localization {

std::vector<LocalizedManager::Row> LoadLanguageRows(tables::TableRegistry& tables) {
  std::vector<LocalizedManager::Row> rows;
  // Held by reference, so only the rows built below are copies.
  const auto& model = tables.Get<tables::LanguageDBModel>();
  rows.reserve(model.Table.size());
  for (const tables::LanguageEntity& e : model.Table) {
    LocalizedManager::Row row;
    row.key = e.Key;
    for (int i = 0; i < kLanguageCount; ++i) {
      // A language without a text leaves its cell empty, which CheckKeys then reports.
      if (const std::string* text = e.Text(i)) row.cells[static_cast<std::size_t>(i)] = *text;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The result is meant for tables::NumberText, as in SampleLine. These names differ from the tags
// in kLanguages, so a new language needs an entry in both places.
std::string NumberLocaleOf(LanguageEnum lang) {
  switch (lang) {
    case LanguageEnum::Chinese:
      return "zh_CN";
    case LanguageEnum::English:
      return "en_US";
    case LanguageEnum::French:
      return "fr_FR";
    case LanguageEnum::German:
      return "de_DE";
    case LanguageEnum::Italian:
      return "it_IT";
    case LanguageEnum::Spanish:
      return "es_ES";
    case LanguageEnum::Portuguese:
      return "pt_PT";
    case LanguageEnum::Japanese:
      return "ja_JP";
    case LanguageEnum::Russian:
      return "ru_RU";
    case LanguageEnum::Danish:
      return "da_DK";
    case LanguageEnum::TraditionalChinese:
      return "zh_TW";
    case LanguageEnum::Arabic:
      // The ICU keyword asks for Latin digits in place of Arabic-Indic ones.
      return "ar_AE@numbers=latn";
    case LanguageEnum::Korean:
      return "ko_KR";
    case LanguageEnum::Czech:
      return "cs_CZ";
    case LanguageEnum::Greek:
      return "el_GR";
    case LanguageEnum::Finnish:
      return "fi_FI";
    case LanguageEnum::Hungarian:
      return "hu_HU";
    case LanguageEnum::Lithuanian:
      return "lt_LT";
    case LanguageEnum::Malay:
      return "ms_MY";
    case LanguageEnum::Dutch:
      return "nl_NL";
    case LanguageEnum::Polish:
      return "pl_PL";
    case LanguageEnum::Brazilian:
      return "pt_BR";
    case LanguageEnum::Romanian:
      return "ro_RO";
    case LanguageEnum::Slovak:
      return "sk_SK";
    case LanguageEnum::Swedish:
      return "sv_SE";
    case LanguageEnum::Tagalog:
      return "fil_PH";
  }
  // Reached by a value outside the enum, such as 26 cast to LanguageEnum.
  return "en_US";
}

}  // namespace localization
