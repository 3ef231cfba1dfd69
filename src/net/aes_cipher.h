#pragma once
// String ciphers. The game itself sends nothing encrypted; these are for texts a server or a
// stored value shares with a peer.
//
// EncryptByAES / DecryptByAES and AesEncrypt / AesDecrypt keep the form a peer reads: AES with a
// key cut from a text and a caller-given initialisation vector (CBC by default). A fixed vector
// shows equal texts as equal cipher texts and carries no integrity check, so use them only where a
// peer needs that form. SealText / OpenText are the form for anything new: AES-256-GCM with a
// fresh random nonce per text and an authentication tag. Keys come from the configuration
// ("NetConfigs.AesKey"), never from the code.
#include <optional>
#include <string>
#include <string_view>

namespace net {

enum class CipherMode { CBC, ECB };
enum class PaddingMode { PKCS7, None };

// Cipher bytes as upper-case hex pairs joined by "-"; key = the key's first 32 characters (16, 24
// or 32 bytes), vector = `iv` (16 bytes). nullopt for a key or vector of another length.
std::optional<std::string> EncryptByAES(std::string_view text, std::string_view key, std::string_view iv);
std::optional<std::string> DecryptByAES(std::string_view hex, std::string_view key, std::string_view iv);

// Base64 cipher text; nullopt on any error (a wrong key, a damaged text).
std::optional<std::string> AesEncrypt(std::string_view text, std::string_view key, std::string_view iv,
                                      CipherMode mode = CipherMode::CBC, PaddingMode padding = PaddingMode::PKCS7);
std::optional<std::string> AesDecrypt(std::string_view base64, std::string_view key, std::string_view iv,
                                      CipherMode mode = CipherMode::CBC, PaddingMode padding = PaddingMode::PKCS7);

// Base64(nonce | cipher text | tag) under SHA-256(key); OpenText fails on any change to it.
std::optional<std::string> SealText(std::string_view text, std::string_view key);
std::optional<std::string> OpenText(std::string_view sealed, std::string_view key);

}  // namespace net
