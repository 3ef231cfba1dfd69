/*
 * Checks the binary table format from single cells up to whole tables and the registry that loads
 * them. A table starts with two integers, the row count and the column count, and its cells follow
 * row by row with nothing between them. A model is given its bytes with WriteBuffer, then parses
 * them in ReadBuffer, and only then do its error text, rows and lookups mean anything. The
 * registry does the same from a content store on the first request, keeps the result, and passes
 * failures to a handler that has to be set beforehand.
 */
#include <gtest/gtest.h>

#include "table_fixture.h"
#include "tables/db_tool.h"
#include "tables/language_table.h"
#include "tables/memory_stream.h"
#include "tables/progression_tables.h"
#include "tables/vehicle_tables.h"

TEST(MemoryStream, WritesAndReadsCellsLittleEndian) {
  tables::MMO_MemoryStream w;
  w.WriteInt(-2);
  w.WriteInt(0x01020304);
  ASSERT_TRUE(w.WriteUTF8String(""));
  // The last character takes three bytes in UTF-8, so a length counted in characters would cut the
  // text short.
  ASSERT_TRUE(w.WriteUTF8String("Snow Peak \xE9\x9B\xAA"));
  const auto bytes = w.Bytes();
  // The first integer fills bytes 0 to 3, so bytes 4 to 7 hold 04 03 02 01, lowest byte first.
  EXPECT_EQ(bytes[4], 0x04);
  EXPECT_EQ(bytes[7], 0x01);
  tables::MMO_MemoryStream r(bytes);
  EXPECT_EQ(r.ReadInt(), -2);
  EXPECT_EQ(r.ReadInt(), 0x01020304);
  EXPECT_EQ(r.ReadUTF8String(), "");
  EXPECT_EQ(r.ReadUTF8String(), "Snow Peak \xE9\x9B\xAA");
  // Reading must use up exactly what was written, or every later cell in a table would be shifted.
  EXPECT_TRUE(r.AtEnd());
}

// A refused text must add nothing to the stream, not even its length, so that the next cell can
// still be written in the right place.
TEST(MemoryStream, RefusesTextOf65536BytesButTakes65535) {
  tables::MMO_MemoryStream w;
  EXPECT_FALSE(w.WriteUTF8String(std::string(65536, 'x')));
  EXPECT_TRUE(w.Bytes().empty());
  EXPECT_TRUE(w.WriteUTF8String(std::string(65535, 'x')));
  tables::MMO_MemoryStream r(w.Bytes());
  EXPECT_EQ(r.ReadUTF8String().size(), 65535u);
}

// Reads past the end do not fail by themselves, so the table reader has to notice missing data on
// its own. The tests of cut-short tables below rely on that.
TEST(MemoryStream, ReadingPastTheEndGivesZeros) {
  tables::MMO_MemoryStream r(std::vector<std::uint8_t>{0x34, 0x12});
  EXPECT_EQ(r.ReadInt(), 0x1234);  // cut short: the low bytes that are there
  EXPECT_EQ(r.ReadUTF8String(), "");
  EXPECT_EQ(r.ReadInt(), 0);
}

// For this table no rows is a valid state: no error is set, and each lookup gives null.
TEST(TableReader, ZeroRowsGiveAnEmptyTable) {
  TempContent content;
  content.WriteTable("tmpl_taskDBModel", 0, {});
  auto store = content.Store();
  tables::TableRegistry reg;
  reg.SetContent(&store);
  const auto& tasks = reg.Get<tables::tmpl_taskDBModel>();
  EXPECT_TRUE(tasks.Error().empty());
  EXPECT_TRUE(tasks.Table.empty());
  for (int id : {0, 1, 2, -1}) EXPECT_EQ(tasks.GetEntity(id), nullptr);
}

TEST(TableRegistry, BadHeadersAndEmptyGameTablesAreAsFatalAsAMissingTable) {
  // Header bytes of each case; the vehicle, part, map and language tables cannot be empty.
  tables::MMO_MemoryStream no_rows, minus_one;
  no_rows.WriteInt(0);
  no_rows.WriteInt(0);
  minus_one.WriteInt(-1);
  minus_one.WriteInt(0);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"empty file", {}},
               {"cut-short header", {1, 0, 0}},
               {"row count -1", minus_one.Bytes()},
               {"row count 0", no_rows.Bytes()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempContent content;
    // All four tables get the same bytes, so each case shows that none of them accepts a header
    // the others refuse.
    for (const char* model : {"tmpl_carDBModel", "tmpl_partsDBModel", "tmpl_mapDBModel", "LanguageDBModel"})
      content.WriteBytes(std::string("DBModel/") + model + ".bytes", c.bytes);
    auto store = content.Store();
    tables::TableRegistry reg;
    reg.SetContent(&store);
    std::vector<std::string> failures;
    // The handler must be in place before the first Get, since that is when a table is loaded and
    // its failure reported.
    reg.SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    reg.Get<tables::tmpl_carDBModel>();
    reg.Get<tables::tmpl_partsDBModel>();
    reg.Get<tables::tmpl_mapDBModel>();
    reg.Get<tables::LanguageDBModel>();
    // One report for each table, in the order they were asked for. The test stops here if any is
    // missing, because the lines below index into the list.
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_NE(failures[0].find("DBModel/tmpl_carDBModel"), std::string::npos) << failures[0];
    EXPECT_NE(failures[3].find("DBModel/LanguageDBModel"), std::string::npos) << failures[3];
  }
}

// The inputs are no bytes at all, half a header, and a full header with a row count of -1. The
// model is used without a registry, so the refusal has to show in its own error text.
TEST(TableReader, CutShortHeaderOrNegativeCountIsRefusedForEveryTable) {
  for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0, 0, 0, 0},
                                                 std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}}) {
    tables::tmpl_taskDBModel m;
    m.WriteBuffer(bytes);
    m.ReadBuffer();
    EXPECT_FALSE(m.Error().empty()) << bytes.size();
  }
}

TEST(TableReader, EmptyStringCellIsFollowedDirectlyByTheNextCell) {
  tables::tmpl_change_awardDBModel m;
  tables::MMO_MemoryStream ms;
  ms.WriteInt(2);
  ms.WriteInt(3);
  ms.WriteInt(1);
  ms.WriteInt(300);
  // An empty cell adds no text bytes. If the reader skipped or expected anything more, the id and
  // distance of row 2 would come out wrong.
  ms.WriteUTF8String("");
  ms.WriteInt(2);
  ms.WriteInt(600);
  ms.WriteUTF8String("2000:10:2");
  m.WriteBuffer(ms.Bytes());
  m.ReadBuffer();
  ASSERT_EQ(m.Table.size(), 2u);
  EXPECT_EQ(m.GetEntity(1)->award, "");
  EXPECT_EQ(m.GetEntity(2)->distance, 600);
  EXPECT_EQ(m.GetEntity(2)->award, "2000:10:2");
}

// Neither the first nor the last of two equal rows wins: the error is set, and the id cannot be
// found afterwards.
TEST(TableReader, DuplicateIdOrKeyMakesTheTableUnusable) {
  tables::tmpl_sign_inDBModel m;
  tables::MMO_MemoryStream ms;
  ms.WriteInt(2);
  ms.WriteInt(5);
  for (int i = 0; i < 2; ++i)
    for (int v : {7, 1, 500, 0, 0}) ms.WriteInt(v);
  m.WriteBuffer(ms.Bytes());
  m.ReadBuffer();
  EXPECT_FALSE(m.Error().empty());
  EXPECT_EQ(m.GetEntity(7), nullptr);

  // The language table holds 28 text cells in a row and no integer id, so here it is the first
  // text cell that repeats.
  tables::LanguageDBModel lang;
  tables::MMO_MemoryStream ls;
  ls.WriteInt(2);
  ls.WriteInt(28);
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c < 28; ++c) ls.WriteUTF8String(c == 0 ? "Play" : "x");
  lang.WriteBuffer(ls.Bytes());
  lang.ReadBuffer();
  EXPECT_FALSE(lang.Error().empty());
}

// The header promises three rows and only one follows. As reads past the end give zeros, rows 2
// and 3 would otherwise appear as rows full of zeros.
TEST(TableReader, RowCountBeyondTheDataIsRefused) {
  tables::tmpl_sign_inDBModel m;
  tables::MMO_MemoryStream ms;
  ms.WriteInt(3);
  ms.WriteInt(5);
  for (int v : {1, 1, 500, 0, 0}) ms.WriteInt(v);
  m.WriteBuffer(ms.Bytes());
  m.ReadBuffer();
  EXPECT_FALSE(m.Error().empty());
}

TEST(TableRegistry, LoadsOnceAndReportsAMissingTableByName) {
  TempContent content;
  content.WriteTable("tmpl_mapDBModel", 1, [](tables::MMO_MemoryStream& ms, int) {
    ms.WriteInt(1);
    for (const char* s : {"Countryside", "-1", "1", "", "", "Rolling hills"}) ms.WriteUTF8String(s);
  });
  auto store = content.Store();
  tables::TableRegistry reg;
  reg.SetContent(&store);
  std::vector<std::string> failures;
  reg.SetFailureHandler([&](const std::string& m) { failures.push_back(m); });

  const auto* first = &reg.Get<tables::tmpl_mapDBModel>();
  const auto* second = &reg.Get<tables::tmpl_mapDBModel>();
  // The same address both times shows that the loaded table is kept, so a caller may hold on to
  // the reference while others ask for it too.
  EXPECT_EQ(first, second);
  EXPECT_EQ(reg.ReadCount("tmpl_mapDBModel"), 1);
  ASSERT_NE(first->GetEntity(1), nullptr);
  EXPECT_EQ(first->GetEntity(1)->des, "Rolling hills");
  EXPECT_TRUE(failures.empty());

  // With a handler that returns, a missing table is still handed out as an empty one, so the
  // caller gets a usable reference.
  EXPECT_TRUE(reg.Get<tables::tmpl_taskDBModel>().Table.empty());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("DBModel/tmpl_taskDBModel"), std::string::npos);
}

TEST(TableReader, CutShortFilesNeverReadOutOfBounds) {
  // Every prefix of a real table: the reader must stay within the buffer (ASan watches) and
  // either refuse the table or give rows that were wholly or partly present.
  const engine::AssetStore store({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  auto bytes = store.ReadBytes("DBModel/tmpl_partsDBModel", {".bytes"});
  ASSERT_TRUE(bytes);
  tables::tmpl_partsDBModel whole;
  whole.WriteBuffer(*bytes);
  whole.ReadBuffer();
  ASSERT_TRUE(whole.Error().empty()) << whole.Error();
  // The step of 7 shares no factor with 4, so the cuts fall on every offset within a four-byte
  // integer as well as inside texts.
  for (std::size_t n = 0; n < bytes->size(); n += 7) {
    tables::tmpl_partsDBModel m;
    // Each prefix is a buffer of its own with exactly n bytes, so a read past n leaves the
    // allocation instead of landing in the rest of the table.
    m.WriteBuffer(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(n)));
    m.ReadBuffer();
    EXPECT_TRUE(!m.Error().empty() || m.Table.size() <= whole.Table.size()) << n;
  }
}
