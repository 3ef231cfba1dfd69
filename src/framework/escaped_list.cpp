/*
 * Joins a list into one text and splits it back by a single left-to-right scan each way, with no
 * shared state, so both calls must be given the same separator.
 */
#include "framework/escaped_list.h"

namespace QB {

std::string JoinEscaped(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    const std::string& item = items[i];
    for (std::size_t p = 0; p < item.size();) {
      // With "|" the items `a|b` and `c\d` are stored as `a\|b|c\\d`; the plain "|" is the only
      // real boundary.
      if (item[p] == '\\') {
        out += "\\\\";
        ++p;
      } else if (!separator.empty() && std::string_view(item).substr(p, separator.size()) == separator) {
        out += '\\';
        out += separator;
        p += separator.size();
      } else {
        out += item[p++];
      }
    }
  }
  return out;
}

std::vector<std::string> SplitEscaped(std::string_view text, std::string_view separator) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  if (separator.empty()) return {std::string(text)};
  std::string item;
  for (std::size_t p = 0; p < text.size();) {
    // The pair of back slashes is taken whole, before the separator is looked for: in `a\\|b` the
    // second one would otherwise seem to escape the "|", and the items `a\` and `b` would merge.
    if (text[p] == '\\' && p + 1 < text.size() && text[p + 1] == '\\') {
      item += '\\';
      p += 2;
    } else if (text[p] == '\\' && text.substr(p + 1, separator.size()) == separator) {
      item += separator;
      p += 1 + separator.size();
    } else if (text.substr(p, separator.size()) == separator) {
      out.push_back(std::move(item));
      item.clear();
      p += separator.size();
    } else {
      item += text[p++];
    }
  }
  out.push_back(std::move(item));
  return out;
}

}  // namespace QB
