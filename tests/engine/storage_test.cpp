/*
 * Checks the layers that keep data on disk: Preferences on top of WritableFolder, and AssetStore
 * for reading resources from several roots. The tests build real files, damage or block them on
 * purpose, and reopen them through fresh objects, so that only what reached the disk counts. Block
 * scopes matter here, since they decide when a Preferences object is destroyed relative to the
 * next change on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"

namespace engine {
namespace {

// Gives each test a folder named after it, cleared before as well as after, so that leftovers of
// an aborted run cannot change the result.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("crestline-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(StorageTest, PreferencesSurviveARestart) {
  {
    // Save is not called in this scope, so the values must be on disk by the time prefs is
    // destroyed.
    WritableFolder folder(dir_);
    Preferences prefs(folder);
    prefs.SetInt("MapPanel_start", 3);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("Language", "German");
    // The value has quotes and a backslash of its own, which must come back unchanged after being
    // stored inside another JSON text.
    prefs.SetString("QBDictionaryData", "{\"a\":\"b \\\" c\"}");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
  }
  WritableFolder folder(dir_);
  Preferences prefs(folder);
  EXPECT_EQ(prefs.GetInt("MapPanel_start"), 3);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.25f);
  EXPECT_EQ(prefs.GetString("Language"), "German");
  EXPECT_EQ(prefs.GetString("QBDictionaryData"), "{\"a\":\"b \\\" c\"}");
  EXPECT_FALSE(prefs.HasKey("gone"));
  // A key read with the wrong type gives the fallback rather than a converted value.
  EXPECT_EQ(prefs.GetInt("Language", -1), -1);
  EXPECT_EQ(prefs.GetString("missing", "x"), "x");
}

TEST_F(StorageTest, InterruptedOrFailedWritesKeepThePreviousValues) {
  WritableFolder folder(dir_);
  {
    Preferences prefs(folder);
    prefs.SetInt("jiesuannum", 7);
  }
  // A crash after writing half of the temporary file, before the rename.
  std::ofstream(folder.PathOf("preferences.json.tmp")) << "{\"jiesuannum\": {\"type\": \"int\", \"val";
  {
    // The torn temporary file must be ignored here: the rename never took place, so
    // preferences.json still holds 7.
    Preferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("jiesuannum"), 7);
    prefs.SetInt("openRate", 1);  // the next write replaces the torn file
  }
  {
    Preferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("jiesuannum"), 7);
    EXPECT_EQ(prefs.GetInt("openRate"), 1);
  }
  // A write that cannot happen (the temporary name is taken by a folder) reports failure and
  // leaves the file as it was.
  std::filesystem::remove(folder.PathOf("preferences.json.tmp"));
  std::filesystem::create_directory(folder.PathOf("preferences.json.tmp"));
  // The file inside keeps the folder from being removed by a plain remove, which works only on
  // empty folders.
  std::ofstream(folder.PathOf("preferences.json.tmp") / "keep") << "x";
  {
    Preferences prefs(folder);
    prefs.SetInt("jiesuannum", 99);
    EXPECT_FALSE(prefs.Save());
  }
  // The obstacle goes only after the object holding 99 has been destroyed, so a write on
  // destruction would have failed too and 7 must remain.
  std::filesystem::remove_all(folder.PathOf("preferences.json.tmp"));
  Preferences prefs(folder);
  EXPECT_EQ(prefs.GetInt("jiesuannum"), 7);
  // A file torn by something else is read as empty, without a crash.
  std::ofstream(folder.PathOf("preferences.json")) << "{\"jiesu";
  Preferences torn(folder);
  EXPECT_FALSE(torn.HasKey("jiesuannum"));
}

TEST_F(StorageTest, AtomicWriteNeverFollowsALinkPlantedAtItsTemporaryName) {
  // Using a subfolder keeps outside.txt and any escape.json within dir_, where TearDown removes
  // them. Constructing it also creates the folders the next lines write into.
  WritableFolder folder(dir_ / "data");
  const auto outside = dir_ / "outside.txt";
  std::ofstream(outside) << "not the game's";
  std::filesystem::create_symlink(outside, folder.PathOf("Data.json.tmp"));
  ASSERT_TRUE(folder.WriteTextAtomic("Data.json", "{\"goldcoin\":5}"));
  EXPECT_EQ(*ReadWholeFile(outside), "not the game's");
  EXPECT_EQ(*folder.ReadText("Data.json"), "{\"goldcoin\":5}");
  // symlink_status looks at the link itself; a plain exists would follow it and report on its
  // target.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder.PathOf("Data.json.tmp"))));
  // Names that would leave the folder are refused.
  EXPECT_FALSE(folder.WriteTextAtomic("../escape.json", "x"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "escape.json"));
}

TEST_F(StorageTest, ReadingAFolderOrAMissingFileGivesNothing) {
  WritableFolder folder(dir_);
  // Opening a folder for reading can succeed on some platforms, so it must be told apart from an
  // empty file.
  std::filesystem::create_directory(folder.PathOf("Data.json"));
  EXPECT_FALSE(folder.ReadText("Data.json"));
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing.json"));
}

TEST_F(StorageTest, AssetStoreSearchesRootsInOrderAndRefusesEscapes) {
  std::filesystem::create_directories(dir_ / "a" / "DBModel");
  std::filesystem::create_directories(dir_ / "b" / "DBModel");
  std::ofstream(dir_ / "a" / "DBModel" / "x.bytes") << "from a";
  std::ofstream(dir_ / "b" / "DBModel" / "x.bytes") << "from b";
  std::ofstream(dir_ / "b" / "DBModel" / "y.bytes") << "only b";
  std::ofstream(dir_ / "secret.txt") << "no";
  // The order of the roots is the order of search: x exists in both and comes from a, while y is
  // reached only through b.
  AssetStore store({dir_ / "a", dir_ / "b"});
  EXPECT_EQ(store.ReadText("DBModel/x", {".bytes"}).value_or(""), "from a");
  EXPECT_EQ(store.ReadText("DBModel/y", {".bytes"}).value_or(""), "only b");
  // ReadBytes is given the name with its extension, whereas the ReadText calls above pass a list
  // of extensions to try.
  auto bytes = store.ReadBytes("DBModel/y.bytes");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 6u);
  // secret.txt really exists beside the roots, so an empty answer means refusal and not absence.
  // The three forms are a direct step up, a step up hidden behind a valid folder
  // (a/DBModel/../../secret.txt is dir_/secret.txt), and an absolute path.
  EXPECT_FALSE(store.ReadText("../secret.txt"));
  EXPECT_FALSE(store.ReadText("DBModel/../../secret.txt"));
  EXPECT_FALSE(store.ReadText((dir_ / "secret.txt").string()));
  EXPECT_FALSE(store.ReadText("DBModel"));  // a folder is not a resource
}

}  // namespace
}  // namespace engine
