/*
 * Runs SceneLoader and TemplateCache over small JSON documents, some parsed inline and some
 * written to a scratch folder that serves as the asset root. The fixture ties an AssetStore and a
 * ComponentRegistry into the Services that the loader, the scene and the cache are built with. A
 * test component records what loading handed to it, and the tests then look objects up by path and
 * check the collected error texts. Loading is expected to go on past bad parts, so a false result
 * and a mostly built scene are checked together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/scratch_dir.h"

#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"

namespace engine {
namespace {

// Holds one reference to an object and one to a component, so both kinds of link are covered by a
// single registered type.
class Spinner : public ComponentT<Spinner> {
 public:
  float speed = 0;
  Ref<GameObject> target;
  Ref<Spinner> buddy;
  bool buddy_seen_in_awake = false;
  void Read(const nlohmann::json& f, LoadContext& ctx) override {
    speed = f.value("speed", 0.0f);
    // An absent "target" is passed on as a JSON null, which has to count as no reference and not
    // as an error: object C further down has no target and adds nothing to the error list.
    ctx.Link(f.value("target", nlohmann::json()), target);
    ctx.Link(f.value("buddy", nlohmann::json()), buddy);
  }
  // Samples the link at this moment, because a check after loading could not tell whether it was
  // filled before or after Awake.
  void Awake() override { buddy_seen_in_awake = static_cast<bool>(buddy); }
};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ofstream does not create folders, so without this the writes to Prefab/ would fail
    // silently.
    std::filesystem::create_directories(root_ / "Prefab");
    assets_.AddRoot(root_);
    registry_.Register<Spinner>("Spinner");
    services_.assets = &assets_;
    services_.components = &registry_;
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // loader opens it.
  void Write(const std::string& name, const nlohmann::json& doc) { std::ofstream(root_ / name) << doc.dump(); }

  test_support::ScratchDir scratch_{"loader"};
  // Refers into scratch_, which therefore has to be declared first, as members are initialised in
  // declaration order.
  const std::filesystem::path& root_ = scratch_.path();
  AssetStore assets_;
  ComponentRegistry registry_;
  Services services_;
};

TEST_F(LoaderTest, SceneWithReferencesTemplatesAndErrors) {
  Write("Prefab/Coin.json", nlohmann::json::parse(R"({
    "name": "Coin", "tag": "Coin", "layer": 9,
    "components": [{"type": "Spinner", "speed": 3, "target": "Shine"}],
    "children": [{"name": "Shine", "position": [0, 0.5]}]})"));
  // "items/c2" is named before "items" appears, so links can only be resolved once the whole tree
  // has been built.
  const auto doc = nlohmann::json::parse(R"({"name": "Test", "objects": [
    {"name": "PlayUI", "children": [
      {"name": "Scripts", "position": [1, 2], "rotation": 45, "scale": 2,
       "components": [{"type": "Spinner", "speed": 1.5, "target": "items/c2", "buddy": "PlayUI/Off"}]},
      {"name": "Off", "active": false, "components": [{"type": "Spinner", "enabled": false}]}]},
    {"name": "items", "children": [
      {"template": "Prefab/Coin", "name": "c1", "position": [5, 0]},
      {"template": "Prefab/Coin", "name": "c2", "position": [7, 0]}]},
    {"name": "broken", "components": [{"type": "NoSuchThing"}, {"type": "Spinner", "target": "nowhere/at/all"}]}
  ]})");
  Scene scene("Test", services_);
  SceneLoader loader(services_);
  std::vector<std::string> errors;
  EXPECT_FALSE(loader.LoadScene(doc, scene, &errors));
  // Both come from "broken": the unregistered type and the path that leads nowhere. Neither stops
  // the objects checked below from being built.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("NoSuchThing"), std::string::npos);
  EXPECT_NE(errors[1].find("nowhere/at/all"), std::string::npos);

  GameObject* scripts = scene.Find("PlayUI/Scripts");
  ASSERT_NE(scripts, nullptr);
  auto* sp = scripts->GetComponent<Spinner>();
  ASSERT_NE(sp, nullptr);
  EXPECT_FLOAT_EQ(sp->speed, 1.5f);
  EXPECT_EQ(sp->target.Get(), scene.Find("items/c2"));
  EXPECT_TRUE(sp->buddy_seen_in_awake) << "references are resolved before Awake";
  // "enabled" switches off the component and "active" the object; a link still finds its target
  // when both are off.
  EXPECT_FALSE(sp->buddy->Enabled());
  EXPECT_FALSE(sp->buddy->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(scripts->transform().LocalRotation(), 45);
  // A single number for scale applies to all three axes.
  EXPECT_EQ(scripts->transform().LocalScale(), (Vec3{2, 2, 2}));

  GameObject* c1 = scene.Find("items/c1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->Tag(), "Coin");
  EXPECT_EQ(c1->Layer(), 9);
  // Two numbers are enough for a position, and z is then 0.
  EXPECT_EQ(c1->transform().LocalPosition(), (Vec3{5, 0, 0}));
  // Each copy has its own "Shine", so the name must be looked up from the copy that holds the
  // component.
  EXPECT_EQ(c1->GetComponent<Spinner>()->target.Get(), c1->FindChild("Shine"))
      << "template links stay inside each copy";
  // Just c1 and c2 are found: the cached template they were copied from is not part of the scene.
  EXPECT_EQ(scene.FindAllWithTag("Coin").size(), 2u);
}

TEST_F(LoaderTest, AFieldOfTheWrongKindOrOutOfRangeIsReportedByNameNotThrown) {
  // A has text where Spinner reads a float, which makes the JSON library throw. 1e39 is above the
  // largest float, about 3.4e38, while 3.3e22 fits a float but no int.
  Write("scene.json", nlohmann::json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Spinner", "target": null, "speed": "fast"}]},
    {"name": "B", "rotation": 1e39, "position": [1e39, 2], "components": [{"type": "Spinner", "speed": 1e39}]},
    {"name": "C", "components": [{"type": "Spinner", "speed": 2}]},
    {"name": "D", "components": [{"type": "Spinner", "speed": 3.3e22}]}]})"));
  SceneLoader loader(services_);
  Scene scene("Test", services_);
  std::vector<std::string> errors;
  EXPECT_FALSE(loader.LoadSceneResource("scene", scene, &errors));
  // One error each for A, B and D. B's rotation and position are out of range as well but add no
  // entries of their own.
  ASSERT_EQ(errors.size(), 3u);
  // A float no int holds is refused for every field: converting it into an int field is undefined.
  EXPECT_NE(errors[2].find("Spinner on D: field speed is out of range"), std::string::npos) << errors[2];
  EXPECT_NE(errors[0].find("scene: Spinner on A: field \"speed\" has the wrong kind"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Spinner on B: field speed is out of range"), std::string::npos) << errors[1];
  // The rest of the scene is built; values out of range keep their defaults.
  ASSERT_NE(scene.Find("C"), nullptr);
  EXPECT_EQ(scene.Find("C")->GetComponent<Spinner>()->speed, 2.0f);
  EXPECT_EQ(scene.Find("B")->transform().LocalPosition().x, 0.0f);
  EXPECT_EQ(scene.Find("B")->transform().LocalRotation(), 0.0f);
}

TEST_F(LoaderTest, TemplatesAreCachedAndSelfContainingOnesRefused) {
  // The child names the very template it belongs to, so expanding it without a check would never
  // end.
  Write("Prefab/Loop.json", nlohmann::json::parse(R"({"name": "Loop", "children": [{"template": "Prefab/Loop"}]})"));
  // This template wraps its object in an "objects" list, while Loop is the bare object; the cache
  // accepts both layouts.
  Write("Prefab/Box.json", nlohmann::json::parse(R"({"objects": [{"name": "Box"}]})"));
  TemplateCache cache(services_);
  std::vector<std::string> errors;
  const GameObject* box = cache.Get("Prefab/Box", &errors);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Name(), "Box");
  // The same pointer, not just an equal object, shows that the second call did not build the
  // template again.
  EXPECT_EQ(cache.Get("Prefab/Box", &errors), box);
  EXPECT_TRUE(errors.empty());
  const GameObject* loop = cache.Get("Prefab/Loop", &errors);
  ASSERT_NE(loop, nullptr) << "the outer copy loads, the inner self-reference is refused";
  EXPECT_FALSE(errors.empty());
  EXPECT_EQ(cache.Get("Prefab/Missing", &errors), nullptr);
  EXPECT_EQ(cache.Get("../etc/passwd", &errors), nullptr);
}

}  // namespace
}  // namespace engine
