#pragma once
// Rows of the language table: a source-text key, a translator's note and one text per language.
// Indexed by Key, not by an id.
#include <span>
#include <string>
#include <string_view>

#include "tables/db_model.h"

namespace tables {

struct LanguageEntity {
  static constexpr bool kRowsRequired = true;  // the game cannot run without these rows
  using KeyType = std::string;
  std::string Key, Desc;
  std::string CN, EN, FR, DE, IT, ES, PT, JP, RU, DK, CN2, UAE, KR, CZ, GR, FI, HU, LT, MY, NL, PL, BR, RO, SL, SE, TG;

  static constexpr int kLanguageCount = 26;
  // The text column of language `index` (LanguageEnum order, 0 = CN ... 25 = TG), or nullptr.
  const std::string* Text(int index) const;

  const std::string& IndexKey() const { return Key; }
  static std::span<const ColumnDef<LanguageEntity>> Columns();
};

class LanguageDBModel final : public DBTable<LanguageEntity> {
 public:
  static constexpr std::string_view kModelName = "LanguageDBModel";
};

}  // namespace tables
