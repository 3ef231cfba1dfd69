// The panel manager's contract, the toast, and the resource cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tween.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/ani_handle.h"
#include "menu/base_ui_form.h"
#include "menu/pop_up_form.h"
#include "menu/register_menu.h"
#include "menu/resources_manager.h"
#include "menu/tips_panel.h"
#include "menu/ui_manager.h"

using nlohmann::json;
using namespace menu;

namespace {

// A form whose type comes from its data; it records what the manager asked of it.
class TestForm : public engine::ComponentT<TestForm, BaseUIForm> {
 public:
  // Calls in the order they arrived, kept across closing and reopening because the manager reuses
  // the form object.
  std::vector<std::string> calls;
  std::string shown_text;
  // Both types come from the template as enum numbers; a missing one reads as 0, which is Normal.
  void Read(const json& f, engine::LoadContext&) override {
    m_CurrentUIType.PositionType = static_cast<UIFormPositionType>(f.value("position", 0));
    m_CurrentUIType.ShowType = static_cast<UIFormShowType>(f.value("show", 0));
  }
  // The base runs first, so "show" is logged once the base has finished; the other three overrides
  // log before calling it. The first argument is kept to tell one showing from the next.
  void ShowForm(QB::FormAction action, const QB::FormArgs& p) override {
    BaseUIForm::ShowForm(std::move(action), p);
    calls.push_back("show");
    shown_text = QB::FormArgText(p, 0);
  }
  void HideForm() override {
    calls.push_back("hide");
    BaseUIForm::HideForm();
  }
  void ReShowForm() override {
    calls.push_back("reshow");
    BaseUIForm::ReShowForm();
  }
  void FreezeForm() override {
    calls.push_back("freeze");
    BaseUIForm::FreezeForm();
  }
};

// A pop-up following the shared pattern; its first parameter goes to its text.
class PatternForm : public engine::ComponentT<PatternForm, PopUpForm> {
 public:
  engine::Ref<engine::ui::Text> txt;
  // ReadPattern handles the shared parts and this adds only the text. The type is fixed here, so
  // unlike TestForm the template cannot change it.
  void Read(const json& f, engine::LoadContext& ctx) override {
    ReadPattern(f, ctx);
    ctx.Link(f["txt"], txt);
    m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange};
  }
  void OnShow(const QB::FormArgs& p) override {
    if (txt) txt->text = QB::FormArgText(p, 0);
  }
};

// Component links are paths from the form's root, such as "Content/txt", so renaming a child means
// changing the path too. The mask object carries both an Image and a Button, which is why "mask"
// and "btn_Mask" name the same path.
json PatternTemplate() {
  // Adds the type to the given extras, so rect() is a plain RectTransform and rect({{"stretch",
  // true}}) a stretched one.
  auto rect = [](json extra = json::object()) {
    extra["type"] = "RectTransform";
    return extra;
  };
  return {
      {"name", "TaskPanel"},
      {"components", json::array({rect({{"stretch", true}}),
                                  {{"type", "PatternForm"},
                                   {"formName", "TaskPanel"},
                                   {"mask", "mask"},
                                   {"canvasGroup", "Content"},
                                   {"btn_Close", "Content/btn_Close"},
                                   {"btn_Mask", "mask"},
                                   {"txt", "Content/txt"}}})},
      {"children",
       json::array(
           {{{"name", "mask"},
             {"components",
              json::array({rect({{"stretch", true}}), {{"type", "Image"}, {"alpha", 0}}, {{"type", "Button"}}})}},
            {{"name", "Content"},
             {"components", json::array({rect(), {{"type", "CanvasGroup"}}})},
             {"children",
              json::array({{{"name", "btn_Close"},
                            {"components", json::array({rect(), {{"type", "Image"}}, {{"type", "Button"}}})}},
                           {{"name", "txt"}, {"components", json::array({rect(), {{"type", "Text"}}})}},
                           {{"name", "btn_child"},
                            {"components", json::array({rect(), {{"type", "Image"}}, {{"type", "Button"}}})}}})}}})}};
}

// The numbers are cast straight to the enums by TestForm::Read: 0, 0 is Normal / Normal and 2, 1
// is PopUp / BackChange. Without the form the root keeps only its RectTransform, a template that
// loads but has nothing to show.
json FormTemplate(int position, int show, bool with_form = true) {
  json comps = json::array({{{"type", "RectTransform"}, {"stretch", true}}});
  if (with_form) comps.push_back({{"type", "TestForm"}, {"position", position}, {"show", show}});
  return {{"name", "Form"}, {"components", comps}};
}

// Builds a small scene with a real manager, registry and asset store over templates in a scratch
// folder. Tests fetch the manager from the scene and advance time by hand with Frames.
class MenuTest : public ::testing::Test {
 protected:
  // Order matters: the component types must be registered and the services filled in before the
  // loader builds the canvas from type names, and the resources manager needs those services as
  // well.
  void SetUp() override {
    std::filesystem::create_directories(root / "ui" / "Panel");
    auto write = [&](const std::string& name, const json& doc) {
      std::ofstream(root / "ui" / "Panel" / (name + ".json")) << doc.dump();
    };
    write("AchievePanel", FormTemplate(0, 0));  // Normal / Normal
    write("CostPanel", FormTemplate(2, 1));     // PopUp / BackChange
    write("UpgradePanel", FormTemplate(2, 1));
    write("TaskPanel", PatternTemplate());
    write("SettingPanel", FormTemplate(2, 1, false));  // no form on its root
    // The toast uses the game's own template, copied from the source tree, so its test also
    // depends on that file's links.
    std::ifstream tips(std::string(CRESTLINE_SOURCE_DIR) + "/content/ui/Panel/TipsPanel.json");
    std::ofstream(root / "ui" / "Panel" / "TipsPanel.json") << tips.rdbuf();

    assets.AddRoot(root);
    engine::ui::RegisterUiComponents(registry);
    RegisterMenuComponents(registry);
    registry.Register<TestForm>("TestForm");
    registry.Register<PatternForm>("PatternForm");
    services.components = &registry;
    services.assets = &assets;
    game::Attach(services, game);
    scene = std::make_unique<engine::Scene>("Menu", services);
    engine::SceneLoader loader(services);
    // The canvas and the parents for forms: a Normal form is put under NormalFormNode and a pop-up
    // under PopUpFormNode, while a toast hangs directly on the canvas.
    json ui_root = {
        {"name", "Canvas"},
        {"tag", "UICanvas"},
        {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
        {"children",
         json::array({{{"name", "NormalFormNode"}}, {{"name", "FixedFormNode"}}, {{"name", "PopUpFormNode"}}})}};
    ASSERT_TRUE(loader.LoadScene(json{{"objects", json::array({ui_root})}}, *scene));
    resources = std::make_unique<ResourcesManager>(services, sprites);
    game.resources = resources.get();
  }
  // Resources go first and the scene second, while the stores and services they were built on
  // still exist.
  void TearDown() override {
    resources.reset();
    scene.reset();
  }
  // Null when the form is not loaded or is not a TestForm, as with TaskPanel.
  TestForm* Form(UIManager* m, const std::string& name) { return dynamic_cast<TestForm*>(m->LoadedForm(name)); }
  // Runs whole frames in engine order: clock, update, late update, end of frame. The step is real
  // time, so with a time scale of 0 three frames of 0.05 still pass 0.15 s for animations on real
  // time.
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) {
      scene->time().BeginFrame(dt);
      scene->RunUpdate();
      scene->RunLateUpdate();
      scene->RunEndOfFrame();
    }
  }

  test_support::ScratchDir scratch{"menu"};
  // A reference into scratch, so scratch has to stay declared above it.
  const std::filesystem::path& root = scratch.path();
  engine::AssetStore assets;
  engine::ComponentRegistry registry;
  engine::Services services;
  game::GameContext game;
  engine::ui::SpriteStore sprites{nullptr};
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<ResourcesManager> resources;
};

}  // namespace

TEST_F(MenuTest, NormalFormShownTwiceKeepsItsFirstArguments) {
  UIManager* m = UIManager::GetInstance(*scene);
  EXPECT_EQ(UIManager::GetInstance(*scene), m);
  m->ShowForm("AchievePanel", nullptr, {std::string("first")});
  // The form is already up, so this call is dropped whole: no second "show" in the log and no new
  // text.
  m->ShowForm("AchievePanel", nullptr, {std::string("second")});
  TestForm* f = Form(m, "AchievePanel");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->calls, std::vector<std::string>{"show"});
  EXPECT_EQ(f->shown_text, "first");
  EXPECT_EQ(f->gameObject().Parent()->Name(), "NormalFormNode");
  m->CloseForm("AchievePanel");
  EXPECT_FALSE(f->gameObject().ActiveSelf());
  // Closing only deactivated the object, so f is still valid, and a closed form takes new
  // arguments again.
  m->ShowForm("AchievePanel", nullptr, {std::string("third")});
  EXPECT_EQ(f->shown_text, "third");
}

TEST_F(MenuTest, BackStackClosesTheTopWhicheverNameIsGiven) {
  UIManager* m = UIManager::GetInstance(*scene);
  m->CloseForm("CostPanel");  // never shown: nothing
  m->ShowForm("UpgradePanel", nullptr, {});
  m->CloseForm("UpgradePanel");
  EXPECT_EQ(m->BackStackSize(), 0u);
  m->CloseForm("UpgradePanel");  // empty stack: nothing
  EXPECT_EQ(m->BackStackSize(), 0u);

  m->ShowForm("UpgradePanel", nullptr, {});
  m->ShowForm("CostPanel", nullptr, {});  // over it
  TestForm* lower = Form(m, "UpgradePanel");
  TestForm* upper = Form(m, "CostPanel");
  EXPECT_EQ(lower->gameObject().Parent()->Name(), "PopUpFormNode");
  // The later form must come after the earlier one among its siblings, even though UpgradePanel
  // was loaded first and is being reused.
  EXPECT_GT(upper->gameObject().SiblingIndex(), lower->gameObject().SiblingIndex());
  EXPECT_TRUE(lower->gameObject().ActiveSelf());  // frozen, still visible
  m->CloseForm("UpgradePanel");                   // names the lower one, closes the top
  EXPECT_FALSE(upper->gameObject().ActiveSelf());
  EXPECT_TRUE(lower->gameObject().ActiveSelf());
  EXPECT_EQ(m->BackStackTop(), lower);
  // In order: shown and hidden in the first part, shown again, frozen when CostPanel went over it,
  // and reshown when CostPanel closed.
  EXPECT_EQ(lower->calls, (std::vector<std::string>{"show", "hide", "show", "freeze", "reshow"}));
  m->CloseForm("TaskPanel");  // another back-stack name, loaded now? not loaded: nothing
  EXPECT_EQ(m->BackStackSize(), 1u);
  // CostPanel is already closed, but its name still closes the top entry, which is now
  // UpgradePanel.
  m->CloseForm("CostPanel");
  EXPECT_EQ(m->BackStackSize(), 0u);
  EXPECT_FALSE(lower->gameObject().ActiveSelf());
}

TEST_F(MenuTest, UnknownOrBrokenFormsShowNothing) {
  UIManager* m = UIManager::GetInstance(*scene);
  m->ShowForm("", nullptr, {});
  m->ShowForm("NotAForm", nullptr, {});
  m->ShowForm("SettingPanel", nullptr, {});  // template without a form: not kept
  m->ShowForm("GaoFenPanel", nullptr, {});   // no template
  // Neither failed load may leave an entry behind, or a later ShowForm would find a form that
  // cannot be shown.
  EXPECT_EQ(m->LoadedForm("SettingPanel"), nullptr);
  EXPECT_EQ(m->LoadedForm("GaoFenPanel"), nullptr);
  EXPECT_EQ(m->BackStackSize(), 0u);
  EXPECT_EQ(m->AllFormPaths().size(), 13u);  // the twelve forms of the game and the controls page
  EXPECT_EQ(m->AllFormPaths().at("UpgradePanel"), "Panel/UpgradePanel");
}

TEST_F(MenuTest, LoadAssetGivesDistinctCopiesFromOneCachedTemplate) {
  engine::GameObject* a = resources->LoadAsset(*scene, "Panel/CostPanel", true);
  engine::GameObject* b = resources->LoadAsset(*scene, "Panel/CostPanel", true);
  ASSERT_TRUE(a && b);
  // Each load is an object of its own with its own components, while the single cache entry shows
  // that the template was read into the cache once.
  EXPECT_NE(a, b);
  EXPECT_NE(a->GetComponent<TestForm>(), b->GetComponent<TestForm>());
  EXPECT_EQ(resources->CacheSize(), 1u);
  EXPECT_EQ(resources->LoadAsset(*scene, "Panel/Missing", true), nullptr);
  EXPECT_EQ(resources->LoadSprite("Atlas/Missing", "car1", true), nullptr);
  // A path cached as a template is not an atlas.
  EXPECT_EQ(resources->LoadAtlas("Panel/CostPanel", true), nullptr);
}

TEST_F(MenuTest, ToastTranslatesOnlyItsOneArgumentForm) {
  engine::WritableFolder folder(root);
  engine::Preferences prefs(folder);
  prefs.SetString("Language", "English");
  localization::LocalizedManager loc(
      prefs,
      [] {
        localization::LocalizedManager::Row r;
        r.key = "升到最大等级";
        // Every language cell holds the Chinese text except cell 1, so the English text can only
        // appear if that column was really looked up.
        r.cells.fill("升到最大等级");
        r.cells[1] = "Max level reached";
        return std::vector<localization::LocalizedManager::Row>{r};
      },
      "en");
  // The context now points at locals of this test, and the banner action captures one by
  // reference; both are cleared at the end, before those locals go.
  game.localization = &loc;
  int banner = 0;
  game.switchBanner = [&] { ++banner; };

  // With the text alone, the toast is translated and the banner action runs as soon as it is
  // shown.
  TipsPanel* one = TipsPanel::Show(*scene, "升到最大等级");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->txt_des->text, "Max level reached");
  EXPECT_EQ(one->gameObject().Parent()->Name(), "Canvas");
  EXPECT_EQ(banner, 1);

  int called = 0;
  // With a callback the text is shown as given, even though a translation exists, and showing it
  // leaves the banner count at 1.
  TipsPanel* two = TipsPanel::Show(*scene, "升到最大等级", [&] { ++called; });
  TipsPanel* three = TipsPanel::Show(*scene, "Title", "升到最大等级", [&] { ++called; });
  EXPECT_EQ(two->txt_des->text, "升到最大等级");
  EXPECT_EQ(three->txt_des->text, "升到最大等级");
  EXPECT_EQ(three->txt_title->text, "Title");
  EXPECT_EQ(banner, 1);

  three->btn_ok->Press();  // closes, then runs the callback
  EXPECT_EQ(called, 1);
  // A toast is destroyed when it closes, unlike a form, which is deactivated and kept for the next
  // time.
  EXPECT_TRUE(three->gameObject().IsDestroyPending());
  EXPECT_EQ(banner, 2);
  two->btn_mask->Press();  // the mask closes without the callback
  EXPECT_EQ(called, 1);
  game.switchBanner = nullptr;
  game.localization = nullptr;
}

TEST_F(MenuTest, OpenAnimationRunsOnRealTimeWhilePaused) {
  auto& o = scene->CreateGameObject("Content");
  auto& group = o.AddComponent<engine::ui::CanvasGroup>();
  auto& mask_obj = scene->CreateGameObject("mask");
  auto& mask = mask_obj.AddComponent<engine::ui::Image>();
  mask.color.a = 0;
  // Stops game time, so any progress below has to come from real time.
  scene->time().SetTimeScale(0);
  bool opened = false;
  AniHandle::PlayOpen(&mask, &group, [&] { opened = true; });
  // The starting pose is set by PlayOpen itself, before any frame runs; otherwise the content
  // would flash at full size first.
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 0.7f);
  // The wide bounds, 0.3 to 0.7, only ask that the fade is under way, not which curve it follows.
  Frames(3, 0.05f);  // 0.15 s
  EXPECT_GT(group.alpha, 0.3f);
  EXPECT_LT(group.alpha, 0.7f);
  // Seven frames in all, 0.35 s, are enough to finish and report back. The content ends at full
  // size and the mask at 0.7, not fully opaque.
  Frames(4, 0.05f);
  EXPECT_TRUE(opened);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(mask.color.a, 0.7f);
  bool closed = false;
  AniHandle::PlayClose(&mask, &group, [&] { closed = true; });
  // Closing takes no longer than opening and ends in the pose that opening starts from, so the
  // same objects can be opened again.
  Frames(7, 0.05f);
  EXPECT_TRUE(closed);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 0.7f);
  EXPECT_FLOAT_EQ(mask.color.a, 0);
}

TEST_F(MenuTest, SharedFormPatternClosesThroughTheManagerWithItsAnimation) {
  UIManager* m = UIManager::GetInstance(*scene);
  int done = 0;
  m->ShowForm("TaskPanel", [&] { ++done; }, {std::string("3 tasks")});
  auto* form = dynamic_cast<PatternForm*>(m->LoadedForm("TaskPanel"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->txt->text, "3 tasks");
  ASSERT_TRUE(form->Callback);
  EXPECT_FLOAT_EQ(form->canvasGroup->alpha, 0);  // the open animation starts from nothing
  Frames(8);
  EXPECT_FLOAT_EQ(form->canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(form->mask->color.a, 0.7f);

  form->btn_close->Press();  // closes through the manager: the stack empties, the close animation plays
  EXPECT_EQ(m->BackStackSize(), 0u);
  // The form drops its action and its own listeners as soon as closing begins, not when the
  // animation ends, so a press on the fading mask cannot close another stack entry.
  EXPECT_FALSE(form->Callback);
  EXPECT_EQ(form->btn_mask->onClick.Count(), 0u);
  EXPECT_TRUE(form->gameObject().ActiveSelf());  // still animating
  // Eight frames, 0.4 s, outlast the close animation, and only its end deactivates the form.
  Frames(8);
  EXPECT_FALSE(form->gameObject().ActiveSelf());
  EXPECT_EQ(done, 0);  // the completion action belongs to the form's own success path

  // Shown again: listeners are wired afresh, once.
  m->ShowForm("TaskPanel", nullptr, {std::string("again")});
  EXPECT_EQ(form->btn_close->onClick.Count(), 1u);
  EXPECT_EQ(form->txt->text, "again");
}

TEST_F(MenuTest, ClosingAFormLeavesTheListenersItDidNotAdd) {
  UIManager* m = UIManager::GetInstance(*scene);
  m->ShowForm("TaskPanel", nullptr, {});
  auto* form = dynamic_cast<PatternForm*>(m->LoadedForm("TaskPanel"));
  ASSERT_NE(form, nullptr);
  // A control inside the form wires its own button once, as a list item does when it is made.
  auto* child = form->gameObject().FindChild("Content/btn_child")->GetComponent<engine::ui::Button>();
  int pressed = 0;
  child->onClick.AddListener([&] { ++pressed; });
  // Closing must remove just the listeners the form added itself. Clearing every button below it
  // would leave the child silent after reopening, because its owner wires it only once.
  m->CloseForm("TaskPanel");
  Frames(8);
  m->ShowForm("TaskPanel", nullptr, {});
  child->Press();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(form->btn_close->onClick.Count(), 1u);
}

TEST_F(MenuTest, AFormStackedTwiceClosesOneEntryPerPressAndStaysUpBelow) {
  UIManager* m = UIManager::GetInstance(*scene);
  m->ShowForm("TaskPanel", nullptr, {std::string("first")});
  // A back-stack form that is already up is stacked again, unlike a Normal form, so one object now
  // holds two entries.
  m->ShowForm("TaskPanel", nullptr, {std::string("second")});
  auto* form = dynamic_cast<PatternForm*>(m->LoadedForm("TaskPanel"));
  ASSERT_EQ(m->BackStackSize(), 2u);
  // The second showing must not add a second listener, or a single press would close both entries.
  EXPECT_EQ(form->btn_close->onClick.Count(), 1u);
  form->btn_close->Press();  // one press, one entry
  EXPECT_EQ(m->BackStackSize(), 1u);
  // The entry below is the same form: its pending close is called off, so it stays up.
  EXPECT_FALSE(form->IsClosing());
  // Ten frames, 0.5 s, are longer than the close animation, so a close that was still pending
  // would have hidden the form by now.
  Frames(10);
  EXPECT_TRUE(form->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(form->canvasGroup->alpha, 1);
  // Going back to the lower entry does not bring back its arguments: the form keeps the text of
  // its latest showing.
  EXPECT_EQ(form->txt->text, "second");
  form->btn_mask->Press();
  EXPECT_EQ(m->BackStackSize(), 0u);
  Frames(10);
  EXPECT_FALSE(form->gameObject().ActiveSelf());
}

TEST_F(MenuTest, TutorCircleGrowsAndFadesForItsLoopsOnRealTime) {
  engine::TweenScheduler tweens(scene->time());
  // Points the scene at a local scheduler, so it is set back to null before the test returns.
  scene->services().tweens = &tweens;
  auto& o = scene->CreateGameObject("ring");
  auto& img = o.AddComponent<engine::ui::Image>();
  // Starts inactive, so the check below proves that ShowTutorCircle switches the object on.
  o.SetActive(false);
  scene->time().SetTimeScale(0);  // the run is paused: the pointer still plays
  // Advances the clock first and then ticks the scheduler, one frame at a time, since Frames alone
  // does not tick it.
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1, 0.05f);
      tweens.Tick();
    }
  };
  // The values below fit a loop of 0.8 s: the scale goes from 1 to 2 in the first 0.4 s, then the
  // alpha falls from 1 to 0 in the next 0.4 s. At 0.5 s the fade is a quarter done, hence 0.75,
  // and at 0.9 s the second loop is 0.1 s in, hence 1.25.
  engine::Tween ring = AniHandle::ShowTutorCircle(img, 2);
  EXPECT_TRUE(o.ActiveSelf());
  step(4);  // 0.2 s: half grown, not fading yet
  EXPECT_NEAR(o.transform().LocalScale().x, 1.5f, 1e-3);
  EXPECT_FLOAT_EQ(img.color.a, 1);
  step(6);  // 0.5 s: grown, fading
  EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 2);
  EXPECT_NEAR(img.color.a, 0.75f, 1e-3);
  step(8);  // 0.9 s: the second loop grows again from the start
  EXPECT_NEAR(o.transform().LocalScale().x, 1.25f, 1e-3);
  EXPECT_FLOAT_EQ(img.color.a, 1);
  EXPECT_TRUE(ring.IsActive());
  // This reaches 1.9 s, past the 1.6 s that two loops take.
  step(20);  // both loops done: the animation is gone
  EXPECT_FALSE(ring.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // Endless until killed; an image that goes ends it quietly.
  engine::Tween endless = AniHandle::ShowTutorCircle(img, -1);
  // Five seconds, several loops long, without ending by itself.
  step(100);
  EXPECT_TRUE(endless.IsActive());
  scene->Destroy(o);
  // The tween must notice that its image is gone and leave the scheduler, rather than go on
  // writing to a destroyed object.
  step(2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  scene->services().tweens = nullptr;
}
