// Ghost codes and the network's message bodies are Base64: the text must be the standard one a
// peer reads, and anything that is not exactly that must be refused rather than half decoded.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/base64.h"

namespace engine {
namespace {

TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\0", 3), "AP8A"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text).value_or("?"), c.bytes) << c.text;
  }
}

TEST(Base64, RefusesAnythingButTheStrictForm) {
  for (const char* bad : {"Zg", "Zg=", "Zg===", "=Zg=", "Z===", "Zm=v", "Zm9v====", "Zm9*", "Zm 9", "Zm9\n", "Zm-_"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace engine
