// Drawing on a software renderer: radial fill, canvas-group alpha, clipping and sibling order;
// large pictures drawn as shaded bands or as their filled pieces.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "ui_fixture.h"

using nlohmann::json;
using namespace engine::ui;

namespace {

struct Canvas2D {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Canvas2D() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  Uint32 At(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
  }
  int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
  int Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
};

json Img(const std::string& name, json rect, json image) {
  image["type"] = "Image";
  return UiObject(name, std::move(rect), json::array({image}));
}

}  // namespace

TEST(UiDraw, RadialFillGroupsClippingAndOrder) {
  json children = json::array({
      // 400x400 centred at (560, 540): a quarter of a clockwise fill from the top is its upper-right square.
      Img("Radial", {{"anchoredPosition", {-400, 0}}, {"sizeDelta", {400, 400}}},
          {{"color", "#FF0000"}, {"imageType", "Filled"}, {"fillAmount", 0.25}}),
      // Green under a half-transparent group over red: drawn later, so on top, at half strength.
      Img("Under", {{"anchoredPosition", {400, 0}}, {"sizeDelta", {200, 200}}}, {{"color", "#FF0000"}}),
      UiObject("Group", {{"anchoredPosition", {400, 0}}, {"sizeDelta", {200, 200}}},
               json::array({{{"type", "CanvasGroup"}, {"alpha", 0.5}}}),
               json::array({Img("Over", {{"stretch", true}}, {{"color", "#00FF00"}})})),
      // A mask 100 wide around a 400 wide image: only the middle shows.
      UiObject("Mask", {{"anchoredPosition", {0, -400}}, {"sizeDelta", {100, 100}}},
               json::array({{{"type", "RectMask"}}}),
               json::array({Img("Wide", {{"sizeDelta", {400, 100}}}, {{"color", "#FF0000"}})})),
  });
  UiFixture f(json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), children)}));
  Canvas2D c;
  ASSERT_NE(c.renderer, nullptr);
  c.Clear();
  f.ui.Draw(c.renderer);

  EXPECT_GT(c.Red(660, 440), 200);  // upper right of the radial image
  EXPECT_LT(c.Red(460, 440), 20);   // upper left
  EXPECT_LT(c.Red(660, 640), 20);   // lower right
  EXPECT_LT(c.Red(460, 640), 20);   // lower left

  EXPECT_NEAR(c.Green(1360, 540), 128, 6);
  EXPECT_NEAR(c.Red(1360, 540), 127, 6);

  EXPECT_GT(c.Red(960, 940), 200);  // inside the mask
  EXPECT_LT(c.Red(1060, 940), 20);  // the image goes on, the mask stops it

  // Radial fill 0 draws nothing; 1 the whole picture.
  f.Get<Image>("Canvas/Radial")->fillAmount = 0;
  c.Clear();
  f.ui.Draw(c.renderer);
  EXPECT_LT(c.Red(660, 440), 20);
  f.Get<Image>("Canvas/Radial")->fillAmount = 1;
  c.Clear();
  f.ui.Draw(c.renderer);
  EXPECT_GT(c.Red(460, 640), 200);
}

TEST(UiDraw, BestFitShrinksLongTextIntoItsBox) {
  json label = UiObject("Label", {{"sizeDelta", {300, 60}}},
                        json::array({{{"type", "Text"},
                                      {"text", "Höchstgeschwindigkeitsbegrenzung erreicht"},
                                      {"fontSize", 48},
                                      {"wrap", false},
                                      {"bestFit", true},
                                      {"minFontSize", 10}}}));
  UiFixture f(
      json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), json::array({label}))}));
  Canvas2D c;
  c.Clear();
  f.ui.Draw(c.renderer);
  // Every lit pixel stays inside the 300 x 60 box centred on the screen.
  int inside = 0, outside = 0;
  for (int y = 0; y < 1080; y += 2) {
    for (int x = 0; x < 1920; x += 2) {
      if (c.Red(x, y) < 100) continue;
      (x >= 810 && x <= 1110 && y >= 510 && y <= 570 ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST(UiDraw, APlainTranslucentRectangleDimsWhatIsUnderIt) {
  // A white backdrop under a pop-up's veil: black at 0.7, no picture.
  json children = json::array({Img("Backdrop", {{"stretch", true}}, {{"color", "#FFFFFF"}}),
                               Img("mask", {{"stretch", true}}, {{"color", {0, 0, 0, 0.7}}})});
  UiFixture f(json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), children)}));
  Canvas2D c;
  c.Clear();
  f.ui.Draw(c.renderer);
  EXPECT_NEAR(c.Red(960, 540), 77, 3);
  EXPECT_NEAR(c.Green(10, 10), 77, 3);

  // Drawn on its own on a renderer whose last user turned blending off, it still blends.
  SDL_SetRenderDrawColor(c.renderer, 255, 255, 255, 255);
  SDL_RenderClear(c.renderer);
  SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
  DrawQuad(c.renderer, nullptr, engine::Affine2{}, Rect{100, 100, 200, 200}, engine::Color{0, 0, 0, 0.5f});
  EXPECT_NEAR(c.Red(200, 200), 128, 3);
  EXPECT_EQ(c.Red(50, 50), 255);
}

namespace {

// A picture made pixel by pixel, saved where a sprite can read it.
SpritePtr MakePicture(const std::string& name, int w, int h, const std::function<SDL_Color(int, int)>& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const SDL_Color c = pixel(x, y);
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->file = testing::TempDir() + "/" + name + ".png";
  sprite->size = {static_cast<float>(w), static_cast<float>(h)};
  EXPECT_EQ(IMG_SavePNG(s, sprite->file.c_str()), 0);
  SDL_FreeSurface(s);
  return sprite;
}

Uint8 Ramp(int from, int to, double t) { return static_cast<Uint8>(from + (to - from) * t + 0.5); }

}  // namespace

// What a GPU renderer is sent for a large picture (shaded bands for a gradient, the filled
// pieces of a mostly empty one) shows what the plain copy of the whole picture shows.
TEST(UiDraw, BandsAndPiecesShowWhatTheCopyShows) {
  struct Case {
    const char* name;
    SpritePtr picture;
    json rect;
    int tolerance;  // levels a pixel may be off (shading against a copy's stepped rows)
  };
  const Case cases[] = {
      // A sky: a slow ramp down to a horizon that turns green within ten rows, then green.
      {"sky",
       MakePicture("sky", 64, 512,
                   [](int, int y) {
                     if (y < 430) return SDL_Color{Ramp(63, 196, y / 430.0), Ramp(159, 232, y / 430.0), 255, 255};
                     if (y < 440) {
                       const double t = (y - 430) / 10.0;
                       return SDL_Color{Ramp(196, 74, t), Ramp(232, 158, t), Ramp(255, 63, t), 255};
                     }
                     return SDL_Color{74, 158, 63, 255};
                   }),
       {{"stretch", true}},
       3},
      // A band of hills: open sky, a soft ragged edge, then solid ground that changes along x;
      // at 3 x 2 so that its soft rows land on the same window rows however they are cut.
      {"hills",
       MakePicture("hills", 512, 128,
                   [](int x, int y) {
                     const int edge = 40 + (x * 7) % 23;
                     if (y < edge) return SDL_Color{0, 0, 0, 0};
                     const Uint8 a = y < edge + 6 ? static_cast<Uint8>(40 * (y - edge + 1)) : Uint8{255};
                     return SDL_Color{static_cast<Uint8>(x / 2), static_cast<Uint8>(y * 2), 90, a};
                   }),
       {{"sizeDelta", {1536, 256}}},
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UiFixture f(json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}),
                                      json::array({Img("Pic", k.rect, {{"color", "#FFFFFF"}})}))}));
    auto* image = f.Get<Image>("Canvas/Pic");
    auto* rect = f.Get<RectTransform>("Canvas/Pic");
    ASSERT_TRUE(image && rect);
    image->SetSprite(k.picture);
    Canvas2D canvases[2];  // both alive: a sprite keeps its texture per renderer
    std::vector<Uint32> drawn[2];
    for (const bool pieces : {false, true}) {
      Canvas2D& c = canvases[pieces];
      SDL_SetRenderDrawColor(c.renderer, 255, 0, 255, 255);  // shows through wherever nothing is drawn
      SDL_RenderClear(c.renderer);
      DrawContext ctx;
      ctx.renderer = c.renderer;
      ctx.pieces = pieces;
      ctx.clip = SDL_Rect{0, 0, 1920, 1080};
      image->Draw(*rect, ctx);
      SDL_RenderFlush(c.renderer);
      if (pieces) {
        EXPECT_NE(k.picture->Coverage(), nullptr);
      }
      for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) drawn[pieces].push_back(c.At(x, y));
    }
    // Rasterisers may round a row or column edge of a stretched picture either way: a pixel
    // matches when the copy shows its colour there or one pixel beside it. This renderer's
    // triangles also leave a seam row here and there where two quads meet between pixel rows
    // (a GPU's do not): a few rows of nothing drawn are let through, no wrong colour is.
    const auto levels = [](Uint32 p, Uint32 q) {
      int d = 0;
      for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
      return d;
    };
    constexpr Uint32 kNothing = 0xFFFF00FF;
    int off = 0, worst = 0, seams = 0;
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1920; ++x) {
        if (drawn[1][y * 1920 + x] == kNothing && drawn[0][y * 1920 + x] != kNothing) {
          ++seams;
          continue;
        }
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < 1920 && y + dy >= 0 && y + dy < 1080)
              best = std::min(best, levels(drawn[1][y * 1920 + x], drawn[0][(y + dy) * 1920 + x + dx]));
        worst = std::max(worst, best);
        off += best > k.tolerance;
      }
    EXPECT_EQ(off, 0) << "worst " << worst << " levels";
    EXPECT_LE(seams, 3 * 1920);
  }
}

// What a later opaque draw covers is left out of what lies under it (the sky around a card, the
// rows of far hills under the near ones' solid ground), and the frame shows what it showed
// without the cut; what is not opaque (a translucent card) covers nothing.
TEST(UiDraw, WhatLaterOpaqueDrawsCoverIsLeftOutUnchanged) {
  const SpritePtr sky = MakePicture("cut_sky", 64, 512, [](int, int y) {
    if (y < 300) return SDL_Color{Ramp(40, 200, y / 300.0), Ramp(120, 230, y / 300.0), 255, 255};
    return SDL_Color{Ramp(200, 60, (y - 300) / 212.0), 230, Ramp(255, 90, (y - 300) / 212.0), 255};
  });
  const SpritePtr hills = MakePicture("cut_hills", 512, 128, [](int x, int y) {
    const int edge = 30 + (x * 5) % 19;
    if (y < edge) return SDL_Color{0, 0, 0, 0};
    return SDL_Color{static_cast<Uint8>(x / 2), static_cast<Uint8>(y * 2), 70, y < edge + 4 ? Uint8{120} : Uint8{255}};
  });
  const SpritePtr card = MakePicture("cut_card", 200, 160, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(x), static_cast<Uint8>(y), 200, 255};
  });
  struct Case {
    const char* name;
    SpritePtr under, over;
    json under_rect, over_rect;
    float over_alpha;
    bool cuts;  // the over picture hides some of the under one
  };
  const Case cases[] = {
      {"sky under a card",
       sky,
       card,
       {{"stretch", true}},
       {{"anchoredPosition", {-300.3, 120.6}}, {"sizeDelta", {700.5, 560.2}}},
       1,
       true},
      {"sky under a translucent card",
       sky,
       card,
       {{"stretch", true}},
       {{"anchoredPosition", {-300, 120}}, {"sizeDelta", {700, 560}}},
       0.5f,
       false},
      {"far hills under near ones",
       hills,
       hills,
       {{"anchoredPosition", {0, -200}}, {"sizeDelta", {1920, 480}}},
       {{"anchoredPosition", {0, -330}}, {"sizeDelta", {1920, 420}}},
       1,
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UiFixture f(json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}),
                                      json::array({Img("Under", k.under_rect, {{"color", "#FFFFFF"}}),
                                                   Img("Over", k.over_rect, {{"color", "#FFFFFF"}})}))}));
    auto* under = f.Get<Image>("Canvas/Under");
    auto* over = f.Get<Image>("Canvas/Over");
    ASSERT_TRUE(under && over);
    under->SetSprite(k.under);
    over->SetSprite(k.over);
    over->color.a = k.over_alpha;
    Canvas2D canvas;
    std::vector<Uint32> drawn[2];
    for (const bool cut : {false, true}) {
      SDL_SetRenderDrawColor(canvas.renderer, 255, 0, 255, 255);
      SDL_RenderClear(canvas.renderer);
      DrawContext ctx;
      ctx.renderer = canvas.renderer;
      ctx.pieces = true;
      ctx.clip = SDL_Rect{0, 0, 1920, 1080};
      std::vector<SDL_Rect> covered;
      over->AddOpaqueArea(*f.Get<RectTransform>("Canvas/Over"), ctx, covered);
      EXPECT_EQ(!covered.empty(), k.cuts);
      if (cut) ctx.covered = covered;
      under->Draw(*f.Get<RectTransform>("Canvas/Under"), ctx);
      ctx.covered = {};
      over->Draw(*f.Get<RectTransform>("Canvas/Over"), ctx);
      SDL_RenderFlush(canvas.renderer);
      for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) drawn[cut].push_back(canvas.At(x, y));
    }
    // This renderer's triangles may pick a texture row either way where a piece is cut: a pixel
    // matches when the uncut frame shows its colour there or one pixel beside it.
    const auto levels = [](Uint32 p, Uint32 q) {
      int d = 0;
      for (int shift : {0, 8, 16, 24})
        d = std::max(d, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
      return d;
    };
    int off = 0, worst = 0;
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1920; ++x) {
        int best = levels(drawn[1][y * 1920 + x], drawn[0][y * 1920 + x]);
        for (int dy = -1; dy <= 1 && best > 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < 1920 && y + dy >= 0 && y + dy < 1080)
              best = std::min(best, levels(drawn[1][y * 1920 + x], drawn[0][(y + dy) * 1920 + x + dx]));
        worst = std::max(worst, best);
        off += best > 1;  // a band split inside takes the rounded colour of its new edge
      }
    EXPECT_EQ(off, 0) << "worst " << worst << " levels";
  }
}

// A vector picture drawn well below its own size gets a texture of the rows it is drawn over;
// drawn larger later it is made once at its own size, and stays so. A PNG keeps its own size.
TEST(UiDraw, AVectorPictureIsRasterisedAtTheSizeItIsDrawn) {
  auto svg = std::make_shared<Sprite>();
  svg->file = (std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content/art/ui/check.svg").string();
  svg->svg = true;
  svg->size = {100, 100};
  const SpritePtr png = MakePicture("sized_png", 64, 64, [](int, int) { return SDL_Color{9, 9, 9, 255}; });
  struct Step {
    SpritePtr sprite;
    int asked, rows;
  };
  const Step steps[] = {
      {svg, 50, 50},   // half its size
      {svg, 40, 50},   // smaller still: the texture it has does
      {svg, 95, 100},  // more rows than it has: its own size
      {svg, 30, 100},  // and no going back
      {png, 20, 64},
  };
  Canvas2D canvas;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.asked);
    SDL_Texture* t = s.sprite->TextureFor(canvas.renderer, false, s.asked);
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_EQ(h, s.rows);
    EXPECT_EQ(w, s.rows);  // both pictures are square
  }
}

// Draws gathered into a batch show what they show sent one by one: a draw joins an earlier one
// of its texture only when nothing between them overlaps it.
TEST(UiDraw, ABatchJoinsDrawsOnlyWhereTheOrderAllows) {
  Canvas2D canvas;
  const SpritePtr pill = MakePicture("batch_pill", 32, 32, [](int x, int y) {
    return SDL_Color{200, static_cast<Uint8>(x * 8), static_cast<Uint8>(y * 8), static_cast<Uint8>(100 + x * 4)};
  });
  SDL_Texture* t = pill->TextureFor(canvas.renderer);
  ASSERT_NE(t, nullptr);
  struct Draw {
    SDL_Texture* texture;  // null: a translucent plain colour over it
    float x, y;
  };
  struct Case {
    const char* name;
    std::vector<Draw> draws;
    std::size_t calls;
  };
  const Case cases[] = {
      {"a row of pills with a veil on each", {{t, 10, 10}, {nullptr, 20, 20}, {t, 100, 10}, {nullptr, 110, 20}}, 2},
      {"a pill over the veil over a pill", {{t, 10, 10}, {nullptr, 20, 20}, {t, 30, 30}}, 3},
      {"pills over one another", {{t, 10, 10}, {t, 20, 20}, {t, 30, 30}}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Uint32> drawn[2];
    for (const bool batched : {false, true}) {
      canvas.Clear();
      DrawBatch batch;
      DrawContext ctx;
      ctx.renderer = canvas.renderer;
      ctx.clip = SDL_Rect{0, 0, 1920, 1080};
      ctx.batch = batched ? &batch : nullptr;
      for (const Draw& d : k.draws)
        DrawQuad(ctx, d.texture, engine::Affine2{}, Rect{d.x, d.y, 64, 64},
                 d.texture ? engine::Color::White() : engine::Color{0, 0, 1, 0.5f});
      if (batched) {
        EXPECT_EQ(batch.Calls(), k.calls);
        batch.Flush(canvas.renderer);
      }
      SDL_RenderFlush(canvas.renderer);
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) drawn[batched].push_back(canvas.At(x, y));
    }
    EXPECT_EQ(drawn[0], drawn[1]);
  }
}

// A picture whose inside is one colour (a translucent veil with round corners) shows the same
// with that inside drawn as a plain colour.
TEST(UiDraw, AFlatInsideDrawnAsAPlainColourShowsTheSame) {
  const SpritePtr veil = MakePicture("flat_veil", 400, 300, [](int x, int y) {
    const int dx = std::max({0, 40 - x, x - 359}), dy = std::max({0, 40 - y, y - 259});
    return dx * dx + dy * dy > 40 * 40 ? SDL_Color{0, 0, 0, 0} : SDL_Color{43, 40, 64, 115};
  });
  UiFixture f(json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}),
                                    json::array({Img("Veil", {{"sizeDelta", {700, 500}}}, {{"color", "#FFFFFF"}})}))}));
  auto* image = f.Get<Image>("Canvas/Veil");
  ASSERT_NE(image, nullptr);
  image->SetSprite(veil);
  Canvas2D canvas;
  std::vector<Uint32> drawn[2];
  for (const bool batched : {false, true}) {
    SDL_SetRenderDrawColor(canvas.renderer, 200, 180, 20, 255);
    SDL_RenderClear(canvas.renderer);
    DrawBatch batch;
    DrawContext ctx;
    ctx.renderer = canvas.renderer;
    ctx.pieces = true;
    ctx.clip = SDL_Rect{0, 0, 1920, 1080};
    ctx.batch = batched ? &batch : nullptr;
    image->Draw(*f.Get<RectTransform>("Canvas/Veil"), ctx);
    batch.Flush(canvas.renderer);
    SDL_RenderFlush(canvas.renderer);
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1920; ++x) drawn[batched].push_back(canvas.At(x, y));
  }
  ASSERT_GT(veil->Flat().rect.w, 0);
  EXPECT_GE(veil->Flat().rect.w * veil->Flat().rect.h, 300 * 200);
  EXPECT_EQ(drawn[0], drawn[1]);
}
