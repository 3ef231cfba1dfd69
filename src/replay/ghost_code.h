#pragma once
// A record as a short text a player can copy and paste: Base64 of a version byte, the length and
// CRC-32 of the record's bytes, and the bytes deflated. Decoding never trusts the text: its
// length, the inflated size and every field are capped, and any mismatch refuses the code.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "replay/run_record.h"

namespace replay {

// 2: the record holds its frames' lengths, its step phase and its challenge target.
inline constexpr std::uint8_t kGhostCodeVersion = 2;
// Longest text accepted (a long run packs into a few KB), and most bytes a code may inflate to.
inline constexpr std::size_t kMaxCodeLength = 64 * 1024;
inline constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

enum class GhostCodeError {
  None,
  Empty,           // nothing pasted
  TooLong,         // longer than any code
  NotACode,        // not Base64, or too short for the header
  UnknownVersion,  // a later (or unknown) format
  Damaged,         // checksum, length or contents do not hold
  OtherBuild,      // made by another build of the game: it would drive a different run
};

struct GhostCodeResult {
  std::optional<RunRecord> record;  // set when the code is accepted
  GhostCodeError error = GhostCodeError::None;
  std::string message;  // English, for the log and the command line
  // The player's text for the refusal (a Language key), empty when accepted.
  std::string_view textKey;
};

std::string EncodeGhostCode(const RunRecord& record);
// `build` is the build a code must come from (this binary's by default).
GhostCodeResult DecodeGhostCode(std::string_view text, std::string_view build = {});

// The player's text for a refusal (a Language key).
std::string_view GhostCodeTextKey(GhostCodeError error);

}  // namespace replay
