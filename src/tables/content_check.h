#pragma once
// The content check: the bounds the game relies on, checked over the compiled tables and the
// templates in a content folder. Each module checks the rows whose rules it owns; this file
// holds the problem list those checks report to and the checks of the tables' own shape.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "tables/table_registry.h"

namespace tables {

class ContentCheck {
 public:
  // One line per problem goes to `out`. A table that cannot be read is a problem too, and
  // reads as empty.
  ContentCheck(const engine::AssetStore& content, std::ostream& out);

  void Problem(const std::string& line);
  int problems() const { return problems_; }

  template <class M>
  const M& Load() {
    return registry_.Get<M>();
  }
  const engine::AssetStore& content() const { return content_; }
  bool HasResource(const std::string& name) const;

  // A problem unless the rows' ids run 1..n in order without gaps.
  template <class M>
  void CheckIds(const M& table, std::string_view what) {
    for (std::size_t i = 0; i < table.Table.size(); ++i) {
      const int want = static_cast<int>(i) + 1;
      if (table.Table[i].id != want) {
        IdGap(what, want, table.Table[i].id, table.Table.size());
        return;
      }
    }
  }

  // The numbers of a colon-separated cell, or none when a piece is not a plain number: the
  // game would read a bad piece as 0.
  static std::optional<std::vector<double>> SplitStrict(const std::string& text);

 private:
  void IdGap(std::string_view what, int want, int got, std::size_t rows);

  const engine::AssetStore& content_;
  std::ostream& out_;
  TableRegistry registry_;
  int problems_ = 0;
};

// Reads every table the checks use, so that a missing one is reported once, up front.
void LoadCheckedTables(ContentCheck& check);
// Vehicle and map rows: how many fit the profile, and their ids.
void CheckVehicleAndMapRows(ContentCheck& check);

}  // namespace tables
