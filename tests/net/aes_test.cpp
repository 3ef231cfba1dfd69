// The string ciphers: the peer form round-trips and keeps its text format; the sealed form
// refuses any change.
#include <gtest/gtest.h>

#include "net/aes_cipher.h"

namespace {

const std::string kKey = "0123456789abcdef0123456789abcdef-and-more";  // cut to its first 32
const std::string kIv = "k47Rivten-318904";

TEST(AesCipher, PeerFormRoundTripsAsDashedHex) {
  const auto hex = net::EncryptByAES("héllo", kKey, kIv);
  ASSERT_TRUE(hex);
  EXPECT_EQ(hex->size(), 16u * 3 - 1);  // one block: 16 bytes as "AB-" pairs
  for (std::size_t i = 2; i < hex->size(); i += 3) EXPECT_EQ((*hex)[i], '-');
  EXPECT_EQ(net::DecryptByAES(*hex, kKey, kIv).value_or(""), "héllo");
  EXPECT_FALSE(net::DecryptByAES(*hex, "another key of thirty-two bytes!", kIv));
  EXPECT_FALSE(net::DecryptByAES("zz-11", kKey, kIv));
  EXPECT_FALSE(net::EncryptByAES("x", "short", kIv));  // not 16, 24 or 32 bytes

  const auto b64 = net::AesEncrypt("text", "0123456789abcdef", kIv, net::CipherMode::ECB);
  ASSERT_TRUE(b64);
  EXPECT_EQ(net::AesDecrypt(*b64, "0123456789abcdef", kIv, net::CipherMode::ECB).value_or(""), "text");
  EXPECT_FALSE(net::AesDecrypt("!!", "0123456789abcdef", kIv));
}

TEST(AesCipher, SealedTextsDifferEachTimeAndRefuseTampering) {
  const auto a = net::SealText("score=100", "config key");
  const auto b = net::SealText("score=100", "config key");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);  // a fresh nonce each time
  EXPECT_EQ(net::OpenText(*a, "config key").value_or(""), "score=100");
  EXPECT_FALSE(net::OpenText(*a, "other key"));
  std::string tampered = *a;
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(net::OpenText(tampered, "config key"));
  EXPECT_FALSE(net::SealText("x", ""));
}

}  // namespace
