#pragma once
// OpenSSL's libcrypto, opened the first time a text is enciphered. The game itself enciphers
// nothing (aes_cipher.h is for texts a peer shares), so a run leaves the library unloaded.
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace net {

struct CryptoApi {
  decltype(&::EVP_CIPHER_CTX_new) cipher_ctx_new;
  decltype(&::EVP_CIPHER_CTX_free) cipher_ctx_free;
  decltype(&::EVP_CIPHER_CTX_set_padding) cipher_ctx_set_padding;
  decltype(&::EVP_CIPHER_CTX_ctrl) cipher_ctx_ctrl;
  decltype(&::EVP_CipherInit_ex) cipher_init;
  decltype(&::EVP_CipherUpdate) cipher_update;
  decltype(&::EVP_CipherFinal_ex) cipher_final;
  decltype(&::EVP_aes_128_cbc) aes_128_cbc;
  decltype(&::EVP_aes_192_cbc) aes_192_cbc;
  decltype(&::EVP_aes_256_cbc) aes_256_cbc;
  decltype(&::EVP_aes_128_ecb) aes_128_ecb;
  decltype(&::EVP_aes_192_ecb) aes_192_ecb;
  decltype(&::EVP_aes_256_ecb) aes_256_ecb;
  decltype(&::EVP_aes_256_gcm) aes_256_gcm;
  decltype(&::RAND_bytes) rand_bytes;
};

// The library, opened once (thread-safe); nullptr, with one logged error, when it cannot be
// opened: then every cipher call fails as it would on a bad key.
const CryptoApi* Crypto();

}  // namespace net
