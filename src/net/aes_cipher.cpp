/*
 * Encrypts and decrypts strings with AES through a table of crypto functions obtained from
 * Crypto(). The two older pairs share Run and differ in how they treat the key and write the
 * bytes: hex pairs with a cut key, or Base64 with the key as given. SealText and OpenText use GCM
 * instead and carry the nonce and tag inside the text. Failures come back as nullopt, including
 * when the crypto table is not available.
 */
#include "net/aes_cipher.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>

#include <sha2.h>

#include "net/crypto_api.h"
#include "net/wire_codec.h"

namespace net {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter comes from the same table as the constructor, and the owning pointer frees the
// context on each early return.
CipherCtx NewContext(const CryptoApi& c) { return CipherCtx(c.cipher_ctx_new(), c.cipher_ctx_free); }

// The key length alone selects the AES variant. A length other than 16, 24 or 32 bytes gives
// nullptr, which Run turns into nullopt.
const EVP_CIPHER* CipherFor(const CryptoApi& c, std::size_t keyBytes, CipherMode mode) {
  const bool cbc = mode == CipherMode::CBC;
  switch (keyBytes) {
    case 16:
      return cbc ? c.aes_128_cbc() : c.aes_128_ecb();
    case 24:
      return cbc ? c.aes_192_cbc() : c.aes_192_ecb();
    case 32:
      return cbc ? c.aes_256_cbc() : c.aes_256_ecb();
    default:
      return nullptr;
  }
}

// The key's first 32 characters (code points), as UTF-8 bytes.
std::string KeyCut(std::string_view key) {
  std::size_t chars = 0, i = 0;
  while (i < key.size() && chars < 32) {
    // One round takes a lead byte and then its continuation bytes (10xxxxxx), so a character is
    // never split. Forty ASCII characters are cut to 32 bytes, while 32 two-byte characters give
    // 64 bytes, a length CipherFor refuses.
    ++i;
    while (i < key.size() && (static_cast<unsigned char>(key[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return std::string(key.substr(0, i));
}

std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view key, std::string_view iv,
                               CipherMode mode, PaddingMode padding) {
  const CryptoApi* c = Crypto();
  if (!c) return std::nullopt;
  const EVP_CIPHER* cipher = CipherFor(*c, key.size(), mode);
  // The cipher reads 16 bytes through a bare pointer and cannot see the vector's length, so it
  // must be checked here.
  if (!cipher || (mode == CipherMode::CBC && iv.size() != 16)) return std::nullopt;
  CipherCtx ctx = NewContext(*c);
  if (!ctx) return std::nullopt;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = mode == CipherMode::CBC ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr;
  if (c->cipher_init(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
  // Without padding the input must be a whole number of 16-byte blocks, or cipher_final fails.
  c->cipher_ctx_set_padding(ctx.get(), padding == PaddingMode::PKCS7 ? 1 : 0);
  // Padding can add up to a full block: 16 input bytes become 32 output bytes under PKCS7. The
  // spare 32 bytes cover that, and the resize below trims the rest.
  std::string out(input.size() + 32, '\0');
  int n = 0, tail = 0;
  if (c->cipher_update(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                       reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1)
    return std::nullopt;
  // The last block goes directly after the n bytes already written. When decrypting with PKCS7,
  // malformed padding is detected here.
  if (c->cipher_final(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(n + tail));
  return out;
}

std::string Sha256(std::string_view text) {
  // The digest is 32 raw bytes whatever the length of the text, which is exactly the key size
  // AES-256 needs.
  std::string out(SHA256_DIGEST_LENGTH, '\0');
  SHA2_CTX sha;
  SHA256Init(&sha);
  SHA256Update(&sha, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  SHA256Final(reinterpret_cast<std::uint8_t*>(out.data()), &sha);
  return out;
}

// Twelve bytes is GCM's default nonce length, so neither side has to set it on the context.
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;

}  // namespace

std::optional<std::string> EncryptByAES(std::string_view text, std::string_view key, std::string_view iv) {
  const auto bytes = Run(true, text, KeyCut(key), iv, CipherMode::CBC, PaddingMode::PKCS7);
  if (!bytes) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    // The separator goes before every pair but the first: the bytes 10 and 255 become 0A-FF.
    if (i) out += '-';
    const auto b = static_cast<unsigned char>((*bytes)[i]);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::optional<std::string> DecryptByAES(std::string_view hex, std::string_view key, std::string_view iv) {
  std::string bytes;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  // Each round reads one pair and the dash after it. For 0A-FF the index goes 0, 3, 5; a lone
  // digit at the end, as in 0A-F, is refused.
  for (std::size_t i = 0; i < hex.size();) {
    if (i + 1 >= hex.size()) return std::nullopt;
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
    i += 2;
    if (i < hex.size()) {
      if (hex[i] != '-') return std::nullopt;
      ++i;
    }
  }
  return Run(false, bytes, KeyCut(key), iv, CipherMode::CBC, PaddingMode::PKCS7);
}

std::optional<std::string> AesEncrypt(std::string_view text, std::string_view key, std::string_view iv, CipherMode mode,
                                      PaddingMode padding) {
  // The key is not cut here as it is in EncryptByAES, so the caller must pass exactly 16, 24 or 32
  // bytes.
  const auto bytes = Run(true, text, key, iv, mode, padding);
  if (!bytes) return std::nullopt;
  return Base64Encode(*bytes);
}

std::optional<std::string> AesDecrypt(std::string_view base64, std::string_view key, std::string_view iv,
                                      CipherMode mode, PaddingMode padding) {
  const auto bytes = Base64Decode(base64);
  if (!bytes) return std::nullopt;
  return Run(false, *bytes, key, iv, mode, padding);
}

std::optional<std::string> SealText(std::string_view text, std::string_view key) {
  const CryptoApi* c = Crypto();
  if (key.empty() || !c) return std::nullopt;
  const std::string k = Sha256(key);
  unsigned char nonce[kNonceBytes];
  // A nonce repeated under one key breaks GCM's protection, so sealing stops when no random bytes
  // can be had.
  if (c->rand_bytes(nonce, sizeof nonce) != 1) return std::nullopt;
  CipherCtx ctx = NewContext(*c);
  if (!ctx || c->cipher_init(ctx.get(), c->aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.data()),
                             nonce, 1) != 1)
    return std::nullopt;
  std::string out(reinterpret_cast<char*>(nonce), kNonceBytes);
  // A 5-byte text takes 12 + 5 + 16 = 33 bytes, or 44 Base64 characters. The body pointer is taken
  // after this resize because resizing may move the buffer.
  out.resize(kNonceBytes + text.size() + kTagBytes);
  auto* body = reinterpret_cast<unsigned char*>(out.data()) + kNonceBytes;
  int n = 0, tail = 0;
  if (c->cipher_update(ctx.get(), body, &n, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) != 1 ||
      c->cipher_final(ctx.get(), body + n, &tail) != 1 ||
      c->cipher_ctx_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, body + text.size()) != 1)
    return std::nullopt;
  return Base64Encode(out);
}

std::optional<std::string> OpenText(std::string_view sealed, std::string_view key) {
  const CryptoApi* c = Crypto();
  if (key.empty() || !c) return std::nullopt;
  const auto bytes = Base64Decode(sealed);
  // Twenty-eight bytes is a sealed empty text. Anything shorter would make the unsigned
  // subtraction for length wrap to a huge value.
  if (!bytes || bytes->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const std::string k = Sha256(key);
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes->data());
  const std::size_t length = bytes->size() - kNonceBytes - kTagBytes;
  CipherCtx ctx = NewContext(*c);
  if (!ctx || c->cipher_init(ctx.get(), c->aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.data()),
                             raw, 0) != 1)
    return std::nullopt;
  std::string out(length, '\0');
  int n = 0, tail = 0;
  if (c->cipher_update(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, raw + kNonceBytes,
                       static_cast<int>(length)) != 1)
    return std::nullopt;
  std::string tag(bytes->substr(kNonceBytes + length));
  // The tag must be set before cipher_final, which does the comparison. Until that succeeds the
  // decrypted bytes are unverified, so they are not returned earlier.
  if (c->cipher_ctx_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
      c->cipher_final(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) != 1)
    return std::nullopt;
  return out;
}

}  // namespace net
