// What of a picture is filled, kept in the picture cache beside its raster: read back it equals a
// fresh scan, and a kept result that no longer belongs to the raster is never used.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/render/picture_loader.h"
#include "engine/render/texture_coverage.h"
#include "support/scratch_dir.h"

namespace engine {
namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameCoverage(const TextureCoverage& a, const TextureCoverage& b) {
  if (a.width != b.width || a.height != b.height || a.pieces.size() != b.pieces.size() ||
      a.gradient_stops.size() != b.gradient_stops.size() || a.vertical_gradient != b.vertical_gradient ||
      !SameColor(a.top, b.top) || !SameColor(a.bottom, b.bottom))
    return false;
  for (std::size_t i = 0; i < a.pieces.size(); ++i) {
    const SDL_Rect &r = a.pieces[i].rect, &q = b.pieces[i].rect;
    if (r.x != q.x || r.y != q.y || r.w != q.w || r.h != q.h || a.pieces[i].opaque != b.pieces[i].opaque) return false;
  }
  for (std::size_t i = 0; i < a.gradient_stops.size(); ++i)
    if (a.gradient_stops[i].y != b.gradient_stops[i].y ||
        !SameColor(a.gradient_stops[i].color, b.gradient_stops[i].color))
      return false;
  return true;
}

std::string Art(const char* file) {
  return ReadWholeFile(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content/art" / file).value_or("");
}

// Where the first piece's x sits in a coverage file: after the magic, the two texts (each a
// 32-bit length and its bytes), the column, the width, the height and the piece count.
std::size_t FirstPieceAt(const std::string& file) {
  std::size_t at = 8;
  for (int text = 0; text < 2; ++text) at += 4 + static_cast<unsigned char>(file[at]);
  return at + 4 * 4;
}

class PictureCoverage : public ::testing::Test {
 protected:
  PictureCoverage() { loader.SetCacheFolder(scratch / "cache"); }
  // The raster as a window run gets it (kept in the folder), and its coverage from a fresh scan.
  SDL_Surface* Raster(const std::string& bytes, int height) { return loader.Load(bytes, true, height); }
  const test_support::ScratchDir scratch{"coverage"};
  PictureLoader loader;
};

TEST_F(PictureCoverage, AKeptResultReadsBackAsAFreshScan) {
  // A hill band (empty sky above, solid ground below), a sky gradient, a round coin.
  const struct {
    const char* file;
    int height;
  } cases[] = {
      {"maps/countryside/background_far.svg", 345}, {"maps/countryside/sky.svg", 720}, {"items/coin_face.svg", 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = Art(c.file);
    ASSERT_FALSE(bytes.empty());
    SDL_Surface* s = Raster(bytes, c.height);
    ASSERT_NE(s, nullptr);
    const TextureCoverage fresh = TextureCoverage::Of(s);
    EXPECT_TRUE(SameCoverage(loader.Coverage(bytes, c.height, s), fresh));  // worked out and kept
    EXPECT_TRUE(std::filesystem::exists(loader.CoverageFile(bytes, c.height)));
    EXPECT_TRUE(SameCoverage(loader.Coverage(bytes, c.height, s), fresh));  // read back
    // Another column width is another result, not the kept one.
    EXPECT_TRUE(SameCoverage(loader.Coverage(bytes, c.height, s, 8), TextureCoverage::Of(s, 8)));
    SDL_FreeSurface(s);
  }
}

TEST_F(PictureCoverage, AKeptResultThatNoLongerBelongsToItsRasterIsWorkedOutAgain) {
  const std::string bytes = Art("maps/countryside/background_far.svg");
  constexpr int kHeight = 120;
  SDL_Surface* s = Raster(bytes, kHeight);
  ASSERT_NE(s, nullptr);
  const TextureCoverage fresh = TextureCoverage::Of(s);
  const auto file = loader.CoverageFile(bytes, kHeight);
  const auto raster = loader.CacheFile(bytes, kHeight);
  ASSERT_FALSE(fresh.pieces.empty());
  loader.Coverage(bytes, kHeight, s);
  const std::string kept = ReadWholeFile(file).value_or("");
  ASSERT_FALSE(kept.empty());
  // The bottom colour is the file's last byte but three: a changed one that is read back shows the
  // kept result is what is used...
  std::string marked = kept;
  marked[marked.size() - 4] = static_cast<char>(marked[marked.size() - 4] ^ 0x5A);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << marked;
  EXPECT_FALSE(SameCoverage(loader.Coverage(bytes, kHeight, s), fresh));
  // ...and each of these makes the same marked file stale or unreadable.
  const struct {
    const char* what;
    std::function<std::string()> file;         // the coverage file written
    std::function<void()> raster_change = {};  // done to the raster file
  } cases[] = {
      {"made by other coverage code",
       [&] {
         std::string m = marked;
         m[8 + 4] ^= 0x01;
         return m;
       }},
      {"kept for an earlier write of the raster", [&] { return marked; },
       [&] {
         std::filesystem::last_write_time(raster, std::filesystem::last_write_time(raster) + std::chrono::seconds(3));
       }},
      {"cut short", [&] { return marked.substr(0, marked.size() / 2); }},
      {"with bytes left over", [&] { return marked + "tail"; }},
      {"not a coverage file", [&] { return "CRPX0001" + marked.substr(8); }},
      {"a piece outside the picture",
       [&] {
         std::string m = marked;
         m[FirstPieceAt(m) + 3] = 0x40;  // its x far beyond the width
         return m;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.file();
    if (c.raster_change) c.raster_change();
    EXPECT_TRUE(SameCoverage(loader.Coverage(bytes, kHeight, s), fresh));
    // Worked out again and kept anew: the next read is the fresh one from the file.
    EXPECT_TRUE(SameCoverage(loader.Coverage(bytes, kHeight, s), fresh));
  }
  SDL_FreeSurface(s);
}

TEST_F(PictureCoverage, WithoutAKeptRasterNothingIsKept) {
  const std::string bytes = Art("items/coin_face.svg");
  PictureLoader plain;  // no cache folder
  SDL_Surface* s = plain.Load(bytes, true, 32);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(SameCoverage(plain.Coverage(bytes, 32, s), TextureCoverage::Of(s)));
  EXPECT_TRUE(SameCoverage(loader.Coverage(bytes, 32, s), TextureCoverage::Of(s)));  // folder set, raster never kept
  EXPECT_FALSE(std::filesystem::exists(loader.CoverageFile(bytes, 32)));
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
