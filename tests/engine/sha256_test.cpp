// The digest behind the picture cache's keys and the desktop device id: it must stay SHA-256 in
// lower-case hex, or every kept picture is orphaned and every device gets a new id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/sha256.h"

namespace engine {
namespace {

TEST(Sha256, GivesTheStandardDigestsInLowerCaseHex) {
  const struct {
    std::string in, hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sha256Hex(c.in), c.hex) << c.in.size() << " bytes";
}

TEST(Sha256, OfAFileIsTheDigestOfItsBytesAndEmptyWhenItCannotBeRead) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "sha256_file";
  std::filesystem::create_directories(dir);
  const std::string bytes(1000000, 'a');  // longer than one read
  std::ofstream(dir / "a.bin", std::ios::binary) << bytes;
  EXPECT_EQ(Sha256FileHex(dir / "a.bin"), Sha256Hex(bytes));
  EXPECT_EQ(Sha256FileHex(dir / "missing.bin"), "");
  EXPECT_EQ(Sha256FileHex(dir), "");
}

}  // namespace
}  // namespace engine
