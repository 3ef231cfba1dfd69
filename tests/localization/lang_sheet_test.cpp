// The language sheet from the shipped language table: every language row gets drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <filesystem>

#include <algorithm>
#include <fstream>
#include <sstream>
#include "engine/assets/asset_store.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "engine/text/text_renderer.h"

#include "localization/key_check.h"
#include "localization/lang_sheet.h"
#include "localization/language_source.h"
#include "tables/db_tool.h"
#include "tables/table_registry.h"

using namespace localization;

// Runs the built language content through the code that uses it. The tables come in through an
// AssetStore and a TableRegistry. Their rows then either feed a LocalizedManager whose sheet is
// written to a PNG and read back pixel by pixel, or go to CheckKeys with the keys that the
// program, the panels and the tables ask for. CheckKeys returns the number of problems and
// describes them in the stream, which is why that stream is printed on failure. The content folder
// has to be in the binary directory before these tests run.
TEST(LangSheet, EveryLanguageRowHasInkAndTheSampleIsTranslated) {
  engine::AssetStore store({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  tables::TableRegistry tables;
  tables.SetContent(&store);
  const test_support::ScratchDir scratch("langsheet");
  const auto& dir = scratch.path();
  std::filesystem::create_directories(dir);
  engine::WritableFolder folder(dir);
  engine::Preferences prefs(folder);
  // The loader holds the registry by reference, and the registry reads from the store, so both are
  // declared before the manager and outlive it.
  LocalizedManager manager(
      prefs, [&tables] { return LoadLanguageRows(tables); }, "en");
  engine::text::FontLibrary fonts;
  engine::text::TextRenderer text(fonts);

  // Each language's sample differs from the English one, except where the numbers are all there is.
  const std::string english = SampleLine(manager, LanguageEnum::English);
  EXPECT_NE(english.find("1,234,567"), std::string::npos) << english;
  for (int i = 0; i < kLanguageCount; ++i) {
    if (i == static_cast<int>(LanguageEnum::English)) continue;
    EXPECT_NE(SampleLine(manager, static_cast<LanguageEnum>(i)), english)
        << kLanguages[static_cast<std::size_t>(i)].name;
  }

  const std::string png = (std::filesystem::path(CRESTLINE_BINARY_DIR) / "lang-sheet-test.png").string();
  ASSERT_TRUE(WriteLanguageSheet(png, manager, text));
  SDL_Surface* raw = IMG_Load(png.c_str());
  ASSERT_NE(raw, nullptr);
  // In ARGB8888 each pixel is one 32-bit value, so the shift by 8 below picks out green whatever
  // format the PNG was loaded in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  // The sample column of every row holds dark text pixels.
  for (int row = 0; row < kLanguageCount; ++row) {
    int dark = 0;
    // Rows are 64 pixels high below a 24 pixel margin: row 2 covers y from 152 up to, but not
    // including, 216.
    for (int y = 24 + row * 64; y < 24 + (row + 1) * 64; ++y) {
      // The pitch counts bytes, so it is applied to the byte pointer before the cast to 32-bit
      // pixels.
      const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      // The scan starts at x = 424, so ink further left cannot make up for an empty sample. Each
      // comparison adds 0 or 1.
      for (int x = 24 + 400; x < s->w; ++x) dark += ((px[x] >> 8) & 0xFF) < 120;
    }
    EXPECT_GT(dark, 200) << kLanguages[static_cast<std::size_t>(row)].name;
  }
  SDL_FreeSurface(s);
}

TEST(KeyCheck, ShippedTableCoversProgramKeysAndFixtureGapsAreReported) {
  engine::AssetStore store({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  tables::TableRegistry tables;
  tables.SetContent(&store);
  const auto rows = LoadLanguageRows(tables);
  std::ostringstream shipped;
  std::vector<std::string> keys = ProgramKeys();
  for (auto& k : LabelKeys(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content")) keys.push_back(k);
  EXPECT_EQ(CheckKeys(keys, rows, shipped), 0) << shipped.str();

  // A panel label whose key has no row, and a row with an empty cell.
  const test_support::ScratchDir scratch("keycheck");
  const auto& dir = scratch.path();
  std::filesystem::create_directories(dir / "Panel");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LabelKeys reads it. The second label sits in a child object, so the search has to go down the
  // tree.
  std::ofstream(dir / "Panel" / "X.json")
      << R"({"name":"X","components":[{"type":"LocalizedComponent","key":"不存在的键"}],
    "children":[{"name":"Y","components":[{"type":"LocalizedComponent","key":"买"}]}]})";
  auto found = LabelKeys(dir);
  // Sorting makes the comparison independent of the order in which the keys are found.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"不存在的键", "买"}));
  LocalizedManager::Row row;
  row.key = "买";
  row.cells.fill("x");
  row.cells[static_cast<int>(LanguageEnum::Greek)] = "";
  std::ostringstream out;
  // One problem is the label key without a row, the other the blank Greek cell of the row that
  // does exist.
  EXPECT_EQ(CheckKeys(LabelKeys(dir), {row}, out), 2);
  EXPECT_NE(out.str().find("no row for key \"不存在的键\""), std::string::npos);
  EXPECT_NE(out.str().find("has no GR text"), std::string::npos);
}

// The names and descriptions the vehicle, part and map tables hand to the lookup all have a row
// with every language filled in.
TEST(KeyCheck, ShippedTableTextsHaveFullRows) {
  engine::AssetStore store({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"});
  tables::TableRegistry tables;
  tables.SetContent(&store);
  std::vector<std::string> keys;
  // A car gives two keys, its name and its description; a part below gives one.
  for (const auto& car : DBTool::get_db_cars(tables).Table) keys.insert(keys.end(), {car.name, car.des});
  for (const auto& part : DBTool::get_db_parts(tables).Table) keys.push_back(part.partsName);
  for (const auto& name : DBTool::get_db_part_names(tables).Table) keys.push_back(name.des);
  for (const auto& map : DBTool::get_db_maps(tables).Table) keys.insert(keys.end(), {map.name, map.des});
  std::ostringstream out;
  EXPECT_EQ(CheckKeys(keys, LoadLanguageRows(tables), out), 0) << out.str();
}
