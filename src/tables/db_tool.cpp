/*
 * Turns content-table cells into numbers and display text. A cell with several values is split at
 * ':' and each piece is tried first as an invariant float; a piece that fails goes on to the
 * whole.digits fallback, which logs. FirstNum follows the same two steps silently, and the
 * part-level count uses it to look for a price. The registry comes from the caller, and the
 * culture object carries the FormatTest latch between calls.
 */
#include "tables/db_tool.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "tables/number_text.h"

namespace DBTool {

const tables::tmpl_achievementsDBModel& get_db_achieves(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_achievementsDBModel>();
}
const tables::tmpl_carDBModel& get_db_cars(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_carDBModel>();
}
const tables::tmpl_mapDBModel& get_db_maps(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_mapDBModel>();
}
const tables::tmpl_partsDBModel& get_db_parts(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_partsDBModel>();
}
const tables::tmpl_parts_nameDBModel& get_db_part_names(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_parts_nameDBModel>();
}
const tables::tmpl_taskDBModel& get_db_tasks(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_taskDBModel>();
}
const tables::tmpl_challengeDBModel& get_db_challenge(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_challengeDBModel>();
}
// The model is tmpl_change_award, the table whose ids a tmpl_challenge row lists in its Distance
// text.
const tables::tmpl_change_awardDBModel& get_db_challenge_award(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_change_awardDBModel>();
}
const tables::tmpl_sign_inDBModel& get_db_sign_in(tables::TableRegistry& tables) {
  return tables.Get<tables::tmpl_sign_inDBModel>();
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Narrows the view without copying, so the result is valid only as long as the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Invariant float: optional blanks, optional sign, digits with a '.' point, optional exponent.
bool ParseInvariantFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // One sign is gone already and from_chars would take a further '-' itself, so a text such as
  // "--5" is refused here.
  if (s.empty() || s.front() == '+' || s.front() == '-') return false;
  // from_chars does not take hex or "inf"/"nan" in the general format unless spelled so; refuse
  // anything that is not digits, '.', or an exponent.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
  float v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    v = std::numeric_limits<float>::infinity();
  } else if (ec != std::errc() || ptr != s.data() + s.size()) {
    // A partial read counts as failure: "1.2.3" stops after 1.2 and leaves ".3" unread.
    return false;
  }
  out = negative ? -v : v;
  return true;
}

// Integer as the current culture reads it: blanks around, an optional leading sign.
template <class T>
bool ParseInteger(std::string_view s, T& out) {
  s = Trim(s);
  // from_chars does not accept a leading '+', so it is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  // from_chars stores the value before the end check below, so out may have changed even when the
  // result is false: "12a" stores 12.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// "whole.digits" read as two integers, the fraction taking the whole part's sign; nullopt when
// the text is not of that form.
std::optional<float> WholeDotDigits(std::string_view value) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto dot = value.find('.', start);
    parts.push_back(value.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  long long whole = 0;
  long long digits = 0;
  // Pieces after the second are ignored, so "1.2.3", refused as a float, becomes 1.2 here.
  if (parts.size() < 2 || !ParseInteger(parts[0], whole) || !ParseInteger(parts[1], digits)) return std::nullopt;
  // The length of the text scales the fraction, so leading zeros count: "3.05" gives 5 * 10^-2 =
  // 0.05 and a result of 3.05.
  const double fraction = static_cast<double>(digits) * std::pow(10.0, -static_cast<double>(parts[1].size()));
  const double sign = whole < 0 ? -1.0 : 1.0;
  return static_cast<float>(static_cast<double>(whole) + sign * fraction);
}

// The first piece of a cell as ReadSplitNums reads it, without its diagnostics.
float FirstNum(std::string_view str) {
  if (Trim(str).empty()) return 0.0f;
  const std::string_view piece = str.substr(0, str.find(':'));
  float v = 0;
  return ParseInvariantFloat(piece, v) ? v : WholeDotDigits(piece).value_or(0.0f);
}

}  // namespace

float DoParseTest(tables::NumberText& culture, std::string_view value) {
  if (!culture.FormatTest) {
    // Latched whether or not the piece then parses: the culture line marks the first use of the
    // fallback, not a failed read.
    culture.FormatTest = true;
    spdlog::error("{} TryParse Float InvariantInfo fail:{} CurrentCulture:{} InvariantInfo:{}", culture.LocaleName(),
                  std::string(value), culture.FormatDecimalForLog(1.5), "1.5");
  }
  const std::optional<float> read = WholeDotDigits(value);
  if (!read)
    spdlog::info("Split.Parse fail:{}", "'" + std::string(value) + "' is not a number of the form whole.digits");
  return read.value_or(0.0f);
}

std::vector<float> ReadSplitNums(tables::NumberText& culture, std::string_view str) {
  if (Trim(str).empty()) return {0.0f};
  std::vector<float> nums;
  std::size_t start = 0;
  while (true) {
    const auto colon = str.find(':', start);
    const auto piece = str.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    float v = 0;
    // An empty piece still adds an entry, 0, so later values keep their positions: "5::7" gives
    // {5, 0, 7}.
    nums.push_back(ParseInvariantFloat(piece, v) ? v : DoParseTest(culture, piece));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return nums;
}

std::string StrToNumber(const tables::NumberText& culture, std::string_view str) {
  std::int32_t v = 0;
  // A number beyond 32 bits, such as "3000000000", or one with a decimal point fails to parse and
  // comes back as it was.
  if (ParseInteger(str, v)) return culture.FormatN0(v);
  return std::string(str);
}

std::string GetPartlevel(const tables::tmpl_partsEntity& part, int level) {
  const std::string* cell = part.Level(level);
  return cell ? *cell : std::string();
}

int GetMaxPartLevel(const tables::tmpl_partsEntity& part) {
  // Index `levels` names the column level(levels + 1), so a blank level11 is met at levels = 10
  // and gives 10. The search starts there, so blanks in the first ten columns go unnoticed.
  for (int levels = 10; levels < tables::tmpl_partsEntity::kLevelColumns; ++levels) {
    const std::string cell = GetPartlevel(part, levels);
    // Only whether a price is there: a malformed cell is the content check's to report.
    if (Trim(cell).empty() || FirstNum(cell) == 0.0f) return levels;
  }
  return tables::tmpl_partsEntity::kLevelColumns;
}

int GetMaxPartLevel(tables::TableRegistry& tables, int part_index) {
  const auto* part = get_db_parts(tables).GetEntity(part_index + 1);
  return part ? GetMaxPartLevel(*part) : 0;
}

std::string GetPartDes(tables::TableRegistry& tables, const tables::tmpl_partsEntity& part) {
  // Rows are matched by name, not by id, hence the scan in table order.
  for (const auto& row : get_db_part_names(tables).Table)
    if (row.part_name == part.partsName) return row.des;
  return {};
}

}  // namespace DBTool
