#pragma once
// DBTool: the accessors of the content tables (each reads its table on first use from the
// registry it is given) and the value conversions of table cells. The progression rules'
// operations are reachable as DBTool:: too, through rules/db_tool_rules.h.
#include <string>
#include <string_view>
#include <vector>

#include "tables/number_text.h"
#include "tables/progression_tables.h"
#include "tables/table_registry.h"
#include "tables/vehicle_tables.h"

namespace DBTool {

const tables::tmpl_achievementsDBModel& get_db_achieves(tables::TableRegistry& tables);
const tables::tmpl_carDBModel& get_db_cars(tables::TableRegistry& tables);
const tables::tmpl_mapDBModel& get_db_maps(tables::TableRegistry& tables);
const tables::tmpl_partsDBModel& get_db_parts(tables::TableRegistry& tables);
const tables::tmpl_parts_nameDBModel& get_db_part_names(tables::TableRegistry& tables);
const tables::tmpl_taskDBModel& get_db_tasks(tables::TableRegistry& tables);
const tables::tmpl_challengeDBModel& get_db_challenge(tables::TableRegistry& tables);
const tables::tmpl_change_awardDBModel& get_db_challenge_award(tables::TableRegistry& tables);
const tables::tmpl_sign_inDBModel& get_db_sign_in(tables::TableRegistry& tables);

// "120:0.5:-3" -> {120, 0.5, -3}; an empty or all-blank text gives {0}. Pieces are parsed in the
// invariant form (blanks, sign, decimal point, exponent); a piece that does not parse goes
// through DoParseTest.
std::vector<float> ReadSplitNums(tables::NumberText& culture, std::string_view str);
// Fallback for one piece: "whole.digits" parsed as two integers; 0 (with a log line) on failure.
// The first fallback of a culture (its FormatTest latch) also logs the culture's diagnostic.
float DoParseTest(tables::NumberText& culture, std::string_view value);
// A text holding a 32-bit integer, shown with the culture's group separators ("150000" ->
// "150,000"); any other text unchanged.
std::string StrToNumber(const tables::NumberText& culture, std::string_view str);
// The text of the level cell of level index `level` (0 -> level1 ... 24 -> level25); "" otherwise.
std::string GetPartlevel(const tables::tmpl_partsEntity& part, int level);
// The number of levels of a part: the first L in 10..25 whose cell level(L+1) is empty or has
// price 0; 25 when all are priced.
int GetMaxPartLevel(const tables::tmpl_partsEntity& part);
// By part index (part id - 1); 0 when there is no such part row.
int GetMaxPartLevel(tables::TableRegistry& tables, int part_index);
// The des of the first tmpl_parts_name row whose part_name equals the part's partsName; "" if none.
std::string GetPartDes(tables::TableRegistry& tables, const tables::tmpl_partsEntity& part);

}  // namespace DBTool
