// The framework's storage helpers over the stored preferences and the writable folder.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "framework/asset_utility.h"
#include "framework/file_utils.h"
#include "framework/files_data_manager.h"
#include "framework/path_extension.h"
#include "framework/player_prefs_extension.h"
#include "framework/qb_dictionary_data.h"
#include "support/scratch_dir.h"

namespace {

TEST(PathExtension, CombineLeavesOneSlashAtEachSeam) {
  EXPECT_EQ(QB::PathExtension::Combine({"a/", "/b"}), "a/b");
  EXPECT_EQ(QB::PathExtension::Combine({"a", "b"}), "a/b");
  EXPECT_EQ(QB::PathExtension::Combine({"a\\x", "y"}), "a/x/y");
  // Only the seams between parts are trimmed: the leading slash of the first part and the trailing
  // slash of the last one survive.
  EXPECT_EQ(QB::PathExtension::Combine({"/root/", "c", "d/"}), "/root/c/d/");
}

TEST(AssetUtility, NamesFollowTheFrameworkLayoutAndMapIntoOurContent) {
  EXPECT_EQ(QB::AssetUtility::GetDictionaryAsset("English", "Default", QB::QBLoadType::Json),
            "Assets/GameMain/NResources/Localization/English/Dictionaries/Default.json");
  // An empty folder name also leaves out the "Sprites" level, while "Shop" adds both "Shop" and
  // "Sprites".
  EXPECT_EQ(QB::AssetUtility::GetUISpriteAsset("icon", "", "UI"), "Assets/GameMain/NResources/UI/icon.png");
  EXPECT_EQ(QB::AssetUtility::GetUISpriteAsset("icon", "Shop", "UI"),
            "Assets/GameMain/NResources/UI/Shop/Sprites/icon.png");
  // Both prefixes begin with "Assets/GameMain/", so the longer one has to win here. Otherwise the
  // name would come out as "framework/NResources/Fonts/a.ttf".
  EXPECT_EQ(QB::AssetUtility::ResourceName("Assets/GameMain/NResources/Fonts/a.ttf"), "framework/Fonts/a.ttf");
  EXPECT_EQ(QB::AssetUtility::ResourceName("Assets/GameMain/Configs/c.txt"), "framework/Configs/c.txt");
}

// The preferences are built on the folder and the folder on the scratch path, so the declaration
// order matters. Each test gets its own directory and starts with nothing stored.
struct StoreFixture : ::testing::Test {
  test_support::ScratchDir dir{"qbstore"};
  engine::WritableFolder folder{dir.path()};
  engine::Preferences prefs{folder};
};

TEST_F(StoreFixture, DictionaryValuesSurviveAReloadInInsertionOrder) {
  {
    QB::QBDictionaryData store(prefs);
    store.SetValue("b", std::string_view("text"));
    store.SetValue("a", 3);
    // With add set, the number is added to the stored one: 3 + 5 gives the "8" read back below.
    // The key keeps its single entry, so six writes leave five entries.
    store.SetValue("a", 5, /*add=*/true);
    store.SetValue("f", 1.5f);
    // 2^40 does not fit in 32 bits, so a value cut down to an int on the way would show up in the
    // comparison.
    store.SetValue("l", int64_t{1} << 40);
    store.SetList("list", {"x", "y,z", "back\\slash"});
  }
  // A second Preferences object over the same folder has to read what the first one wrote, so
  // values held only in memory would be missing here.
  engine::Preferences reloaded(folder);
  QB::QBDictionaryData store(reloaded);
  ASSERT_EQ(store.mList().size(), 5u);
  // "b" was written before "a", so finding it first shows that the list is not sorted by key.
  EXPECT_EQ(store.mList()[0].mKey, "b");
  EXPECT_EQ(store.GetValue("a", "0"), "8");
  EXPECT_FLOAT_EQ(store.GetFloat("f", 0), 1.5f);
  EXPECT_EQ(store.GetLong("l", 0), int64_t{1} << 40);
  EXPECT_EQ(store.GetList("list"), (std::vector<std::string>{"x", "y,z", "back\\slash"}));
}

TEST_F(StoreFixture, AReadOfAMissingKeyStoresTheDefault) {
  QB::QBDictionaryData store(prefs);
  EXPECT_TRUE(store.GetBool("flag", true));
  // The read above stored true as "1", so the default "0" passed here is not used.
  EXPECT_EQ(store.GetValue("flag", "0"), "1");
  EXPECT_EQ(store.GetInt("n", 42), 42);
  EXPECT_EQ(store.mList().size(), 2u);
  // The default also reaches the preferences as JSON text, not just the list in memory.
  EXPECT_NE(prefs.GetString(QB::QBDictionaryData::kPreferenceKey).find("\"mKey\":\"n\""), std::string::npos);
}

TEST_F(StoreFixture, StoredTextThatIsNotANumberReadsAsTheDefault) {
  QB::QBDictionaryData store(prefs);
  // The whole text has to be a number: the leading 12 is not taken, and the caller's default is
  // returned instead.
  store.SetValue("n", std::string_view("12abc"));
  // Common number parsers accept "nan" as a float, so it needs refusing separately from plain
  // words.
  store.SetValue("f", std::string_view("nan"));
  store.SetValue("b", std::string_view("yes"));
  EXPECT_EQ(store.GetInt("n", 7), 7);
  EXPECT_EQ(store.GetLong("n", 9), 9);
  EXPECT_FLOAT_EQ(store.GetFloat("f", 2.5f), 2.5f);
  EXPECT_TRUE(store.GetBool("b", true));
  EXPECT_EQ(store.GetValue("n", ""), "12abc");  // the stored text is left alone
}

TEST_F(StoreFixture, AnUnreadableStoreStartsEmpty) {
  prefs.SetString(QB::QBDictionaryData::kPreferenceKey, "{not json");
  QB::QBDictionaryData store(prefs);
  EXPECT_TRUE(store.mList().empty());
  store.AddData({"k", "v"}, true);
  // Adding under an existing key replaces the value, so "w" is read back and the list still has
  // one entry.
  store.AddData({"k", "w"}, true);  // one entry per key
  EXPECT_EQ(store.mList().size(), 1u);
  EXPECT_EQ(store.GetValue("k", ""), "w");
  store.CleanAllData();
  // A fresh store over the same preferences shows that the clearing was written through and did
  // not just empty this object.
  EXPECT_TRUE(QB::QBDictionaryData(prefs).mList().empty());
}

TEST_F(StoreFixture, ArraysRoundTripAndSeparatorsInsideItemsAreKept) {
  QB::PlayerPrefsExtension arrays(prefs);
  prefs.SetString("ints", "1|2|3");
  EXPECT_EQ(arrays.GetIntArray("ints"), (std::vector<int32_t>{1, 2, 3}));
  // A key that exists with empty text is an empty array. The default, here 4 repeated three times,
  // is for a key that is missing.
  prefs.SetString("ints", "");
  EXPECT_TRUE(arrays.GetIntArray("ints").empty());
  EXPECT_EQ(arrays.GetIntArray("missing", 4, 3), (std::vector<int32_t>{4, 4, 4}));
  // An item that is not a number is left out, not turned into zero, so the result can be shorter
  // than the stored list.
  prefs.SetString("ints", "5|x|-6");
  EXPECT_EQ(arrays.GetIntArray("ints"), (std::vector<int32_t>{5, -6}));

  // Each item is hard for a separated list: a line break, a pipe, an empty text, and a backslash
  // at the very end that must not be taken for an unfinished escape.
  const std::vector<std::string> texts = {"one", "two\nlines", "a|b", "", "end\\"};
  ASSERT_TRUE(arrays.SetStringArray("texts", texts));
  EXPECT_EQ(arrays.GetStringArray("texts"), texts);
  ASSERT_TRUE(arrays.SetStringArray("piped", texts, "|"));
  EXPECT_EQ(arrays.GetStringArray("piped", "|"), texts);
  EXPECT_EQ(arrays.GetStringArray("none", "|", "d", 2), (std::vector<std::string>{"d", "d"}));
  prefs.SetString("old", "a|b|c");  // written without escapes
  EXPECT_EQ(arrays.GetStringArray("old", "|"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(StoreFixture, TextFilesAppendLinesAndRefuseNamesThatLeaveTheFolder) {
  QB::FilesDataManager files(dir.path());
  ASSERT_TRUE(files.CreateFile("log.txt", "first"));
  // The overload with a folder reaches the same file as the one without, and a second call adds a
  // line instead of overwriting the first.
  ASSERT_TRUE(files.CreateFile(dir.path(), "log.txt", "second"));
  EXPECT_EQ(files.LoadFile(dir.path(), "log.txt"), (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(files.LoadFile(dir.path(), "absent.txt").has_value());
  // Plain file names are accepted, nothing else: empty and dot names, both kinds of slash and
  // absolute paths are refused alike by create, load and delete.
  for (const char* bad : {"", ".", "..", "../escape.txt", "sub/file.txt", "sub\\file.txt", "/etc/passwd"}) {
    EXPECT_FALSE(files.CreateFile(bad, "x")) << bad;
    EXPECT_FALSE(files.LoadFile(dir.path(), bad).has_value()) << bad;
    EXPECT_FALSE(files.DeleteFile(dir.path(), bad)) << bad;
  }
  // "../escape.txt" would land in the parent of the scratch folder, so this checks the disk and
  // not just the returned value.
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.txt"));
  EXPECT_TRUE(files.DeleteFile(dir.path(), "log.txt"));
}

TEST_F(StoreFixture, FoldersAreMadeUnderTheWritableFolderOnly) {
  QB::FileUtils utils(dir.path());
  const std::string logs = utils.GetReadWritePath("Logs/Today");
  // The folder path comes back with a closing slash so that a file name can be appended directly.
  // A file path, as for "a.txt" below, has none.
  EXPECT_EQ(logs, dir.path().generic_string() + "/Logs/Today/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Logs/Today"));
  EXPECT_EQ(utils.GetCustomPath("Shots"), dir.path().generic_string() + "/Shots/");
  // A link that points outside is not followed out either.
  std::filesystem::create_directory_symlink("/tmp", dir / "out");
  // "a/../../b" starts inside the folder but ends above it, and "out/x" looks harmless until the
  // link is resolved. An empty string is the sign of refusal for both methods.
  for (const char* bad : {"../up", "/abs", "a/../../b", "out/x"}) {
    EXPECT_EQ(utils.GetReadWritePath(bad), "") << bad;
    EXPECT_EQ(utils.GetFileInReadWritePath(bad), "") << bad;
  }
  EXPECT_EQ(utils.GetFileInReadWritePath("a.txt"), dir.path().generic_string() + "/a.txt");

  // The outer folder holds nothing but "inner", so it becomes empty only after the inner one is
  // gone: the removal has to work from the deepest level up.
  std::filesystem::create_directories(dir / "empty/inner");
  QB::FileUtils::CreateFile(dir / "Logs/keep.txt", "x");
  QB::FileUtils::RemoveEmptyDirectory(dir / "empty");
  EXPECT_FALSE(QB::FileUtils::IsExists(dir / "empty"));
  EXPECT_EQ(QB::FileUtils::GetFiles(dir / "Logs", ".txt").size(), 1u);
}

}  // namespace
