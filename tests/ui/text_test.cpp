// Text shaping and drawing: bidi order, font fallback, wrapping, outline and the cache.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/text/text_renderer.h"

using namespace engine::text;

namespace {

class TextTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
  TextRenderer renderer{fonts};
};

// Rows of `a` at (ax, 0) compared with all of `b`: the share of pixels whose alpha differs by more than 8.
double AlphaMismatch(SDL_Surface* a, int ax, SDL_Surface* b) {
  int diff = 0, total = 0;
  for (int y = 0; y < std::min(a->h, b->h); ++y) {
    for (int x = 0; x < b->w; ++x) {
      if (ax + x >= a->w) continue;
      auto pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch)[ax + x];
      auto pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch)[x];
      int da = static_cast<int>(pa >> 24) - static_cast<int>(pb >> 24);
      ++total;
      if (da > 8 || da < -8) ++diff;
    }
  }
  return total ? static_cast<double>(diff) / total : 1.0;
}

}  // namespace

TEST_F(TextTest, DigitsInsideArabicKeepTheirOrder) {
  TextStyle style;
  style.language = "ar";
  style.size = 40;
  const std::string text = "السعر 123 دينار";
  TextLayout layout = renderer.Layout(text, style);
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& pieces = layout.lines[0].pieces;
  const TextPiece* digits = nullptr;
  const TextPiece* first_word = nullptr;
  const TextPiece* last_word = nullptr;
  for (const auto& p : pieces) {
    if (p.utf8 == "123") digits = &p;
    if (p.utf8.find("السعر") != std::string::npos) first_word = &p;
    if (p.utf8.find("دينار") != std::string::npos) last_word = &p;
  }
  ASSERT_TRUE(digits && first_word && last_word);
  EXPECT_EQ(digits->direction, Direction::LeftToRight);
  EXPECT_EQ(first_word->direction, Direction::RightToLeft);
  EXPECT_EQ(first_word->script, "Arab");
  // Right to left on screen: the first word is rightmost, the number in the middle, the last word leftmost.
  EXPECT_GT(first_word->x, digits->x);
  EXPECT_GT(digits->x, last_word->x);

  // The number drawn inside the sentence looks like "123" drawn alone, not like "321".
  SurfacePtr full = renderer.Render(text, style);
  SurfacePtr alone = renderer.Render("123", style);
  SurfacePtr reversed = renderer.Render("321", style);
  ASSERT_TRUE(full && alone && reversed);
  EXPECT_LT(AlphaMismatch(full.get(), digits->x, alone.get()), 0.01);
  EXPECT_GT(AlphaMismatch(full.get(), digits->x, reversed.get()), 0.05);
}

TEST_F(TextTest, MissingGlyphsComeFromTheNextFont) {
  TextStyle style;
  style.language = "en";
  TextLayout layout = renderer.Layout("Go 出发", style);
  ASSERT_EQ(layout.lines.size(), 1u);
  ASSERT_GE(layout.lines[0].pieces.size(), 2u);
  const auto& pieces = layout.lines[0].pieces;
  EXPECT_NE(pieces.front().font, pieces.back().font);
  EXPECT_EQ(pieces.back().script, "Hani");
  EXPECT_GT(pieces.back().width, 0);

  // Chinese faces differ by language: the same ideograph comes from the face of the language.
  TextStyle jp = style, sc = style;
  jp.language = "ja";
  sc.language = "zh-Hans";
  EXPECT_NE(renderer.Layout("直", jp).lines[0].pieces[0].font, renderer.Layout("直", sc).lines[0].pieces[0].font);
}

TEST_F(TextTest, WrapsAtWordsAndHardBreaks) {
  TextStyle style;
  style.size = 24;
  style.wrap_width = 200;
  TextLayout layout = renderer.Layout("The quick brown fox jumps over the lazy dog", style);
  EXPECT_GE(layout.lines.size(), 2u);
  for (const auto& line : layout.lines) EXPECT_LE(line.width, 200);

  TextStyle cjk = style;
  cjk.language = "zh-Hans";
  EXPECT_GE(renderer.Layout("准备好迎接挑战了吗准备好迎接挑战了吗", cjk).lines.size(), 2u);

  TextStyle nowrap;
  EXPECT_EQ(renderer.Layout("one\ntwo", nowrap).lines.size(), 2u);
  EXPECT_EQ(renderer.Layout("one two", nowrap).lines.size(), 1u);
}

TEST_F(TextTest, OutlineGrowsTheImageAndCacheReusesIt) {
  TextStyle style;
  SurfacePtr plain = renderer.Render("Hi", style);
  style.outline = 2;
  SurfacePtr outlined = renderer.Render("Hi", style);
  ASSERT_TRUE(plain && outlined);
  EXPECT_EQ(outlined->w, plain->w + 4);
  EXPECT_EQ(outlined->h, plain->h + 4);

  SurfacePtr a = renderer.RenderCached("Hi", style);
  SurfacePtr b = renderer.RenderCached("Hi", style);
  EXPECT_EQ(a.get(), b.get());
  style.color = SDL_Color{255, 0, 0, 255};
  EXPECT_NE(renderer.RenderCached("Hi", style).get(), a.get());
  EXPECT_EQ(renderer.CacheHits(), 1u);
  EXPECT_EQ(renderer.Render("", style), nullptr);
}
