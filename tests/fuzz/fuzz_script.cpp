// The menu-script parser over any text: it parses or names the bad line, never throws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/ui_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::ui::ScriptResult error;
  const auto steps = engine::ui::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!steps && error.message.empty()) __builtin_trap();  // a refused script says why
  return 0;
}
