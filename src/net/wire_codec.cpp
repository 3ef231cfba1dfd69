/*
 * Turns envelopes into request bodies and answer bodies back into JSON text. Requests go through
 * Gzip and then Base64Encode; answers take the reverse path through Base64Decode, Gunzip and
 * IsValidUtf8, and the first step that refuses ends the decoding with an error. The functions keep
 * no state between calls.
 */
#include "net/wire_codec.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "engine/assets/base64.h"
#include "framework/qb_constant.h"

namespace net {

using NetKey = QB::QBConstant::NetKey;

std::string Base64Encode(std::string_view bytes) { return engine::Base64Encode(bytes); }

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean.push_back(c);
  return engine::Base64Decode(clean);
}

std::string Gzip(std::string_view bytes) {
  z_stream z{};
  // 15 + 16: a gzip wrapper. The header is written by hand below so that its time bytes are fixed.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  gz_header header{};
  header.time = 0x20028619;  // little-endian on the wire: 19 86 02 20
  header.os = 0;
  deflateSetHeader(&z, &header);
  // deflateBound is asked after the header is set, so it counts the gzip wrapper, and with the
  // spare bytes a single deflate with Z_FINISH can take all the input.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::optional<std::string> Gunzip(std::string_view bytes, std::size_t maxBytes) {
  // A gzip stream has a 10-byte header and an 8-byte trailer, so anything under 18 bytes cannot be
  // whole; the size test also guards the two byte reads.
  if (bytes.size() < 18 || static_cast<unsigned char>(bytes[0]) != 0x1f || static_cast<unsigned char>(bytes[1]) != 0x8b)
    return std::nullopt;
  z_stream z{};
  if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  std::array<char, 64 * 1024> chunk;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const std::size_t got = chunk.size() - z.avail_out;
    // Checked before appending, so the result never grows past the cap. With maxBytes 100000, a
    // first chunk of 65536 fits, and a second full one would make 131072 and is refused.
    if (out.size() + got > maxBytes) {
      rc = Z_BUF_ERROR;
      break;
    }
    out.append(chunk.data(), got);
    if (rc == Z_OK && got == 0 && z.avail_in == 0) {
      rc = Z_DATA_ERROR;  // the stream ends early
      break;
    }
  }
  inflateEnd(&z);
  // Only Z_STREAM_END counts, which for gzip also means that zlib found the trailer's checksum and
  // length correct.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must exist: E2 82 at the end of the text
    // fails here.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string EncodeRequestBody(std::string_view envelope) {
  return std::string(NetKey::RequestMsg) + "=" + Base64Encode(Gzip(envelope));
}

DecodedAnswer DecodeAnswerBody(std::string_view body, std::size_t maxBytes) {
  DecodedAnswer out;
  const auto zipped = Base64Decode(body);
  if (!zipped) {
    out.error = "the answer is not Base64";
    return out;
  }
  auto text = Gunzip(*zipped, maxBytes);
  if (!text) {
    out.error = "the answer is not gzip, or inflates past " + std::to_string(maxBytes) + " bytes";
    return out;
  }
  if (!IsValidUtf8(*text)) {
    out.error = "the answer is not UTF-8";
    return out;
  }
  // An answer of {"a":1} becomes {"responseMsg":{"a":1}}; the text is joined as it stands, without
  // parsing.
  if (text->find(NetKey::ResponseMsg) == std::string::npos)
    *text = "{\"" + std::string(NetKey::ResponseMsg) + "\":" + *text + "}";
  out.text = std::move(*text);
  return out;
}

}  // namespace net
