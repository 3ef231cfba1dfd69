/*
 * Reads form arguments by position without throwing; the kind must match exactly, so the text "5"
 * asked for as an integer gives the fallback.
 */
#include "framework/form_opener.h"

namespace QB {

std::string FormArgText(const FormArgs& args, std::size_t index, std::string fallback) {
  if (index >= args.size()) return fallback;
  if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
  return fallback;
}

int32_t FormArgInt(const FormArgs& args, std::size_t index, int32_t fallback) {
  if (index >= args.size()) return fallback;
  if (const auto* value = std::get_if<int32_t>(&args[index])) return *value;
  return fallback;
}

}  // namespace QB
