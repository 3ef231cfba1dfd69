// The configuration file: defaults, the shipped file, bad files, and the typed readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/qb_config_component.h"
#include "framework/qb_config_file.h"
#include "support/scratch_dir.h"

namespace {

using QB::ParseQBConfig;

// Missing keys are not errors: the result is ok, the defaults stand and the gaps go into notices.
TEST(QBConfigFile, AnEmptyObjectGivesEveryDefaultAndNotesEachMissingKey) {
  const auto r = ParseQBConfig("{}", "QBConfig.json");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.data.ChannelName, "default");
  EXPECT_EQ(r.data.LoadType, QB::QBLoadType::OnlyTextInEditor);
  EXPECT_EQ(r.data.DataVersion, 1);
  EXPECT_EQ(r.data.VersionName, "1.0.0");
  EXPECT_EQ(r.data.DebugDeviceUniqueID, "DebugDeviceUniqueID");
  EXPECT_EQ(r.data.DebugOpenId, "123456");
  EXPECT_EQ(r.data.AesIv, "k47Rivten-318904");
  EXPECT_TRUE(r.data.CustomDic.empty());
  // One notice for each missing top-level key, so adding a key to the configuration means raising
  // this number.
  EXPECT_EQ(r.notices.size(), 20u);
  EXPECT_NE(r.notices.front().find("QBConfig.json: key \"NetConfigs\" is missing"), std::string::npos);
}

TEST(QBConfigFile, TheShippedFileIsCompleteAndMatchesTheDefaults) {
  const auto r = QB::ReadQBConfigFile(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content/config/QBConfig.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(r.notices.empty()) << r.notices.front();
  // Compared with a freshly built QBConfigData, so changing the value in the file or in the code
  // alone makes this fail.
  EXPECT_EQ(r.data.AesIv, QB::QBConfigData{}.AesIv);
  // at() throws when the key is absent, so a dropped entry fails the test instead of reading as
  // false.
  EXPECT_TRUE(r.data.AdConfigDic.at("CanShowVideoView").mBoolValue);
  EXPECT_EQ(r.data.CustomDic.at("ShowAllLog").m_Type, QB::DataType::Bool);
}

TEST(QBConfigFile, BadFilesNameTheFileAndTheKey) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each text has a single fault. Keys inside nested objects are reported by their dotted path, as
  // in CustomDic.ShowAllLog.m_Type. 9999999999 is a whole number but lies above 2147483647, so it
  // gets the range message and not the one about kind.
  const Case cases[] = {
      {"{", "cfg.json: not valid JSON"},
      {"[1]", "cfg.json: must hold one JSON object"},
      {R"({"ChannelName": 5})", "cfg.json: key \"ChannelName\": must be a text"},
      {R"({"DataVersion": 1.5})", "cfg.json: key \"DataVersion\": must be a whole number"},
      {R"({"DataVersion": 9999999999})", "key \"DataVersion\": is out of the 32-bit range"},
      {R"({"IsDebugTestUrl": "yes"})", "key \"IsDebugTestUrl\": must be true or false"},
      {R"({"LoadType": "Xml"})", "key \"LoadType\": must be one of Text, Bytes, OnlyTextInEditor, Json"},
      {R"({"NetConfigs": {"a": 1}})", "key \"NetConfigs.a\": must be a text"},
      {R"({"CustomDic": {"ShowAllLog": true}})", "key \"CustomDic.ShowAllLog\": must be an object"},
      {R"({"CustomDic": {"ShowAllLog": {"mBoolValue": true}}})", "key \"CustomDic.ShowAllLog.m_Type\": is missing"},
      {R"({"CustomDic": {"ShowAllLog": {"m_Type": "Bool", "mBoolValue": 1}}})",
       "key \"CustomDic.ShowAllLog.mBoolValue\": must be true or false"},
      {R"({"AdConfigDic": {"v": {"m_Type": 5, "mVec3Value": [1, 2]}}})", "key \"AdConfigDic.v.mVec3Value\""},
      {R"({"AesIv": "short"})", "key \"AesIv\": must be exactly 16 characters"},
      {R"({"LogFileCount": 0})", "key \"LogFileCount\": must be at least 1"},
  };
  for (const Case& c : cases) {
    const auto r = ParseQBConfig(c.text, "cfg.json");
    EXPECT_FALSE(r.ok()) << c.text;
    // Searches for a part of the message, which lets most cases leave out the "cfg.json: " prefix
    // that the first ones check.
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.text << " -> " << r.error;
  }
}

TEST(QBConfigFile, TypesReadByNameOrNumberAndUnknownKeysAreNoted) {
  const auto r = ParseQBConfig(
      R"({"LoadType": 3, "Extra": 1, "CustomDic": {"n": {"m_Type": "Int", "mIntValue": 7, "mOops": 1},
          "v": {"m_Type": "Vector3", "mVec3Value": [1, 2, 3]}}})",
      "c.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // Number 3 and the name "Json" mean the same: counted from 0, the order is Text, Bytes,
  // OnlyTextInEditor, Json.
  EXPECT_EQ(r.data.LoadType, QB::QBLoadType::Json);
  EXPECT_EQ(r.data.CustomDic.at("n").mIntValue, 7);
  EXPECT_FLOAT_EQ(r.data.CustomDic.at("v").mVec3Value.z, 3);
  // Looks through all notices, so the checks do not depend on their order or on those for the many
  // missing keys.
  auto has = [&](const std::string& s) {
    for (const auto& n : r.notices)
      if (n.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("unknown key \"Extra\""));
  EXPECT_TRUE(has("unknown key \"CustomDic.n.mOops\""));
}

TEST(QBConfigFile, AMissingFileIsAnError) {
  test_support::ScratchDir dir("qbconfig");
  const auto r = QB::ReadQBConfigFile(dir / "none.json");
  // Only the end of the path is matched, since the scratch folder in front of it is not fixed.
  EXPECT_NE(r.error.find("none.json: the configuration file cannot be read"), std::string::npos);
}

TEST(QBConfigComponent, ReadersAnswerTheirDefaultsForAbsentKeys) {
  QB::QBConfigComponent config;
  // One group with several value fields filled is stored in both dictionaries, so each typed
  // reader can be tried on the same entry.
  QB::QBGroup on;
  on.m_Type = QB::DataType::Bool;
  on.mBoolValue = true;
  on.mStrValue = "text";
  on.mIntValue = 4;
  config.CustomDic["LogLocalWriter"] = on;
  config.AdConfigDic["CanShowVideoView"] = on;

  EXPECT_FALSE(config.CustomBool("absent"));
  EXPECT_EQ(config.CustomStr("absent"), "");
  EXPECT_EQ(config.CustomObject("absent"), nullptr);
  // The number readers return an optional, so an absent key can be told from a stored 0; the bool
  // and text readers answer false and "" instead.
  EXPECT_FALSE(config.CustomInt("absent").has_value());
  EXPECT_FALSE(config.AdConfigFloat("absent").has_value());
  // Answered from the "LogLocalWriter" entry in CustomDic, while IsGM has no entry here and falls
  // back to false.
  EXPECT_TRUE(config.IsLogLocalWriter());
  EXPECT_FALSE(config.IsGM());
  // m_Type says Bool, yet the int field is returned: the readers pick the field by the function
  // called and not by the stored type.
  EXPECT_EQ(config.CustomInt("LogLocalWriter"), 4);
  EXPECT_TRUE(config.AdConfigBool("CanShowVideoView"));
  EXPECT_EQ(config.AdConfigStr("CanShowVideoView"), "text");
  EXPECT_FALSE(config.IsShowNetLog());  // nothing registered yet
}

TEST(QBConfigComponent, LoadTypeAnswersBytesForTextInEditorOnly) {
  QB::QBConfigComponent config;
  // Pairs of the value set and the answer expected. Only OnlyTextInEditor is translated, to Bytes;
  // the other three come back as they were set.
  const std::pair<QB::QBLoadType, QB::QBLoadType> cases[] = {
      {QB::QBLoadType::Text, QB::QBLoadType::Text},
      {QB::QBLoadType::Bytes, QB::QBLoadType::Bytes},
      {QB::QBLoadType::OnlyTextInEditor, QB::QBLoadType::Bytes},
      {QB::QBLoadType::Json, QB::QBLoadType::Json},
  };
  for (auto [set, answer] : cases) {
    config.LoadType = set;
    EXPECT_EQ(config.GetLoadType(), answer);
  }
}

}  // namespace
