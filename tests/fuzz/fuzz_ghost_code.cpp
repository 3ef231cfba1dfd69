// The ghost code decoder over any text, twice: as pasted, and as the Base64 of the input bytes
// (so the fuzzer reaches the inflater and the record reader behind the text layer). Whatever it
// accepts encodes again to a code that decodes to the same record.
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "replay/ghost_code.h"

namespace {

void Check(std::string_view text) {
  const replay::GhostCodeResult r = replay::DecodeGhostCode(text, "fuzz");
  if (r.record) {
    const replay::GhostCodeResult again = replay::DecodeGhostCode(replay::EncodeGhostCode(*r.record), "fuzz");
    if (!again.record || !(*again.record == *r.record)) __builtin_trap();
  } else if (r.message.empty() || r.textKey.empty()) {
    __builtin_trap();  // every refusal explains itself
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size > replay::kMaxCodeLength) return 0;
  std::string encoded(4 * ((size + 2) / 3) + 1, '\0');
  encoded.resize(static_cast<std::size_t>(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), data, static_cast<int>(size))));
  Check(encoded);
  return 0;
}
