/*
 * Converts single JSON values into strings, integers and booleans for the record reader. A value
 * that does not fit leaves the target untouched, so the default set by the caller survives.
 */
#include "bridge/json_members.h"

#include <charconv>
#include <limits>

namespace QB::json_members {

namespace {

template <class Int>
void TakeInteger(const json& value, Int& out) {
  if (value.is_number_integer()) {
    // Unsigned values are compared as uint64_t, because one above the int64_t range would wrap in
    // the signed branch. For int32_t, 3000000000 is ignored rather than truncated.
    if (value.is_number_unsigned()) {
      const auto v = value.get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) out = static_cast<Int>(v);
      return;
    }
    const auto v = value.get<int64_t>();
    if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max()) out = static_cast<Int>(v);
  } else if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    Int v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12" is taken, while "12a", "" and an out-of-range value
    // are not. Fractional JSON numbers such as 5.0 match neither branch.
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) out = v;
  }
}

}  // namespace

void Take(const json& value, std::string& out) {
  if (value.is_string())
    out = value.get<std::string>();
  else if (value.is_number())
    out = value.dump();  // native sides send ids and prices as numbers too
}

void Take(const json& value, int32_t& out) { TakeInteger(value, out); }
void Take(const json& value, int64_t& out) { TakeInteger(value, out); }

void Take(const json& value, bool& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
  } else if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    // Only these two spellings of each value count; "TRUE" or a number changes nothing.
    if (s == "true" || s == "True") out = true;
    if (s == "false" || s == "False") out = false;
  }
}

}  // namespace QB::json_members
