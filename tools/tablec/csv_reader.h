#pragma once
// Minimal CSV reading for authored tables: comma-separated, cells may be quoted with '"' (a
// doubled quote inside is one quote, quoted cells may span lines), LF or CRLF line ends, an
// optional UTF-8 byte-order mark. Blank lines are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
  int line = 0;  // 1-based line on which the record starts
  std::vector<std::string> cells;
};

struct CsvResult {
  std::vector<CsvRecord> records;
  std::string error;  // non-empty when the text is not valid CSV
  int error_line = 0;
};

CsvResult ReadCsv(std::string_view text);
