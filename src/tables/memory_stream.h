#pragma once
// Little-endian reader and writer over a byte array, the cell encoding of every content table:
// int = 4 bytes signed little-endian; string = 2-byte unsigned little-endian byte count, then
// that many bytes of UTF-8 (no terminator).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

class MMO_MemoryStream {
 public:
  MMO_MemoryStream() = default;
  explicit MMO_MemoryStream(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  explicit MMO_MemoryStream(std::vector<std::uint8_t>&& bytes) : bytes_(std::move(bytes)) {}

  // Reading past the end never fails: missing bytes read as zero, so a cut-short integer keeps
  // its available low bytes and a string whose length is missing reads as "".
  std::int32_t ReadInt();
  std::string ReadUTF8String();

  void WriteInt(std::int32_t value);
  // Refuses (returns false, writes nothing) text of 65536 bytes or more.
  bool WriteUTF8String(std::string_view text);

  std::size_t Position() const { return pos_; }
  void SetPosition(std::size_t pos) { pos_ = pos; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }
  void Close() { pos_ = bytes_.size(); }

  static constexpr std::size_t kMaxStringBytes = 65535;

 private:
  std::uint8_t ReadByte();

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace tables
