// Start-up through the entry object: the registry is filled once, and a first scene without one
// of the three objects (or with a bad configuration) is a start-up error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bridge/framework_content_check.h"
#include "framework_fixture.h"
#include "support/scratch_dir.h"

namespace {

using nlohmann::json;

// Loads the same first scene twice: the first load must fill the registry, and the second must
// leave the entry and configuration as they were.
TEST(GameEntry, TheFirstSceneFillsTheRegistryAndTheEntrySurvivesSceneChanges) {
  FrameworkFixture f;
  f.LoadFirstScene();
  // Stops the test here on a start-up error, before the lines below follow registry pointers that
  // may not be set.
  ASSERT_EQ(f.StartupError(), "");
  ASSERT_NE(f.registry.QBConfig, nullptr);
  EXPECT_EQ(f.registry.QBConfig->ChannelName, "default");
  EXPECT_NE(f.Bridge(), nullptr);
  EXPECT_TRUE(f.registry.UICamera);
  f.Frames(1);
  QB::GameEntry* entry = f.registry.Entry;
  // Compares the addresses of the two names, not their text, so it passes only if the entry really
  // lives in the persistent scene.
  EXPECT_EQ(&entry->gameObject().GetScene()->Name(), &f.scenes->Persistent().Name());

  // The first scene again: its entry object destroys itself and the registry stays.
  f.LoadFirstScene();
  f.Frames(1);
  EXPECT_EQ(f.registry.Entry, entry);
  // The configuration must still be the one under the surviving entry, not the copy that came with
  // the second root.
  EXPECT_EQ(f.registry.QBConfig, entry->gameObject().FindChild("QBConfig")->GetComponent<QB::QBConfigComponent>());
  EXPECT_EQ(f.scenes->ActiveScene()->FindHere("QBFramework"), nullptr);
  EXPECT_FALSE(f.registry.UICamera);  // the camera went with its scene
}

TEST(GameEntry, AFirstSceneWithoutAnyOfTheThreeObjectsIsAStartUpError) {
  const json config = {{"name", "QBConfig"}, {"components", json::array({{{"type", "QBConfigComponent"}}})}};
  const json platform = {{"name", "Platform"}, {"components", json::array({{{"type", "PlatformComponent"}}})}};
  // Builds the root by hand instead of from the shipped template, so that a case can leave out one
  // of its children.
  auto root = [](json children) {
    return json{
        {"name", "QBFramework"}, {"components", json::array({{{"type", "GameEntry"}}})}, {"children", children}};
  };
  struct Case {
    json objects;
    const char* expected;
  };
  // Each case lacks exactly one object: the first has no configuration, the second no platform,
  // and the third has both but no camera.
  const Case cases[] = {
      {json::array({root(json::array({platform})), MainCamera()}), "no object \"QBConfig\""},
      {json::array({root(json::array({config})), MainCamera()}), "no object \"Platform\""},
      {json::array({root(json::array({config, platform}))}), "no object \"Main Camera\""},
  };
  // A new fixture per case starts with an empty registry, so no entry from an earlier case can
  // answer for this one.
  for (const Case& c : cases) {
    FrameworkFixture f;
    f.Load(c.objects);
    EXPECT_NE(f.StartupError().find(c.expected), std::string::npos) << f.StartupError();
  }
}

TEST(GameEntry, ABadConfigurationFileIsAStartUpErrorNamingFileAndKey) {
  test_support::ScratchDir dir("entry");
  // The folder has to exist first, as ofstream creates files but not directories.
  std::filesystem::create_directories(dir / "config");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // store reads it.
  std::ofstream(dir / "config/QBConfig.json") << R"({"GameId": "one"})";
  FrameworkFixture f;
  // The scratch folder is listed first, so its QBConfig.json is found ahead of the shipped one
  // while the templates still come from the content folder. Assigning to the existing store keeps
  // the address that the services already hold.
  f.assets = engine::AssetStore({dir.path(), std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  f.LoadFirstScene();
  EXPECT_NE(f.StartupError().find("QBConfig.json: key \"GameId\": must be a whole number"), std::string::npos)
      << f.StartupError();
  EXPECT_EQ(f.registry.QBConfig, nullptr);
}

}  // namespace

namespace {

TEST(FrameworkContentCheck, ReportsABadConfigurationAndMissingTemplates) {
  test_support::ScratchDir dir("fwcheck");
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config/QBConfig.json") << R"({"ChannelName": "store", "ChanelName": "typo"})";
  // Only the scratch folder is searched, so none of the framework templates can be found.
  engine::AssetStore content({dir.path()});
  std::ostringstream out;
  tables::ContentCheck check(content, out);
  QB::CheckFrameworkContent(check);
  EXPECT_EQ(check.problems(), 5);  // the unknown key and four templates
  EXPECT_NE(out.str().find("unknown key \"ChanelName\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("framework/EditADUI/VideoNode: the framework template is missing"), std::string::npos);

  // The same check over the shipped content must find nothing; on failure the collected report is
  // printed.
  engine::AssetStore shipped({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  std::ostringstream none;
  tables::ContentCheck good(shipped, none);
  QB::CheckFrameworkContent(good);
  EXPECT_EQ(good.problems(), 0) << none.str();
}

}  // namespace
