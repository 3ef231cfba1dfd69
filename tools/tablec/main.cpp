// tablec: compiles an authored CSV table (content/tables/<table>.csv) into the game's binary
// table file (<table>DBModel.bytes). The CSV's header row must name the row record's columns in
// file order. Refuses, naming the file, row and column: a header that does not match, a row with
// the wrong number of cells, a bad integer, a duplicate id (or language key), a text of 65536
// bytes or more. The second header integer of the output holds the number of columns per row.
//
//   tablec <table.csv> <out.bytes>
// (The content check over compiled tables is tools/contentcheck.)
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "csv_reader.h"
#include "engine/assets/asset_store.h"
#include "tables/memory_stream.h"
#include "tables/table_schemas.h"

namespace {

bool ParseInt32(const std::string& s, std::int32_t& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (*b == '+') ++b;
  auto [ptr, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && ptr == e;
}

int Fail(const std::string& file, const std::string& where, const std::string& what) {
  std::cerr << file << ":" << where << ": " << what << "\n";
  return 1;
}

int Compile(const std::filesystem::path& csv_path, const std::filesystem::path& out_path) {
  const std::string file = csv_path.string();
  const tables::TableSchema* schema = tables::FindSchemaByTableName(csv_path.stem().string());
  if (schema == nullptr) return Fail(file, "1", "no table named '" + csv_path.stem().string() + "'");
  auto text = engine::ReadWholeFile(csv_path);
  if (!text) return Fail(file, "1", "cannot read the file");
  CsvResult csv = ReadCsv(*text);
  if (!csv.error.empty()) return Fail(file, "line " + std::to_string(csv.error_line), csv.error);
  if (csv.records.empty()) return Fail(file, "1", "no header row");

  const auto& header = csv.records.front();
  const auto& cols = schema->columns;
  for (std::size_t c = 0; c < std::max(header.cells.size(), cols.size()); ++c) {
    const std::string got = c < header.cells.size() ? header.cells[c] : std::string("(nothing)");
    const std::string want = c < cols.size() ? std::string(cols[c].name) : std::string("(no column)");
    if (got != want)
      return Fail(file, "row 1, column " + std::to_string(c + 1),
                  "header names '" + got + "' but " + std::string(schema->model_name) + " has '" + want + "' there");
  }

  tables::MMO_MemoryStream out;
  out.WriteInt(static_cast<std::int32_t>(csv.records.size() - 1));
  out.WriteInt(static_cast<std::int32_t>(cols.size()));
  std::set<std::string> keys;
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    const auto& rec = csv.records[r];
    const std::string row = "row " + std::to_string(r + 1) + " (line " + std::to_string(rec.line) + ")";
    if (rec.cells.size() != cols.size())
      return Fail(file, row,
                  "has " + std::to_string(rec.cells.size()) + " cells, the header has " + std::to_string(cols.size()));
    for (std::size_t c = 0; c < cols.size(); ++c) {
      const std::string where = row + ", column " + std::to_string(c + 1) + " '" + std::string(cols[c].name) + "'";
      const std::string& cell = rec.cells[c];
      if (cols[c].kind == tables::CellKind::Int) {
        std::int32_t v = 0;
        if (!ParseInt32(cell, v)) return Fail(file, where, "'" + cell + "' is not a 32-bit integer");
        out.WriteInt(v);
      } else if (!out.WriteUTF8String(cell)) {
        return Fail(file, where, "text of " + std::to_string(cell.size()) + " bytes; at most 65535 fit");
      }
    }
    std::string key = rec.cells[0];
    if (cols[0].kind == tables::CellKind::Int) {
      std::int32_t v = 0;
      ParseInt32(key, v);
      key = std::to_string(v);
    }
    if (!keys.insert(key).second)
      return Fail(file, row + ", column 1 '" + std::string(cols[0].name) + "'",
                  "duplicate " + std::string(cols[0].name) + " '" + key + "'");
  }

  std::error_code ec;
  std::filesystem::create_directories(out_path.parent_path(), ec);
  auto temp = out_path;
  temp += ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    const auto& bytes = out.Bytes();
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) return Fail(out_path.string(), "1", "cannot write the output");
  }
  std::filesystem::rename(temp, out_path, ec);
  if (ec) return Fail(out_path.string(), "1", "cannot write the output: " + ec.message());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tablec <table.csv> <out.bytes>\n";
    return 2;
  }
  return Compile(argv[1], argv[2]);
}
