/*
 * Packs a run record into a text code and unpacks it again. Encoding serializes the record,
 * deflates it, puts a version, length and checksum in front and applies Base64. Decoding undoes
 * these steps in reverse and stops at the first failure, with an error, a message and a player
 * text. The build is compared last, because it is known only after the record has been parsed.
 */
#include "replay/ghost_code.h"

#include <zlib.h>

#include <cctype>
#include <vector>

#include "engine/assets/base64.h"
#include "replay/build_identity.h"

namespace replay {
namespace {

// 1 + 4 + 4 bytes: the version is at offset 0, the length at 1, the checksum at 5 and the deflated
// data from 9.
constexpr std::size_t kHeaderBytes = 9;  // version, record length, CRC-32

void PutU32(std::string& out, std::uint32_t v) {
  // Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// Reads four bytes from `at` without a bounds check, so the caller must know they are there.
std::uint32_t GetU32(std::string_view in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
  return v;
}

std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Deflate(std::string_view raw) {
  // `size` goes in as the buffer's capacity and comes back as the number of bytes written, hence
  // the resize below.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// Inflates exactly `expected` bytes (at most kMaxRecordBytes); nullopt when the stream is
// broken, shorter or longer.
std::optional<std::string> Inflate(std::string_view packed, std::size_t expected) {
  // `expected` comes from the code's own header, so it is limited before it decides an allocation.
  if (expected > kMaxRecordBytes) return std::nullopt;
  std::string out(expected + 1, '\0');  // one spare byte shows a stream that runs long
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const std::size_t produced = out.size() - z.avail_out;
  // The stream must end and use up its input; bytes left after its end make the code invalid.
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole || produced != expected) return std::nullopt;
  out.resize(produced);
  return out;
}

GhostCodeResult Refuse(GhostCodeError error, std::string message) {
  GhostCodeResult r;
  r.error = error;
  r.message = std::move(message);
  r.textKey = GhostCodeTextKey(error);
  return r;
}

}  // namespace

std::string EncodeGhostCode(const RunRecord& record) {
  const std::string raw = SerializeRecord(record);
  std::string bytes;
  bytes.push_back(static_cast<char>(kGhostCodeVersion));
  PutU32(bytes, static_cast<std::uint32_t>(raw.size()));
  PutU32(bytes, Crc(raw));
  bytes += Deflate(raw);
  return engine::Base64Encode(bytes);
}

GhostCodeResult DecodeGhostCode(std::string_view text, std::string_view build) {
  // Pasted text often brings blanks and line breaks around the code.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) return Refuse(GhostCodeError::Empty, "the ghost code is empty");
  if (text.size() > kMaxCodeLength) return Refuse(GhostCodeError::TooLong, "the ghost code is longer than any code");
  const std::optional<std::string> bytes = engine::Base64Decode(text);
  // The size check covers the header reads below, which reach up to byte 8.
  if (!bytes || bytes->size() < kHeaderBytes) return Refuse(GhostCodeError::NotACode, "the text is not a ghost code");
  if (static_cast<std::uint8_t>((*bytes)[0]) != kGhostCodeVersion)
    return Refuse(GhostCodeError::UnknownVersion,
                  "the ghost code has format version " + std::to_string(static_cast<unsigned char>((*bytes)[0])) +
                      ", this build reads version " + std::to_string(kGhostCodeVersion));
  const std::string_view view(*bytes);
  const std::optional<std::string> raw = Inflate(view.substr(kHeaderBytes), GetU32(view, 1));
  // The checksum covers the inflated record, so it can only be compared after Inflate succeeds.
  if (!raw || Crc(*raw) != GetU32(view, 5))
    return Refuse(GhostCodeError::Damaged, "the ghost code is damaged (its checksum does not match)");
  std::string why;
  std::optional<RunRecord> record = ParseRecord(*raw, &why);
  if (!record) return Refuse(GhostCodeError::Damaged, "the ghost code is damaged: " + why);
  // An empty `build` stands for the running binary's own identity.
  const std::string_view want = build.empty() ? std::string_view(BuildIdentity()) : build;
  if (record->build != want)
    return Refuse(GhostCodeError::OtherBuild,
                  "the ghost code was made by build " + record->build + ", this is build " + std::string(want));
  GhostCodeResult ok;
  ok.record = std::move(record);
  return ok;
}

// Errors the player would handle alike share one text; the result's message keeps the precise
// cause.
std::string_view GhostCodeTextKey(GhostCodeError error) {
  switch (error) {
    case GhostCodeError::None:
      return {};
    case GhostCodeError::Empty:
    case GhostCodeError::TooLong:
    case GhostCodeError::NotACode:
      return "This is not a ghost code.";
    case GhostCodeError::UnknownVersion:
    case GhostCodeError::OtherBuild:
      return "This ghost comes from another version of the game.";
    case GhostCodeError::Damaged:
      return "This ghost code is damaged.";
  }
  return {};
}

}  // namespace replay
