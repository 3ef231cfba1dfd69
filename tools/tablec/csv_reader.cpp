/*
 * Splits CSV text into records in one pass, one cell per turn of the inner loop. Quoted cells may
 * contain commas, line breaks and doubled quotes. The first error stops the reading and is
 * returned with its line, along with the records completed before it.
 */
#include "csv_reader.h"

CsvResult ReadCsv(std::string_view text) {
  CsvResult result;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    CsvRecord rec;
    rec.line = line;
    std::string cell;
    bool record_done = false;
    bool any_content = false;
    while (!record_done) {
      if (i < text.size() && text[i] == '"') {
        // Remembered because an unclosed quote swallows the rest of the text, and the error should
        // point to where it opened.
        const int quote_line = line;
        ++i;
        bool closed = false;
        while (i < text.size()) {
          const char c = text[i];
          if (c == '"') {
            // A doubled quote stands for one: "a""b" gives a"b.
            if (i + 1 < text.size() && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (c == '\n') ++line;
          cell += c;
          ++i;
        }
        if (!closed) {
          result.error = "quoted cell is not closed";
          result.error_line = quote_line;
          return result;
        }
        any_content = true;
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          result.error = "text after a closing quote";
          result.error_line = line;
          return result;
        }
      }
      while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
        cell += text[i++];
        any_content = true;
      }
      if (i >= text.size()) {
        rec.cells.push_back(std::move(cell));
        record_done = true;
      } else if (text[i] == ',') {
        rec.cells.push_back(std::move(cell));
        cell.clear();
        // A comma counts as content, so a line holding just "," gives two empty cells.
        any_content = true;
        ++i;
      } else {
        rec.cells.push_back(std::move(cell));
        // Accepts LF, CRLF and a lone CR as one line end.
        if (text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line;
        record_done = true;
      }
    }
    // Blank lines give no record but still count, so rec.line matches the source.
    if (any_content) result.records.push_back(std::move(rec));
  }
  return result;
}
