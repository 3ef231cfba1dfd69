// Labels that follow the language, the pickers, and "N0" numbers per language.
#include <gtest/gtest.h>

#include <filesystem>
#include "support/scratch_dir.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "localization/language_source.h"
#include "localization/localized_component.h"
#include "tables/number_text.h"

using namespace localization;

namespace {

// Runs labels and language pickers in a small scene against a real manager with a single text row.
// SetUp builds from the bottom up: folder, preferences, manager, game context, then the scene,
// whose components reach the manager through the attached context. A test changes the language on
// the manager or by pressing a picker's button, then reads the result from the Text, the Image or
// the preferences. The number formatting test at the end needs none of this and uses no fixture.
class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<engine::WritableFolder>(dir);
    prefs = std::make_unique<engine::Preferences>(*folder);
    // Stored before the manager is made, because the manager picks its starting language from this
    // preference.
    prefs->SetString("Language", "English");
    manager = std::make_unique<LocalizedManager>(
        *prefs,
        [] {
          LocalizedManager::Row r;
          r.key = "免费试用n次";
          // Every cell gets the Chinese text first, so a language other than English and German
          // shows that text.
          r.cells.fill("免费试用{0}次");
          r.cells[static_cast<int>(LanguageEnum::English)] = "Free {0} times";
          r.cells[static_cast<int>(LanguageEnum::German)] = "{0}-mal gratis";
          return std::vector<LocalizedManager::Row>{r};
        },
        "en");
    game.localization = manager.get();
    engine::Services services;
    // The context already points at the manager here, and it is attached before the scene receives
    // the services.
    game::Attach(services, game);
    scene = std::make_unique<engine::Scene>("Labels", services);
  }
  void TearDown() override {
    // The scene goes first, so its labels are gone before the manager whose language changes they
    // listen to.
    scene.reset();
    manager.reset();
  }
  test_support::ScratchDir scratch{"loc-labels"};
  // This refers to the path held by the scratch directory, so it must stay declared after it.
  const std::filesystem::path& dir = scratch.path();
  std::unique_ptr<engine::WritableFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  std::unique_ptr<LocalizedManager> manager;
  game::GameContext game;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace

TEST_F(LabelTest, LabelFollowsKeyParametersAndLanguage) {
  auto& o = scene->CreateGameObject("Label");
  auto& text = o.AddComponent<engine::ui::Text>();
  auto& label = o.AddComponent<LocalizedComponent>();
  label.SetKey("免费试用n次", {"3"});
  EXPECT_EQ(text.text, "Free 3 times");
  manager->SetCurrentLanguage(LanguageEnum::German);
  EXPECT_EQ(text.text, "3-mal gratis");
  // A key without a row is shown as it is, while the empty key below clears the text.
  label.SetKey("no row");
  EXPECT_EQ(text.text, "no row");
  label.SetKey("");
  EXPECT_EQ(text.text, "");
  // A disabled label stops listening; enabling it shows the current language again.
  label.SetKey("免费试用n次", {"5"});
  label.SetEnabled(false);
  manager->SetCurrentLanguage(LanguageEnum::Chinese);
  EXPECT_EQ(text.text, "5-mal gratis");
  label.SetEnabled(true);
  EXPECT_EQ(text.text, "免费试用5次");
}

TEST_F(LabelTest, PickersStepAndSetTheLanguage) {
  auto& stepper = scene->CreateGameObject("Stepper");
  scene->CreateGameObject("Last", &stepper).AddComponent<engine::ui::Button>();
  scene->CreateGameObject("Next", &stepper).AddComponent<engine::ui::Button>();
  auto& emblem = scene->CreateGameObject("Emblem", &stepper).AddComponent<engine::ui::Image>();
  // Added last, when both buttons and the emblem it works with are already in place under it.
  stepper.AddComponent<UILanguage>();
  manager->SetCurrentLanguage(LanguageEnum::Chinese);
  // The number in the sprite reference is the language's enum value: Chinese is 0, and stepping
  // back from it wraps round to Tagalog, 25.
  EXPECT_EQ(emblem.spriteRef, "art/emblem/0");
  stepper.FindChild("Last")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(manager->CurrentLanguage(), LanguageEnum::Tagalog);
  EXPECT_EQ(emblem.spriteRef, "art/emblem/25");
  stepper.FindChild("Next")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(manager->CurrentLanguage(), LanguageEnum::Chinese);

  auto& term_obj = scene->CreateGameObject("Term");
  auto& term = term_obj.AddComponent<UILanguageTerm>();
  // The language is set after the component was added, so the press has to use the value the field
  // holds by then.
  term.Language = LanguageEnum::Korean;
  // The test adds no button to this object itself; the one pressed comes with UILanguageTerm.
  term_obj.GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(manager->CurrentLanguage(), LanguageEnum::Korean);
  EXPECT_EQ(prefs->GetString("Language"), "Korean");
}

TEST(NumberText, N0PerLanguage) {
  struct Case {
    LanguageEnum lang;
    const char* expected;
  };
  const Case cases[] = {
      {LanguageEnum::English, "1,234,567"},
      {LanguageEnum::German, "1.234.567"},
      {LanguageEnum::French, "1\u202f234\u202f567"},  // narrow no-break spaces
      {LanguageEnum::Arabic, "1,234,567"},            // Western digits
  };
  for (const Case& c : cases) {
    // Names the locale in a failure message, since the cases share the same assertions.
    SCOPED_TRACE(NumberLocaleOf(c.lang));
    const tables::NumberText numbers(NumberLocaleOf(c.lang));
    EXPECT_EQ(numbers.FormatN0(1234567), c.expected);
    // Three digits make one full group, so no separator may appear in front of them.
    EXPECT_EQ(numbers.FormatN0(999), "999");
  }
  // Without a locale the groups are split by commas, and the minus sign does not count as a digit.
  EXPECT_EQ(tables::NumberText().FormatN0(-1234), "-1,234");
}
