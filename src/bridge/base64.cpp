#include "bridge/base64.h"

#include <openssl/evp.h>

#include <memory>

namespace QB {

std::string Base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  std::size_t written = 0;
  // EVP_EncodeBlock takes an int length: encode in slices a multiple of 3 bytes long.
  constexpr std::size_t kSlice = 3 * 1024 * 1024;
  for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
    const std::size_t n = std::min(kSlice, bytes.size() - at);
    written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                        reinterpret_cast<const unsigned char*>(bytes.data() + at),
                                                        static_cast<int>(n)));
  }
  out.resize(written);
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text, std::size_t maxBytes) {
  // Every 4 characters give at most 3 bytes: refuse before decoding anything too long.
  std::size_t significant = 0;
  for (char c : text) significant += (c == '\n' || c == '\r' || c == ' ' || c == '\t') ? 0 : 1;
  if (significant / 4 * 3 > maxBytes + 2) return std::nullopt;
  std::unique_ptr<EVP_ENCODE_CTX, void (*)(EVP_ENCODE_CTX*)> ctx(EVP_ENCODE_CTX_new(), EVP_ENCODE_CTX_free);
  if (!ctx) return std::nullopt;
  EVP_DecodeInit(ctx.get());
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t written = 0;
  constexpr std::size_t kSlice = 1 << 20;
  for (std::size_t at = 0; at < text.size(); at += kSlice) {
    const std::size_t n = std::min(kSlice, text.size() - at);
    int got = 0;
    if (EVP_DecodeUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data() + written), &got,
                         reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(n)) < 0)
      return std::nullopt;
    written += static_cast<std::size_t>(got);
  }
  int got = 0;
  if (EVP_DecodeFinal(ctx.get(), reinterpret_cast<unsigned char*>(out.data() + written), &got) < 0) return std::nullopt;
  written += static_cast<std::size_t>(got);
  if (written > maxBytes) return std::nullopt;
  out.resize(written);
  return out;
}

}  // namespace QB
