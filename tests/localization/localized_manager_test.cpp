// Text lookup, the start-up language and stepping through the languages.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"

using namespace localization;

namespace {

// Checks the manager from its loaded rows to the text it returns, along with the language it
// starts in, the notices it sends on a switch and the free helpers for placeholders and stepping.
// MakeRow fills every language cell with one text and then replaces the English cell, but only
// when an English text is given. The fixture keeps one preferences store per test, and Make builds
// managers over it, so anything a test stores beforehand decides the starting language.
LocalizedManager::Row MakeRow(std::string key, std::string all, std::string en = {}) {
  LocalizedManager::Row row;
  row.key = std::move(key);
  row.cells.fill(all);
  if (!en.empty()) row.cells[static_cast<int>(LanguageEnum::English)] = en;
  return row;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<engine::WritableFolder>(dir);
    prefs = std::make_unique<engine::Preferences>(*folder);
  }

  // The device string matters only when the stored language is blank. With nothing stored the
  // manager starts in English, so the default argument has no effect on most tests here.
  std::unique_ptr<LocalizedManager> Make(std::string device = "en_US") {
    auto loader = [] {
      std::vector<LocalizedManager::Row> rows;
      rows.push_back(MakeRow("买", "买*", "Buy"));
      rows.push_back(MakeRow("免费试用n次", "免费试用{0}次", "Free {0} times"));
      auto empty = MakeRow("致谢", "致谢");
      // MakeRow takes an empty English text to mean that none was given, so the blank cell has to
      // be set by hand.
      empty.cells[static_cast<int>(LanguageEnum::English)] = "";
      rows.push_back(empty);
      return rows;
    };
    return std::make_unique<LocalizedManager>(*prefs, loader, device);
  }

  test_support::ScratchDir scratch{"loc"};
  const std::filesystem::path& dir = scratch.path();
  std::unique_ptr<engine::WritableFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
};

}  // namespace

TEST_F(LocalizationTest, LookupCases) {
  auto m = Make();
  EXPECT_EQ(m->GetContent("买"), "Buy");
  EXPECT_EQ(m->GetContent("没有这一行"), "没有这一行");  // no row: the key itself
  EXPECT_EQ(m->GetContent(""), "");
  // A key of spaces alone gives an empty text, unlike other keys without a row, which come back
  // unchanged.
  EXPECT_EQ(m->GetContent("   "), "");
  EXPECT_EQ(m->GetContent("致谢"), "");  // empty cell: no fallback to another language
  m->SetCurrentLanguage(LanguageEnum::Chinese);
  EXPECT_EQ(m->GetContent("买"), "买*");
  // GetContent returns the text with its {0} still in place; filling it in is a separate step.
  EXPECT_EQ(FormatText(m->GetContent("免费试用n次"), {"3"}), "免费试用3次");
  game::GameContext game;
  // Text looks up through the manager that the context points to, so the pointer is set first.
  game.localization = m.get();
  EXPECT_EQ(Text(&game, "买"), "买*");
  // The keys come back in the order the loader produced the rows.
  EXPECT_EQ(m->Keys(), (std::vector<std::string>{"买", "免费试用n次", "致谢"}));
}

// The manager keeps only the current language's texts and reads another column on a switch.
TEST_F(LocalizationTest, EachLanguageReadsItsOwnColumn) {
  auto loader = [] {
    LocalizedManager::Row row;
    row.key = "k";
    // Each cell names its own column, \"t0\", \"t1\" and so on, so a read from the wrong column
    // shows which one was used.
    for (int i = 0; i < kLanguageCount; ++i) row.cells[static_cast<std::size_t>(i)] = "t" + std::to_string(i);
    return std::vector<LocalizedManager::Row>{MakeRow("x", "x*"), row};
  };
  LocalizedManager m(*prefs, loader, "en_US");
  const auto text = [](LanguageEnum lang) { return "t" + std::to_string(static_cast<int>(lang)); };
  EXPECT_EQ(m.GetContentFor("k", LanguageEnum::German), text(LanguageEnum::German));  // before any start
  // The switches take in the last column and end on Chinese, column 0, so both ends of the row are
  // read.
  for (LanguageEnum lang : {LanguageEnum::English, LanguageEnum::French, LanguageEnum::Arabic,
                            static_cast<LanguageEnum>(kLanguageCount - 1), LanguageEnum::Chinese}) {
    m.SetCurrentLanguage(lang);
    EXPECT_EQ(m.GetContent("k"), text(lang));
    EXPECT_EQ(m.GetContentFor("k", LanguageEnum::German), text(LanguageEnum::German));
    EXPECT_EQ(m.GetContentFor("k", lang), text(lang));
    EXPECT_EQ(m.GetContent("k"), text(lang)) << "reading another language left the current one";
    EXPECT_EQ(m.GetContent("x"), "x*");
    EXPECT_EQ(m.CurrentLanguage(), lang);
  }
}

TEST(FormatTextTest, Placeholders) {
  EXPECT_EQ(FormatText("等级:{0}范围:+{1}", {"2", "15"}), "等级:2范围:+15");
  // Arguments are picked by index, so they may appear in any order and more than once.
  EXPECT_EQ(FormatText("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
  // With one argument, {2} has nothing to fill it and stays. Doubled braces become single ones,
  // and the 0 between them is not replaced by \"a\".
  EXPECT_EQ(FormatText("{2} {{0}}", {"a"}), "{2} {0}");
  // A brace that is never closed is kept as plain text.
  EXPECT_EQ(FormatText("{", {}), "{");
}

TEST_F(LocalizationTest, StartUpLanguage) {
  struct Case {
    const char* stored;  // nullptr = absent
    const char* device;
    LanguageEnum expected;
  };
  const Case cases[] = {
      {nullptr, "pl_PL", LanguageEnum::English},  // absent reads as "English" whatever the device says
      {"", "pl_PL.UTF-8", LanguageEnum::Polish},  // blank: the device language
      {"  ", "ru_RU", LanguageEnum::English},     // Russian devices get English
      {"", "zh-Hant-TW", LanguageEnum::TraditionalChinese},
      {"", "zh_CN", LanguageEnum::Chinese},
      {"Klingon", "de_DE", LanguageEnum::English},  // unknown name
      {"German", "fr_FR", LanguageEnum::German},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "<absent>") + " / " + c.device);
    // The manager of the previous case may have stored its language, which would otherwise stand
    // in for the absent value of a later case.
    prefs->DeleteAll();
    // A null pointer leaves the preference absent, which is not the same as storing an empty
    // string: the first gives English, the second asks the device.
    if (c.stored) prefs->SetString("Language", c.stored);
    auto m = Make(c.device);
    EXPECT_EQ(m->CurrentLanguage(), c.expected);
    // Starting in Chinese is no change from the initial language, so nothing is written then.
    if (c.expected != LanguageEnum::Chinese) {
      // The language chosen is stored by name: a blank preference on a pl_PL device becomes
      // \"Polish\".
      EXPECT_EQ(prefs->GetString("Language"), InfoOf(c.expected)->name);
    }
  }
}

TEST_F(LocalizationTest, SwitchingNotifiesOnlyOnChange) {
  prefs->SetString("Language", "English");
  auto m = Make();
  int calls = 0;
  EXPECT_EQ(m->CurrentLanguage(), LanguageEnum::English);
  auto id = m->AddSwitchLanguageAction([&] { ++calls; });
  // Replaces the stored name behind the manager's back. Had it stayed \"English\", writing the
  // same name again would go unnoticed.
  prefs->SetString("Language", "marker");
  m->SetCurrentLanguage(LanguageEnum::English);  // already current: nobody told, nothing written
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(prefs->GetString("Language"), "marker");
  m->SetCurrentLanguage(LanguageEnum::Arabic);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(prefs->GetString("Language"), "Arabic");
  // The id from registration removes the listener, so the switch to French leaves the count at 1.
  m->RemoveSwitchLanguageAction(id);
  m->SetCurrentLanguage(LanguageEnum::French);
  EXPECT_EQ(calls, 1);
}

TEST(LanguageEnumTest, SteppingWrapsAround) {
  // Chinese is the first language and Tagalog the last, so these two steps cross the ends.
  EXPECT_EQ(PreviousLanguage(LanguageEnum::Chinese), LanguageEnum::Tagalog);
  EXPECT_EQ(NextLanguage(LanguageEnum::Tagalog), LanguageEnum::Chinese);
  EXPECT_EQ(NextLanguage(LanguageEnum::Chinese), LanguageEnum::English);
  EXPECT_EQ(LanguageFromName("TraditionalChinese"), LanguageEnum::TraditionalChinese);
  EXPECT_EQ(MapDeviceLanguage("ja_JP"), LanguageEnum::English);
  // A bare language code without a region is accepted too; Danish, like Japanese above, leads to
  // English.
  EXPECT_EQ(MapDeviceLanguage("da"), LanguageEnum::English);
  EXPECT_EQ(MapDeviceLanguage("sv_SE"), LanguageEnum::Swedish);
}
