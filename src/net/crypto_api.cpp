/*
 * Fills a table of libcrypto functions at run time and hands it out. The first call of Crypto()
 * runs Open, which loads the library and then looks up one symbol after another through Find. The
 * table and its ready flag live as long as the program, and callers share the one table through a
 * const pointer. They have to test that pointer for null before using an entry.
 */
#include "net/crypto_api.h"

#include <mutex>

#include "net/shared_library.h"

namespace net {

namespace {

constexpr const char* kFeature = "ciphers";
constexpr const char* kLibrary = "libcrypto.so.3";

template <typename F>
bool Find(void* library, const char* name, F& out) {
  return FindSharedFunction(library, kLibrary, kFeature, name, out);
}

bool Open(CryptoApi& api) {
  void* library = OpenSharedLibrary(kLibrary, kFeature);
  if (!library) return false;
  // The chain ends at the first symbol that is not found, which leaves the later entries null.
  // Crypto() does not hand out such a partly filled table, because ready stays false.
  return Find(library, "EVP_CIPHER_CTX_new", api.cipher_ctx_new) &&
         Find(library, "EVP_CIPHER_CTX_free", api.cipher_ctx_free) &&
         Find(library, "EVP_CIPHER_CTX_set_padding", api.cipher_ctx_set_padding) &&
         Find(library, "EVP_CIPHER_CTX_ctrl", api.cipher_ctx_ctrl) &&
         Find(library, "EVP_CipherInit_ex", api.cipher_init) && Find(library, "EVP_CipherUpdate", api.cipher_update) &&
         Find(library, "EVP_CipherFinal_ex", api.cipher_final) && Find(library, "EVP_aes_128_cbc", api.aes_128_cbc) &&
         Find(library, "EVP_aes_192_cbc", api.aes_192_cbc) && Find(library, "EVP_aes_256_cbc", api.aes_256_cbc) &&
         Find(library, "EVP_aes_128_ecb", api.aes_128_ecb) && Find(library, "EVP_aes_192_ecb", api.aes_192_ecb) &&
         Find(library, "EVP_aes_256_ecb", api.aes_256_ecb) && Find(library, "EVP_aes_256_gcm", api.aes_256_gcm) &&
         Find(library, "RAND_bytes", api.rand_bytes);
}

}  // namespace

const CryptoApi* Crypto() {
  static CryptoApi api{};
  static bool ready = false;
  static std::once_flag once;
  // Threads that arrive during the first call wait here until Open has returned, so they read
  // ready and api complete. A failure is kept as well: later calls return nullptr without another
  // try.
  std::call_once(once, [] { ready = Open(api); });
  return ready ? &api : nullptr;
}

}  // namespace net
