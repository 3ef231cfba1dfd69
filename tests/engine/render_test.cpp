/*
 * Checks the drawing side of the engine against values worked out in the tests themselves: mesh
 * cutting, picture loading and caching, opaque-area covers, gradients and a whole scene rendered
 * offscreen. The geometry tests run SplitRepeats or SurfaceStrip on a small mesh and derive area
 * and texture coordinates again from the triangles that come back. The picture tests follow file
 * bytes through PictureLoader and TextureCache to pixels, drawing with software SDL renderers
 * where needed. Small helpers build surfaces and compare them pixel by pixel. SDL surfaces and
 * renderers are released by hand here, and textures have to go before the renderer that made them.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/picture_loader.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_coverage.h"
#include "engine/tween/tween_loop.h"
#include "support/scratch_dir.h"

namespace engine {
namespace {

TEST(MeshRepeats, QuadRepeatingThreeTimesIsCutIntoThreeCells) {
  // A 6 x 2 quad whose texture repeats three times along u and half a time along v.
  const std::vector<Vec3> v = {{0, 0}, {6, 0}, {6, 2}, {0, 2}};
  // u reaches 3 over 6 units, so one u repeat is 2 units wide; v reaches 0.5 over 2 units, so one
  // v repeat is 4 units high. The larger of the two is what per_repeat is expected to report.
  const std::vector<Vec2> uv = {{0, 0}, {3, 0}, {3, 0.5f}, {0, 0.5f}};
  const std::vector<int> tris = {0, 1, 2, 0, 2, 3};
  std::vector<MeshVertex> out;
  std::vector<int> idx;
  float per_repeat = 0;
  SplitRepeats(v, uv, {}, tris, out, idx, &per_repeat);
  EXPECT_NEAR(per_repeat, 4.0f, 1e-4) << "one v repeat is 4 world units";
  double area = 0;
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    const MeshVertex& a = out[static_cast<std::size_t>(idx[t])];
    const MeshVertex& b = out[static_cast<std::size_t>(idx[t + 1])];
    const MeshVertex& c = out[static_cast<std::size_t>(idx[t + 2])];
    // Half the cross product of two edges is the triangle's area; fabs makes the sum independent
    // of the winding. Overlapping or missing pieces would move the total away from 6 x 2 = 12.
    area += std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                      (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
            2;
    // Each piece sits in one cell: its u span is at most one repeat, mapped into 0..1, and the
    // texture coordinate still matches the position (u = x / 2 within the cell).
    for (const MeshVertex* m : {&a, &b, &c}) {
      EXPECT_GE(m->uv.x, 0.0f);
      EXPECT_LE(m->uv.x, 1.0f);
      // A corner on a cell's right edge has u = 1, while x / 2 is already the next whole number.
      // The small step back keeps it in its own cell: at x = 2 with u = 1 the floor gives 0 and 1
      // - 0 matches, while the neighbour's corner at x = 2 has u = 0 and cell 1.
      const float cell = std::floor(m->position.x / 2 - (m->uv.x == 1.0f ? 1e-3f : 0));
      EXPECT_NEAR(m->uv.x, m->position.x / 2 - cell, 1e-4);
      EXPECT_NEAR(m->uv.y, m->position.y / 4, 1e-4);
    }
  }
  EXPECT_NEAR(area, 12.0, 1e-3) << "cutting keeps the whole surface";
  // Three cells need at least two triangles each; a finer cut is allowed as long as the area and
  // coordinates hold.
  EXPECT_GE(idx.size() / 3, 6u);

  // Inside one cell nothing is cut; negative coordinates shift like positive ones.
  SplitRepeats(v, {{-1, -1}, {-0.5f, -1}, {-0.5f, -0.5f}, {-1, -0.5f}}, {}, tris, out, idx);
  // Two triangles go in and two come out. The count also shows that the call replaces what out and
  // idx held before, since the first cut left at least 18 indices in idx. A shift by one whole
  // repeat turns u from -1..-0.5 into 0..0.5.
  EXPECT_EQ(idx.size(), 6u);
  EXPECT_NEAR(out[0].uv.x, 0.0f, 1e-5);
  EXPECT_NEAR(out[1].uv.x, 0.5f, 1e-5);
}

// A ground strip like the course's: a rolling surface over x, each point's foot on `base`,
// the texture repeating every 15 units in world space.
struct StripMesh {
  // Vertices come in pairs, one pair per column: the surface point at an even index, its foot at
  // the odd index after it. The code below steps by two and relies on this.
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
};
// Columns are 0.7 units apart from x = -20, so 200 points end at 119.3. The surface stays between
// 5 and 25, which leaves a base of -10 wholly below it and a base of 40 wholly above it.
StripMesh GroundStrip(float base, int points = 200) {
  StripMesh m;
  for (int k = 0; k < points; ++k) {
    const float x = -20 + 0.7f * static_cast<float>(k);
    const float y = 15 + 8 * std::sin(x / 9) + 2 * std::sin(x / 2.3f);
    for (const float py : {y, base}) {
      m.vertices.push_back({x, py});
      m.uv.push_back({x / 15, py / 15});
    }
  }
  // Neighbouring triangles of a strip share two vertices, so the order is swapped on even ones to
  // keep one winding: c = 0 gives 2, 1, 0 and c = 1 gives 1, 2, 3.
  for (int c = 0; c + 2 < 2 * points; ++c)
    m.triangles.insert(m.triangles.end(), c % 2 == 0 ? std::initializer_list<int>{c + 2, c + 1, c}
                                                     : std::initializer_list<int>{c, c + 1, c + 2});
  return m;
}

// Walks the surface points only, by steps of two, to the first one at or right of x, and
// interpolates linearly from the one before it. This is the same straight edge the mesh triangles
// have, so it can be compared with drawn pieces without a curve error.
float SurfaceAt(const StripMesh& m, float x) {
  for (std::size_t k = 2; k < m.vertices.size(); k += 2)
    if (m.vertices[k].x >= x) {
      const Vec3 a = m.vertices[k - 2], b = m.vertices[k];
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  return m.vertices.back().y;
}

TEST(MeshRepeats, AGroundStripOnScreenIsItsWholeAreaInRepeatsMostlyInBigQuads) {
  struct Case {
    const char* name;
    float base, x_from, x_to;
  };
  // The third range starts 40 units before the strip does, and the last is narrower than a column:
  // 30 to 30.1 falls between the columns at 29.7 and 30.4.
  for (const Case& c : {Case{"feet below", -10, 10, 70}, Case{"feet above (a ceiling)", 40, 10, 70},
                        Case{"past the strip's start", -10, -60, 5}, Case{"one column", -10, 30, 30.1f}}) {
    SCOPED_TRACE(c.name);
    const StripMesh mesh = GroundStrip(c.base);
    const std::optional<SurfaceStrip> strip = SurfaceStrip::Of(mesh.vertices, mesh.uv, mesh.triangles);
    ASSERT_TRUE(strip);
    std::vector<MeshVertex> out;
    std::vector<int> idx;
    const std::optional<SurfaceStrip::Span> span = strip->SpanOver(mesh.vertices, c.x_from, c.x_to);
    ASSERT_TRUE(span);
    strip->Pieces(mesh.vertices, *span, Color::White(), out, idx);
    ASSERT_FALSE(idx.empty());
    float x0 = out[0].position.x, x1 = x0;
    for (const MeshVertex& v : out) x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    // The drawn pieces may reach beyond the requested range but not stop short of it. On the left
    // the request is first limited to -20, where the strip begins.
    EXPECT_LE(x0, std::max(c.x_from, -20.0f));
    EXPECT_GE(x1, c.x_to);
    double area = 0, big = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      const MeshVertex* p[3] = {&out[static_cast<std::size_t>(idx[t])], &out[static_cast<std::size_t>(idx[t + 1])],
                                &out[static_cast<std::size_t>(idx[t + 2])]};
      const double a = std::fabs((p[1]->position.x - p[0]->position.x) * (p[2]->position.y - p[0]->position.y) -
                                 (p[2]->position.x - p[0]->position.x) * (p[1]->position.y - p[0]->position.y)) /
                       2;
      area += a;
      // A triangle within a single column is at most 0.7 * 35 / 2 = 12.25 in area, so one above 20
      // must span several columns.
      if (a > 20) big += a;
      // Inside the strip, and in one repeat: texture coordinates in 0..1, one whole-repeat shift
      // from the world-space ones for all three corners.
      const Vec2 mid = (p[0]->position + p[1]->position + p[2]->position) / 3;
      // The centroid stands for the whole triangle when checking that it lies between surface and
      // foot. min and max let the same check serve a base below the surface and a base above it.
      const float top = SurfaceAt(mesh, mid.x);
      EXPECT_LE(std::min(top, c.base) - 1e-3f, mid.y);
      EXPECT_GE(std::max(top, c.base) + 1e-3f, mid.y);
      // The world-space coordinate at the centroid minus the mean of the three stored ones is the
      // shift applied to this triangle. It has to be a whole number of repeats, or the texture
      // would slide against its neighbours.
      const Vec2 cell = strip->Uv(mid) - (p[0]->uv + p[1]->uv + p[2]->uv) / 3;
      for (const MeshVertex* v : p) {
        EXPECT_GE(v->uv.x, 0.0f);
        EXPECT_LE(v->uv.x, 1.0f);
        EXPECT_GE(v->uv.y, 0.0f);
        EXPECT_LE(v->uv.y, 1.0f);
        EXPECT_NEAR(std::round(cell.x), cell.x, 1e-3);
        EXPECT_NEAR(std::round(cell.y), cell.y, 1e-3);
        // Checked per corner as well, because corners shifted by different whole amounts could
        // still average out to a whole number at the centroid while stretching the texture.
        const Vec2 shift = strip->Uv(v->position) - v->uv;
        EXPECT_NEAR(shift.x, std::round(cell.x), 1e-3);
        EXPECT_NEAR(shift.y, std::round(cell.y), 1e-3);
      }
    }
    // The strip's area between the outermost columns drawn, column by column.
    double want = 0;
    // Sums trapezoids from the source mesh: column width times the mean of its two heights above
    // or below the base. Only columns wholly inside the drawn extent count, so the match also
    // requires the drawing to end on column edges. The small margins absorb float rounding at
    // those edges.
    for (std::size_t k = 2; k < mesh.vertices.size(); k += 2) {
      const Vec3 a = mesh.vertices[k - 2], b = mesh.vertices[k];
      if (a.x >= x0 - 1e-4f && b.x <= x1 + 1e-4f)
        want += (b.x - a.x) * (std::fabs(a.y - c.base) + std::fabs(b.y - c.base)) / 2;
    }
    EXPECT_NEAR(area, want, want * 1e-4);
    // The one-column case is left out, since nothing that narrow can reach an area of 20.
    if (c.x_to - c.x_from > 30) {
      EXPECT_GT(big, area / 2) << "most of it in big pieces";
    }
  }
}

TEST(MeshRepeats, OnlyAStripOfSurfacePointsAndTheirFeetCountsAsAGroundStrip) {
  // Six points give 12 vertices, enough for each broken variant to touch an inner column: vertex 5
  // is the foot of the third column, vertices 4 and 5 are that whole column, and uv 6 is the
  // surface point of the fourth. Changing the first index from 2 to 7 ties the first column to the
  // fourth.
  const StripMesh good = GroundStrip(-10, 6);
  EXPECT_TRUE(SurfaceStrip::Of(good.vertices, good.uv, good.triangles));
  const std::vector<std::pair<const char*, std::function<void(StripMesh&)>>> broken = {
      {"a foot off the level", [](StripMesh& m) { m.vertices[5].y = -9; }},
      {"x going back", [](StripMesh& m) { m.vertices[4].x = m.vertices[5].x = -30; }},
      {"texture not in world space", [](StripMesh& m) { m.uv[6].x += 0.2f; }},
      {"an odd vertex count", [](StripMesh& m) { m.vertices.pop_back(); }},
      {"a triangle across columns", [](StripMesh& m) { m.triangles[0] = 7; }},
  };
  for (const auto& [name, spoil] : broken) {
    SCOPED_TRACE(name);
    // Each case spoils a fresh copy, so a refusal comes from that one change and not from an
    // earlier one.
    StripMesh m = good;
    spoil(m);
    EXPECT_FALSE(SurfaceStrip::Of(m.vertices, m.uv, m.triangles));
  }
}

TEST(Textures, NaturalSizesReadFromFilesMatchTheirRasters) {
  // Every picture the game ships: the size read from the file header is the size SDL_image
  // rasterises it at, so sprites keep their proportions.
  const auto content = std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content";
  AssetStore assets({content});
  PictureLoader pictures;
  // The cache has no renderer here, so the sizes have to be available without creating a texture.
  TextureCache cache(nullptr, assets, pictures);
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    const auto ext = entry.path().extension();
    if (ext != ".svg" && ext != ".png") continue;
    auto rel = std::filesystem::relative(entry.path(), content);
    // Pictures are asked for by their path relative to the content folder, without the extension.
    rel.replace_extension();
    auto asset = cache.Get(rel.string());
    ASSERT_NE(asset, nullptr) << rel;
    SDL_Surface* s = IMG_Load(entry.path().c_str());
    ASSERT_NE(s, nullptr) << rel;
    EXPECT_EQ(asset->NaturalWidth(), s->w) << rel;
    EXPECT_EQ(asset->NaturalHeight(), s->h) << rel;
    SDL_FreeSurface(s);
    ++checked;
  }
  // Guards against passing on an empty or misplaced folder, where the loop would check nothing.
  EXPECT_GT(checked, 20);
}

TEST(Textures, PicturesNoOneHoldsAreFreed) {
  AssetStore assets({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  PictureLoader pictures;
  TextureCache cache(nullptr, assets, pictures);
  auto kept = cache.Get("art/items/coin_face");
  ASSERT_NE(kept, nullptr);
  // The handle returned here is gone at the end of the statement, which leaves the crate with no
  // holder outside the cache. That makes it the single picture DropUnused can remove, while kept
  // protects the coin.
  ASSERT_NE(cache.Get("art/items/crate"), nullptr);
  EXPECT_EQ(cache.Get("art/items/coin_face"), kept);  // copies of a template share one picture
  EXPECT_EQ(cache.DropUnused(), 1u);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Get("art/items/coin_face"), kept);
}

// Rows are compared one at a time because the pitch may include padding whose bytes mean nothing.
// The four bytes per pixel assume a 32-bit format; the format check only makes sure both sides
// agree. A null surface counts as different, so a failed load fails the test instead of crashing
// it.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// A shipped SVG, a loader without a cache and one with a cache folder of the test's own.
class PictureCache : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees cache files left by another.
  // The members are declared so that the loaders are destroyed before the scratch folder they
  // write to.
  PictureCache() { cached.SetCacheFolder(scratch / "cache"); }
  const test_support::ScratchDir scratch{"pictures"};
  // Empty when the file can't be read, so the tests that dereference it assert on it first.
  const std::optional<std::string> bytes =
      ReadWholeFile(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content/art/items/coin_face.svg");
  PictureLoader plain, cached;
};

TEST_F(PictureCache, ReadsBackTheSamePixelsKeyedByContentAndHeight) {
  ASSERT_TRUE(bytes);
  // The loader without a cache folder gives the reference pixels. Comparing both cached loads with
  // it, and not just with each other, also catches a picture that was altered on its way into the
  // cache.
  SDL_Surface* direct = plain.Load(*bytes, true, 48);
  SDL_Surface* first = cached.Load(*bytes, true, 48);  // rasterised and written
  ASSERT_TRUE(std::filesystem::exists(cached.CacheFile(*bytes, 48)));
  SDL_Surface* again = cached.Load(*bytes, true, 48);  // read back
  EXPECT_TRUE(SamePixels(direct, first));
  EXPECT_TRUE(SamePixels(direct, again));
  // Another height or other bytes are other files: an edited picture is never served stale.
  EXPECT_NE(cached.CacheFile(*bytes, 48), cached.CacheFile(*bytes, 64));
  EXPECT_NE(cached.CacheFile(*bytes, 48), cached.CacheFile(*bytes + " ", 48));
  for (SDL_Surface* s : {direct, first, again}) SDL_FreeSurface(s);
}

TEST_F(PictureCache, DamagedFilesAreRasterisedAgainAndAnUnwritableFolderOnlyCostsSpeed) {
  ASSERT_TRUE(bytes);
  SDL_Surface* want = plain.Load(*bytes, true, 32);
  const auto file = cached.CacheFile(*bytes, 32);
  // Loaded only for its side effect of writing the cache file, which is then read whole as the
  // sound version to damage.
  SDL_FreeSurface(cached.Load(*bytes, true, 32));
  const std::string whole = *ReadWholeFile(file);
  // Cut short, a foreign header, a huge size in the header, bytes left over.
  std::string huge = whole;
  // Alters three bytes inside the header and leaves the length alone, so the loader has to notice
  // that the stated size does not fit the data.
  huge[8] = huge[9] = huge[10] = static_cast<char>(0x7F);
  for (const std::string& damaged :
       {whole.substr(0, whole.size() / 2), "not a picture" + whole.substr(13), huge, whole + "tail"}) {
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before Load opens the file. Truncating clears whatever the previous pass left there.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    SDL_Surface* got = cached.Load(*bytes, true, 32);
    EXPECT_TRUE(SamePixels(want, got));
    SDL_FreeSurface(got);
  }
  // A file where the folder should be: nothing is cached, the picture still comes.
  PictureLoader blocked;
  std::ofstream(scratch / "blocked") << "x";
  blocked.SetCacheFolder(scratch / "blocked");
  SDL_Surface* got = blocked.Load(*bytes, true, 32);
  EXPECT_TRUE(SamePixels(want, got));
  SDL_FreeSurface(got);
  SDL_FreeSurface(want);
}

TEST_F(PictureCache, TheOldestFilesGoWhenTheFolderOutgrowsItsSize) {
  const auto folder = scratch / "old";
  std::filesystem::create_directories(folder);
  const auto now = std::filesystem::file_time_type::clock::now();
  for (int i = 0; i < 4; ++i) {
    const auto file = folder / ("f" + std::to_string(i) + ".px");
    std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
    std::filesystem::last_write_time(file, now - std::chrono::hours(4 - i));  // f0 oldest
  }
  PictureLoader loader;
  // The limit is exceeded by 500 bytes, and three quarters of 3500 is 2625. Removing f0 leaves
  // 3000, still too much; removing f1 leaves 2000, so f2 and f3 stay. No picture is loaded, so
  // setting the folder alone has to do the trimming.
  loader.SetCacheFolder(folder, 3500);  // 4000 bytes: down to three quarters of it
  EXPECT_FALSE(std::filesystem::exists(folder / "f0.px"));
  EXPECT_FALSE(std::filesystem::exists(folder / "f1.px"));
  EXPECT_TRUE(std::filesystem::exists(folder / "f2.px"));
  EXPECT_TRUE(std::filesystem::exists(folder / "f3.px"));
}

// The pixels a texture gives when copied 1:1 onto a cleared target of its size.
std::vector<Uint32> Drawn(SDL_Renderer* r, SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect dst{0, 0, w, h};
  SDL_RenderCopy(r, t, nullptr, &dst);
  std::vector<Uint32> px(static_cast<std::size_t>(w) * h);
  SDL_RenderReadPixels(r, &dst, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  return px;
}

TEST(Textures, ABatchRasterisesWhatTheFrameAskedForAtOnceAndTheSame) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  AssetStore assets({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  PictureLoader pictures;
  TextureCache batched(r, assets, pictures), plain(r, assets, pictures);
  auto coin = batched.Get("art/items/coin_face");
  batched.BeginBatch();
  auto crate = batched.Get("art/items/crate");  // found while the batch collects
  // While the batch collects, a request only notes the size and returns null. The texture can be
  // fetched once EndBatch has made it.
  EXPECT_EQ(coin->At(48), nullptr);
  bool waiting = false;
  EXPECT_EQ(crate->Exact(40, &waiting), nullptr);
  EXPECT_TRUE(waiting);                  // the batch makes it: the caller needs no other size
  EXPECT_EQ(crate->Exact(40), nullptr);  // asked twice, made once
  // Two textures for three requests: the coin at 48 and the crate at 40, whose second request adds
  // nothing.
  EXPECT_EQ(batched.EndBatch(), 2u);
  ASSERT_NE(coin->At(48), nullptr);
  ASSERT_NE(crate->Exact(40, &waiting), nullptr);
  // The flag was true from the earlier call, so this shows that Exact also resets it when the
  // texture is ready.
  EXPECT_FALSE(waiting);
  EXPECT_EQ(Drawn(r, coin->At(48)), Drawn(r, plain.Get("art/items/coin_face")->At(48)));
  EXPECT_EQ(Drawn(r, crate->Exact(40)->texture), Drawn(r, plain.Get("art/items/crate")->Exact(40)->texture));
  EXPECT_EQ(batched.EndBatch(), 0u);  // nothing left to make
  // SDL_DestroyRenderer also frees the textures made with that renderer, so prepared pictures,
  // handles and both caches let go of theirs first. The surface goes last because the software
  // renderer draws into it.
  batched.DropPrepared();
  coin.reset();
  crate.reset();
  batched.Clear();
  plain.Clear();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Builds a 32-bit surface from rows of one-letter pixels: '.' clear, 'h' half alpha, '#' opaque.
SDL_Surface* Picture(const std::vector<std::string>& rows) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                                                  32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const Uint32 alpha = c == '#' ? 0xFF : c == 'h' ? 0x80 : 0;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = (alpha << 24) | 0x336699;
    }
  return s;
}

Uint32 AlphaAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
}

// Every pixel with any alpha lies in exactly one piece, every pixel outside them is clear, and a
// piece marked opaque holds only opaque pixels.
void ExpectExactCover(SDL_Surface* s, const TextureCoverage& c) {
  std::vector<int> hits(static_cast<std::size_t>(s->w * s->h), 0);
  for (const TextureCoverage::Piece& p : c.pieces) {
    ASSERT_GE(p.rect.x, 0);
    ASSERT_GE(p.rect.y, 0);
    ASSERT_LE(p.rect.x + p.rect.w, s->w);
    ASSERT_LE(p.rect.y + p.rect.h, s->h);
    ASSERT_GT(p.rect.w * p.rect.h, 0);
    bool all_opaque = true;
    for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
      for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
        ++hits[static_cast<std::size_t>(y * s->w + x)];
        all_opaque = all_opaque && AlphaAt(s, x, y) == 0xFF;
      }
    // Works one way only: a solid piece may go unmarked, which costs nothing but speed, but a
    // marked one with a see-through pixel would be drawn wrongly.
    EXPECT_FALSE(p.opaque && !all_opaque) << "piece at " << p.rect.x << "," << p.rect.y << " is not all opaque";
  }
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const int h = hits[static_cast<std::size_t>(y * s->w + x)];
      EXPECT_LE(h, 1) << "pieces overlap at " << x << "," << y;
      // Clear pixels may lie inside a piece or outside all of them; only pixels with some alpha
      // must be covered.
      if (AlphaAt(s, x, y) != 0) {
        EXPECT_EQ(h, 1) << "pixel " << x << "," << y << " is not covered";
      }
    }
}

TEST(Textures, CoverageCoversEveryFilledPixelOnceAndMarksOnlySolidPiecesOpaque) {
  const std::vector<std::vector<std::string>> pictures = {
      {"....", "..h.", "####", "####", "....", "#..."},
      // Hills: a solid body under a ragged partly filled edge.
      {"........h...", "......h###h.", "..h..h#####h", ".h#hh#######", "h###########", "############"},
      // Holes and islands: solid rows interrupted in some columns only.
      {"####....####", "####.hh.####", "############", "##..####..##", "############", ".....##....."},
      {"............", "............"},
      {"############", "############"},
  };
  for (const auto& rows : pictures)
    for (const int column : {1, 2, 4, 16}) {
      SCOPED_TRACE(rows[1] + " column " + std::to_string(column));
      SDL_Surface* s = Picture(rows);
      ExpectExactCover(s, TextureCoverage::Of(s, column));
      SDL_FreeSurface(s);
    }
  // All solid: one piece, opaque; all clear: none.
  SDL_Surface* solid = Picture({"############", "############"});
  const TextureCoverage c = TextureCoverage::Of(solid, 2);
  // The coverage is examined after its surface is gone, so it must not refer back to the surface's
  // pixels.
  SDL_FreeSurface(solid);
  ASSERT_EQ(c.pieces.size(), 1u);
  EXPECT_TRUE(c.pieces[0].opaque);
  EXPECT_NEAR(c.CoveredShare(), 1.0, 1e-9);
  SDL_Surface* clear = Picture({"....", "...."});
  EXPECT_TRUE(TextureCoverage::Of(clear, 2).pieces.empty());
  SDL_FreeSurface(clear);
}

TEST(Textures, ABandOfHillsIsCoveredByFewPiecesMostlyOneWideSolidOne) {
  // A band the size the course draws its far hills at: a rolling skyline with a soft edge of
  // partly filled pixels, solid below it.
  constexpr int kW = 1784, kH = 446;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int x = 0; x < kW; ++x) {
    // The two waves add up to at most 85, so the skyline stays between rows 65 and 235 and solid
    // rows remain below it in each column.
    const double top = 150 + 60 * std::sin(x / 140.0) + 25 * std::sin(x / 37.0);
    for (int y = 0; y < kH; ++y) {
      const double d = y - top;
      // Alpha climbs over the two pixels below the skyline: one pixel down it is 127, and from two
      // pixels on it is 255.
      const Uint32 alpha = d >= 2 ? 0xFF : d <= 0 ? 0 : static_cast<Uint32>(d * 127);
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = (alpha << 24) | 0x558844;
    }
  }
  const TextureCoverage c = TextureCoverage::Of(s);
  ExpectExactCover(s, c);
  SDL_FreeSurface(s);
  long solid = 0, largest = 0;
  for (const TextureCoverage::Piece& p : c.pieces)
    if (p.opaque) {
      solid += static_cast<long>(p.rect.w) * p.rect.h;
      largest = std::max(largest, static_cast<long>(p.rect.w) * p.rect.h);
    }
  EXPECT_LT(c.pieces.size(), 80u);
  // Many narrow solid strips would pass the exact cover check too; this demands that one piece
  // holds more than half of the opaque area.
  EXPECT_GT(largest, solid / 2);
}

// Rows of a software target after `draw`, each pixel's RGB; the target starts black.
std::vector<std::vector<Uint32>> DrawnRows(int w, int h, const std::function<void(DrawContext&)>& draw) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(target, nullptr, 0xFF000000u);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  DrawContext ctx;
  ctx.sdl = r;
  draw(ctx);
  // SDL may queue draw calls, so the present makes sure they have reached the surface before its
  // pixels are read directly.
  SDL_RenderPresent(r);
  std::vector<std::vector<Uint32>> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rows[static_cast<std::size_t>(y)].push_back(
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch)[x] & 0xFFFFFF);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  return rows;
}

TEST(Textures, RowsThatLaterDrawsHideAreLeftOutAndTheRestDrawnAsBefore) {
  SDL_Surface* picture = Picture({"hhhhhhhh", "########", "########", "########", "########", "########"});
  const TextureCoverage coverage = TextureCoverage::Of(picture, 2);
  // The stops run from 0 to 6, the same height as the picture, so both variants fill rows 1 to 6
  // when drawn from row 1. Red goes from 0 to 240 and blue from 250 to 10, which makes
  // neighbouring rows differ, and the constant green keeps them from being black.
  std::vector<TextureCoverage::Stop> stops;
  for (float y : {0.0f, 0.5f, 5.5f, 6.0f})
    stops.push_back({y, SDL_Color{static_cast<Uint8>(40 * y), 100, static_cast<Uint8>(250 - 40 * y), 255}});
  const auto draw = [&](int hidden_top, int hidden_bottom, bool gradient) {
    return DrawnRows(8, 8, [&](DrawContext& ctx) {
      ctx.hidden_top = hidden_top;
      ctx.hidden_bottom = hidden_bottom;
      if (gradient) {
        ctx.DrawGradient(1, 8, stops, SDL_Color{255, 255, 255, 255});
        return;
      }
      // Each DrawnRows call has its own renderer, so the texture is made and destroyed inside the
      // callback, while that renderer exists.
      SDL_Texture* t = SDL_CreateTextureFromSurface(ctx.sdl, picture);
      ctx.DrawCovered(t, coverage, 0, 1, SDL_Color{255, 255, 255, 255});
      SDL_DestroyTexture(t);
    });
  };
  for (const bool gradient : {false, true}) {
    SCOPED_TRACE(gradient ? "gradient" : "picture");
    const auto whole = draw(0, 0, gradient);
    for (int y = 1; y < 7; ++y) EXPECT_NE(whole[static_cast<std::size_t>(y)][3], 0u) << "row " << y << " drawn";
    // The hidden range includes its top row and excludes its bottom one: 3 to 5 hides rows 3 and
    // 4. The others run past the picture's lower edge, begin above its upper edge, and leave only
    // its first row visible.
    for (const auto& [top, bottom] : std::vector<std::pair<int, int>>{{3, 5}, {4, 8}, {0, 2}, {2, 7}}) {
      const auto cut = draw(top, bottom, gradient);
      for (int y = 0; y < 8; ++y) {
        const std::vector<Uint32> black(8, 0);
        const auto& want = y >= top && y < bottom ? black : whole[static_cast<std::size_t>(y)];
        EXPECT_EQ(cut[static_cast<std::size_t>(y)], want) << "row " << y << " hiding " << top << ".." << bottom;
      }
    }
  }
  SDL_FreeSurface(picture);
}

TEST(Textures, AVerticalGradientIsRecognisedAndAnythingElseIsNot) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 11, 32, SDL_PIXELFORMAT_ARGB8888);
  auto fill = [&](int y, Uint32 argb) { SDL_FillRect(s, std::array<SDL_Rect, 1>{SDL_Rect{0, y, 3, 1}}.data(), argb); };
  for (int y = 0; y < 11; ++y) fill(y, 0xFF000000u | static_cast<Uint32>(y * 20) << 16 | 0x40);
  TextureCoverage c = TextureCoverage::Of(s);
  EXPECT_TRUE(c.vertical_gradient);
  EXPECT_EQ(c.top.r, 0);
  EXPECT_EQ(c.bottom.r, 200);
  // An even run has red 100 in row 5; setting it to 0 breaks the run while the end rows stay the
  // same, so comparing only top and bottom would not be enough.
  fill(5, 0xFF000000u | 0x40);  // a dark band in the middle
  EXPECT_FALSE(TextureCoverage::Of(s).vertical_gradient);
  // Up then down: two even runs, their stops on row centres, a flat half row at either end.
  for (int y = 0; y < 11; ++y) fill(y, 0xFF000000u | static_cast<Uint32>((y <= 5 ? y : 10 - y) * 40) << 16 | 0x40);
  c = TextureCoverage::Of(s);
  EXPECT_FALSE(c.vertical_gradient);
  std::vector<std::pair<float, int>> stops;
  for (const TextureCoverage::Stop& stop : c.gradient_stops) stops.emplace_back(stop.y, stop.color.r);
  // Row 5 is the peak with red 5 * 40 = 200, and its centre lies at 5.5. The first and last row
  // centres are 0.5 and 10.5, with the end colours repeated at the edges 0 and 11.
  EXPECT_EQ(stops, (std::vector<std::pair<float, int>>{{0.f, 0}, {0.5f, 0}, {5.5f, 200}, {10.5f, 0}, {11.f, 0}}));
  // A row of two colours is a picture, not a gradient.
  SDL_FillRect(s, std::array<SDL_Rect, 1>{SDL_Rect{0, 3, 1, 1}}.data(), 0xFFFFFFFFu);
  EXPECT_TRUE(TextureCoverage::Of(s).gradient_stops.empty());
  SDL_FreeSurface(s);
}

std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }
// Compares channel by channel and ignores alpha. The tolerance leaves room for small rounding
// differences: 0x6f against 0x75 is 6 apart and passes, 7 would not.
bool Near(std::uint32_t argb, std::uint32_t rgb, int tol = 6) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((argb >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > tol) return false;
  }
  return true;
}

TEST(Render, EngineTestSceneOffscreenPixels) {
  AssetStore assets({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  Time time;
  TweenScheduler tweens(time);
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  RegisterTweenComponents(registry);
  Renderer renderer(assets);
  RenderConfig config;
  config.mode = RenderMode::Offscreen;
  ASSERT_TRUE(renderer.Init(config)) << renderer.Error();
  Services services;
  services.time = &time;
  services.assets = &assets;
  services.components = &registry;
  services.tweens = &tweens;
  services.renderer = &renderer;
  SceneManager scenes(services);
  std::vector<std::string> errors;
  scenes.Register(0, "test",
                  [&](Scene& s) { return SceneLoader(services).LoadSceneResource("engine-test/scene", s, &errors); });
  ASSERT_TRUE(scenes.LoadScene(0));
  scenes.EndFrame();
  // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  FrameLoop loop(time, scenes);
  // Tweens advance after the updates and before the check on the crate, whose movement depends on
  // this tick.
  loop.AddAfterUpdate([&] { tweens.Tick(); });
  loop.SetRender([&] { renderer.Render(scenes.Scenes()); });
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 60);

  ASSERT_EQ(renderer.Width(), 1280);
  ASSERT_EQ(renderer.Height(), 720);
  // Camera at the origin, 5 units up to the top edge: 72 pixels per unit, centre (640, 360).
  Camera* cam = Camera::Main(*scenes.ActiveScene());
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 72.0f);
  // x is 640 - 5.5 * 72 = 244, and y is 360 - 3 * 72 = 144, since screen y grows downwards. The
  // pixel probes below use the same mapping: column 712 is world x = 1.
  EXPECT_EQ(cam->WorldToScreen({-5.5f, 3}), (Vec2{244, 144}));
  EXPECT_TRUE(Near(renderer.PixelAt(10, 10), 0x6fb6ee)) << std::hex << Rgb(renderer.PixelAt(10, 10));
  EXPECT_TRUE(Near(renderer.PixelAt(244, 144), 0xe8402a))
      << "the sun's red centre, " << std::hex << Rgb(renderer.PixelAt(244, 144));
  EXPECT_TRUE(Near(renderer.PixelAt(712, 490), 0x4fae3a))
      << "grass on top of the strip, " << std::hex << Rgb(renderer.PixelAt(712, 490));
  EXPECT_TRUE(Near(renderer.PixelAt(712, 684), 0x8a5a2e))
      << "soil below it, " << std::hex << Rgb(renderer.PixelAt(712, 684));
  auto* fountain = scenes.ActiveScene()->Find("Fountain")->GetComponent<ParticleSystem>();
  ASSERT_NE(fountain, nullptr);
  EXPECT_GT(fountain->ParticleCount(), 10u);
  // The crate's idle animation moved it up from where the scene put it.
  EXPECT_GT(scenes.ActiveScene()->Find("Crate")->transform().LocalPosition().y, 1.5f);
  EXPECT_GT(renderer.LastDrawCalls(), 3);

  // Overlays draw over the world in screen pixels.
  renderer.AddOverlay([](SDL_Renderer* r, int, int) {
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    SDL_Rect rect{0, 0, 20, 20};
    SDL_RenderFillRect(r, &rect);
  });
  // Renders once more without an update, as the overlay can only show in a picture made after it
  // was added. The probe at (10, 10) was sky blue before and lies inside the 20 x 20 square.
  renderer.Render(scenes.Scenes());
  EXPECT_TRUE(Near(renderer.PixelAt(10, 10), 0xff00ff));
}

}  // namespace
}  // namespace engine
