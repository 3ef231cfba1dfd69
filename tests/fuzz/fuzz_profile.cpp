// The profile and settings readers over any text, with a save-then-load round trip: whatever a
// reader accepts, writing it and reading it back gives the same record; and whatever the loader
// takes as a sound profile it takes again once saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "profile/profile_check.h"
#include "profile/profile_json.h"

namespace {

template <class Record, class ReadFn>
void RoundTrip(std::string_view text, ReadFn read) {
  const std::optional<Record> first = read(text);
  if (!first) return;
  const std::string saved = profile::ToJson(*first).dump();
  const std::optional<Record> second = read(saved);
  if (!second) __builtin_trap();  // what we write we must read
  if (profile::ToJson(*second).dump() != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<profile::PlayerData>(text, profile::PlayerDataFromText);
  RoundTrip<profile::SettingData>(text, profile::SettingDataFromText);
  // The loader's soundness check: a profile it accepts, once written, is accepted again.
  std::string problem;
  if (const auto sound = profile::SoundProfileFromText(text, problem)) {
    if (!profile::SoundProfileFromText(profile::ToJson(*sound).dump(), problem)) __builtin_trap();
  }
  return 0;
}
