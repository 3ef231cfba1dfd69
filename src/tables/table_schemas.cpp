/*
 * Instantiates one template per listed model type to read its name and columns, then hands out the
 * resulting list whole or searched by table name. The list is built on the first call and never
 * changed, so pointers into it stay valid while the program runs.
 */
#include "tables/table_schemas.h"

#include "tables/language_table.h"
#include "tables/progression_tables.h"
#include "tables/vehicle_tables.h"

namespace tables {

namespace {

template <class M>
TableSchema SchemaOf() {
  TableSchema s;
  s.model_name = M::kModelName;
  // Cuts the seven characters of "DBModel" off the end: "tmpl_carDBModel" (15) becomes "tmpl_car"
  // (8).
  s.table_name = M::kModelName.substr(0, M::kModelName.size() - std::string_view("DBModel").size());
  for (const auto& c : M::Entity::Columns()) s.columns.push_back({c.name, c.kind});
  return s;
}

}  // namespace

const std::vector<TableSchema>& AllTableSchemas() {
  static const std::vector<TableSchema> all{
      SchemaOf<tmpl_achievementsDBModel>(), SchemaOf<tmpl_carDBModel>(),          SchemaOf<tmpl_mapDBModel>(),
      SchemaOf<tmpl_partsDBModel>(),        SchemaOf<tmpl_parts_nameDBModel>(),   SchemaOf<tmpl_taskDBModel>(),
      SchemaOf<tmpl_challengeDBModel>(),    SchemaOf<tmpl_change_awardDBModel>(), SchemaOf<tmpl_sign_inDBModel>(),
      SchemaOf<LanguageDBModel>(),
  };
  return all;
}

// Exact match only; an unknown name gives nullptr.
const TableSchema* FindSchemaByTableName(std::string_view table_name) {
  for (const auto& s : AllTableSchemas())
    if (s.table_name == table_name) return &s;
  return nullptr;
}

}  // namespace tables
