/*
 * Reads go through one shared position that moves by the full declared length, even past the end,
 * so a cut-short table goes on reading as zeros and empty strings. Writes append to the end of the
 * buffer and leave that position alone.
 */
#include "tables/memory_stream.h"

#include <algorithm>

namespace tables {

std::uint8_t MMO_MemoryStream::ReadByte() {
  if (pos_ >= bytes_.size()) {
    ++pos_;
    return 0;
  }
  return bytes_[pos_++];
}

std::int32_t MMO_MemoryStream::ReadInt() {
  std::uint32_t v = 0;
  // Bytes 2C 01 00 00 give 0x12C = 300.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(ReadByte()) << (8 * i);
  return static_cast<std::int32_t>(v);
}

std::string MMO_MemoryStream::ReadUTF8String() {
  const std::uint32_t lo = ReadByte();
  const std::uint32_t hi = ReadByte();
  const std::size_t n = lo | (hi << 8);
  std::string text;
  if (pos_ < bytes_.size()) {
    // A count of 10 with 4 bytes left yields those 4 bytes.
    const std::size_t available = std::min(n, bytes_.size() - pos_);
    text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), available);
  }
  pos_ += n;
  return text;
}

void MMO_MemoryStream::WriteInt(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

bool MMO_MemoryStream::WriteUTF8String(std::string_view text) {
  if (text.size() > kMaxStringBytes) return false;
  const auto n = static_cast<std::uint32_t>(text.size());
  bytes_.push_back(static_cast<std::uint8_t>(n & 0xFF));
  bytes_.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return true;
}

}  // namespace tables
