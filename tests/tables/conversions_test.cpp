/*
 * Checks how table cells become numbers, how numbers become text for the player, and how a part's
 * ladder of level cells is read. A NumberText object is passed into the conversions and carries
 * their state: the number locale, a latch raised by the first fallback parse, and recently
 * formatted texts. The tests use separate objects to show that none of this is shared between
 * them. The ladder tests build part entities in memory, and only the name lookup goes through a
 * table file and the registry.
 */
#include <gtest/gtest.h>

#include "table_fixture.h"
#include "tables/db_tool.h"
#include "tables/number_text.h"

// Blank text gives one zero and not an empty list, so the first number can be read without a size
// check. A piece that is no number, or is empty after a colon, also becomes 0 and keeps its place:
// "1:abc" gives 1 and 0.
TEST(Conversions, ReadSplitNums) {
  struct Case {
    const char* text;
    std::vector<float> want;
  };
  const Case cases[] = {
      {"", {0}},         {"   ", {0}},   {"120:0.5:-3", {120, 0.5f, -3}}, {"7", {7}}, {" 2.5e1 :+4", {25, 4}},
      {"1:abc", {1, 0}}, {"3:", {3, 0}},
  };
  tables::NumberText culture;
  for (const auto& c : cases) EXPECT_EQ(DBTool::ReadSplitNums(culture, c.text), c.want) << "'" << c.text << "'";
}

// The latch is the culture's: a second context's first fallback logs its diagnostic too.
TEST(Conversions, DoParseTestFallback) {
  tables::NumberText culture;
  // The latch starts down, the first parse raises it, and later parses must give right values with
  // it up.
  EXPECT_FALSE(culture.FormatTest);
  EXPECT_FLOAT_EQ(DBTool::DoParseTest(culture, "3.25"), 3.25f);
  EXPECT_TRUE(culture.FormatTest);
  EXPECT_FLOAT_EQ(DBTool::DoParseTest(culture, "-3.25"), -3.25f);
  EXPECT_FLOAT_EQ(DBTool::DoParseTest(culture, "0.5"), 0.5f);
  EXPECT_FLOAT_EQ(DBTool::DoParseTest(culture, "abc"), 0.0f);
  // Text that only begins with a number counts as no number at all, so this gives 0 and not 1.
  EXPECT_FLOAT_EQ(DBTool::DoParseTest(culture, "1.x"), 0.0f);
  EXPECT_FALSE(tables::NumberText().FormatTest);
}

// Only text that is wholly a 32-bit whole number gets separators. Anything else comes back
// unchanged, so a cell such as "2:5" can be passed in as it is.
TEST(Conversions, StrToNumberGroupsWholeNumbersOnly) {
  const tables::NumberText en;
  EXPECT_EQ(DBTool::StrToNumber(en, "150000"), "150,000");
  EXPECT_EQ(DBTool::StrToNumber(en, "-1234"), "-1,234");
  EXPECT_EQ(DBTool::StrToNumber(en, "999"), "999");
  EXPECT_EQ(DBTool::StrToNumber(en, "2:5"), "2:5");
  EXPECT_EQ(DBTool::StrToNumber(en, "3000000000"), "3000000000");  // beyond 32 bits: shown as is
  EXPECT_EQ(DBTool::StrToNumber(tables::NumberText("de"), "150000"), "150.000");
}

TEST(NumberText, FollowsTheNumberLocale) {
  tables::NumberText numbers("de");
  EXPECT_EQ(numbers.FormatN0(1234567), "1.234.567");
  numbers.SetLocale("es");
  EXPECT_EQ(numbers.FormatN0(1500), "1.500");  // N0 groups four-digit numbers too
  numbers.SetLocale("ar");
  // The first digit found at position 0 shows that the text starts with a Latin digit, and the
  // next check shows that a separator was added.
  EXPECT_EQ(numbers.FormatN0(1234).find_first_of("0123456789"), 0u);  // Latin digits, Arabic separator
  EXPECT_NE(numbers.FormatN0(1234), "1234");
  // An empty name falls back to en_US and must also drop the locale set before.
  numbers.SetLocale("");
  EXPECT_EQ(numbers.LocaleName(), "en_US");
  EXPECT_EQ(numbers.FormatN0(1234567), "1,234,567");
  EXPECT_EQ(numbers.FormatN0(0), "0");
  // Two contexts' locales are their own.
  EXPECT_EQ(tables::NumberText("de").FormatN0(1000) + tables::NumberText().FormatN0(1000), "1.0001,000");
}

// The latest texts are kept: numbers that share a place in that memory, negative ones and a
// change of locale still come out right.
TEST(NumberText, KeptTextsFollowTheValueAndTheLocale) {
  // 1234 and 1242 differ by 8, as do 0 and 8, so each pair meets in a memory indexed by the
  // remainder of 8.
  tables::NumberText numbers("en_US");
  const struct {
    long long value;
    const char* text;
  } cases[] = {{1234, "1,234"}, {1242, "1,242"}, {1234, "1,234"}, {-1234, "-1,234"}, {0, "0"}, {8, "8"}};
  // The second round asks again after every value has been formatted once, when a stale kept text
  // would show.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) EXPECT_EQ(numbers.FormatN0(c.value), c.text) << c.value;
  numbers.SetLocale("de");
  EXPECT_EQ(numbers.FormatN0(1234), "1.234");
}

namespace {

// Gives the first cells a price of 100 times their zero-based level: Ladder(3) fills "0:40",
// "100:41" and "200:42". At most 25 levels fit. The zero_at text is a zero-based level too, so
// "12" changes level13.
tables::tmpl_partsEntity Ladder(int priced_levels, std::string zero_at = {}) {
  tables::tmpl_partsEntity p;
  p.Type = "1";
  for (int k = 0; k < priced_levels; ++k) {
    auto* cell = const_cast<std::string*>(p.Level(k));
    *cell = std::to_string(k * 100) + ":" + std::to_string(40 + k);
  }
  if (!zero_at.empty()) *const_cast<std::string*>(p.Level(std::stoi(zero_at))) = "0:99";
  return p;
}

}  // namespace

TEST(PartLadder, GetPartlevelByZeroBasedLevel) {
  auto p = Ladder(25);
  EXPECT_EQ(DBTool::GetPartlevel(p, 0), p.level1);
  EXPECT_EQ(DBTool::GetPartlevel(p, 24), p.level25);
  EXPECT_EQ(DBTool::GetPartlevel(p, 25), "");
  EXPECT_EQ(DBTool::GetPartlevel(p, -1), "");
}

// The first cell of each ladder also has price 0, yet the full one still counts 25: a zero price
// ends the ladder only after the tenth level.
TEST(PartLadder, LengthIsTenToTwentyFive) {
  EXPECT_EQ(DBTool::GetMaxPartLevel(Ladder(10)), 10);  // level11 empty
  EXPECT_EQ(DBTool::GetMaxPartLevel(Ladder(25)), 25);
  EXPECT_EQ(DBTool::GetMaxPartLevel(Ladder(17)), 17);
  EXPECT_EQ(DBTool::GetMaxPartLevel(Ladder(25, "12")), 12);  // price 0 in level13 ends it
  EXPECT_EQ(DBTool::GetMaxPartLevel(Ladder(4)), 10);         // never fewer than ten
}

// Rows 1 and 2 share the name Engine, and the earlier one must win. A part with no matching row
// gets empty text.
TEST(PartLadder, DescriptionComesFromTheFirstMatchingNameRow) {
  TempContent content;
  content.WriteTable("tmpl_parts_nameDBModel", 3, [](tables::MMO_MemoryStream& ms, int i) {
    ms.WriteInt(i + 1);
    ms.WriteUTF8String(i == 2 ? "Tyres" : "Engine");
    ms.WriteUTF8String(i == 0 ? "first" : "second");
  });
  auto store = content.Store();
  tables::TableRegistry tables;
  tables.SetContent(&store);
  tables::tmpl_partsEntity engine, wing;
  engine.partsName = "Engine";
  wing.partsName = "Wing";
  EXPECT_EQ(DBTool::GetPartDes(tables, engine), "first");
  EXPECT_EQ(DBTool::GetPartDes(tables, wing), "");
}
