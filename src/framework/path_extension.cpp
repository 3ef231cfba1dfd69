/*
 * Both Combine overloads feed one template that builds the path from left to right, looking at the
 * slashes on each side of a seam.
 */
#include "framework/path_extension.h"

#include <algorithm>

namespace QB {

namespace {

template <class Parts>
std::string CombineAll(const Parts& parts) {
  std::string out;
  // A flag is used rather than a test for empty text, because an empty first part still counts as
  // the first.
  bool first = true;
  for (std::string_view raw : parts) {
    std::string part(raw);
    std::replace(part.begin(), part.end(), '\\', '/');
    if (first) {
      out = std::move(part);
      first = false;
      continue;
    }
    // `a\b/` and `/c` give `a/b/c`: one of the two slashes is dropped. An empty part only leaves a
    // slash behind, so `a`, an empty part and `b` give `a/b`.
    const bool endsWithSlash = !out.empty() && out.back() == '/';
    const bool startsWithSlash = !part.empty() && part.front() == '/';
    if (endsWithSlash && startsWithSlash)
      part.erase(0, 1);
    else if (!endsWithSlash && !startsWithSlash)
      out += '/';
    out += part;
  }
  return out;
}

}  // namespace

std::string PathExtension::Combine(std::initializer_list<std::string_view> parts) { return CombineAll(parts); }

std::string PathExtension::Combine(const std::vector<std::string>& parts) { return CombineAll(parts); }

}  // namespace QB
