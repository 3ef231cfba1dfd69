#pragma once
// The column names and kinds of every table, by model name, for content tools (the table
// compiler and the content check). Built from the row records, so they cannot drift apart.
#include <string>
#include <string_view>
#include <vector>

#include "tables/db_model.h"

namespace tables {

struct TableSchema {
  std::string_view model_name;  // "tmpl_carDBModel"
  std::string_view table_name;  // "tmpl_car": the CSV file stem
  struct Column {
    std::string_view name;
    CellKind kind;
  };
  std::vector<Column> columns;  // file order; column 0 is the index key (id, or Key)
};

const std::vector<TableSchema>& AllTableSchemas();
const TableSchema* FindSchemaByTableName(std::string_view table_name);

}  // namespace tables
