// The profile and settings readers over any text, with a save-then-load round trip: whatever a
// reader accepts, writing it and reading it back gives the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "profile/profile_json.h"

namespace {

template <class Record, class ReadFn>
void RoundTrip(std::string_view text, ReadFn read) {
  const std::optional<Record> first = read(text);
  if (!first) return;
  const std::string saved = ToJson(*first).dump();
  const std::optional<Record> second = read(saved);
  if (!second) __builtin_trap();  // what we write we must read
  if (ToJson(*second).dump() != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<PlayerData>(text, PlayerDataFromText);
  RoundTrip<SettingData>(text, SettingDataFromText);
  return 0;
}
