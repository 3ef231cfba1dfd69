/*
 * Text drawing runs from layout to pixels: the text is split into lines and pieces, each piece is
 * rasterised with its own font, and the results are blended into one transparent ARGB surface. An
 * outline is drawn under its piece by a second, wider rendering. The cached path wraps the plain
 * one with a recency list that owns the entries and an index of iterators into that list, so the
 * two containers must change together.
 */
#include "engine/text/text_renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::text {
namespace {

// Ties the surface to SDL_FreeSurface. A null surface gives a pointer that tests false, so SDL
// failures reach callers as an empty result.
SurfacePtr Wrap(SDL_Surface* s) {
  return SurfacePtr(s, [](SDL_Surface* p) { SDL_FreeSurface(p); });
}

// Takes ownership of s: it is either wrapped as it is or freed after conversion, so the caller
// must not use it again.
SurfacePtr ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return Wrap(s);
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return Wrap(c);
}

SurfacePtr RenderPiece(TTF_Font* font, const TextPiece& piece, SDL_Color color) {
  if (!font || piece.utf8.empty()) return nullptr;
  // Direction and script are state kept on the font, which several pieces may share, so they are
  // set again before each rendering.
  TTF_SetFontDirection(font, piece.direction == Direction::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, piece.script.c_str());
  return ToArgb(TTF_RenderUTF8_Blended(font, piece.utf8.c_str(), color));
}

// Every style field that changes the picture must be added here, or two different looks would
// share one entry. The separators keep 1,23 apart from 12,3.
std::string CacheKey(std::string_view utf8, const TextStyle& s) {
  std::string key;
  key.reserve(utf8.size() + 64);
  auto add = [&](int v) {
    key += std::to_string(v);
    key += '|';
  };
  key += s.language;
  key += '|';
  add(s.size);
  add(s.color.r);
  add(s.color.g);
  add(s.color.b);
  add(s.color.a);
  add(s.outline);
  add(s.outline_color.r);
  add(s.outline_color.g);
  add(s.outline_color.b);
  add(s.outline_color.a);
  add(s.wrap_width);
  add(static_cast<int>(s.align));
  // Spacing is keyed in thousandths: 1.25 becomes 1250.
  add(static_cast<int>(s.line_spacing * 1000));
  key.append(utf8);
  return key;
}

}  // namespace

void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  if (!dst || !src) return;
  SDL_LockSurface(dst);
  SDL_LockSurface(src);
  for (int sy = 0; sy < src->h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* srow =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch);
    auto* drow = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      const std::uint32_t s = srow[sx];
      const std::uint32_t sa = s >> 24;
      if (sa == 0) continue;
      const std::uint32_t d = drow[dx];
      const std::uint32_t da = d >> 24;
      // An opaque source or an empty destination needs no blending. Past this point sa is at least
      // 1, so the division by oa below cannot be by zero.
      if (sa == 255 || da == 0) {
        drow[dx] = s;
        continue;
      }
      // out = s*sa + d*da*(1-sa), divided by the resulting alpha (straight alpha in, straight alpha out)
      const std::uint32_t dak = da * (255 - sa) / 255;
      // With sa = da = 128, dak is 63 and oa is 191; a channel of 200 over 100 then gives 31900 /
      // 191 = 167.
      const std::uint32_t oa = sa + dak;
      auto ch = [&](int shift) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return ((sc * sa + dc * dak) / oa) & 0xFF;
      };
      drow[dx] = (oa << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  SDL_UnlockSurface(src);
  SDL_UnlockSurface(dst);
}

TextRenderer::TextRenderer(FontLibrary& fonts, std::size_t cache_entries)
    : fonts_(fonts), capacity_(std::max<std::size_t>(1, cache_entries)) {}

SurfacePtr TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty()) return nullptr;
  const TextLayout layout = LayOut(fonts_, utf8, style);
  const int pad = std::max(0, style.outline);
  // With a layout 180 wide, wrap_width 300 and outline 2, the surface is 304 wide and a centred
  // line of 180 starts at 2 + 60 = 62.
  const int inner_w = std::max({1, layout.width, style.wrap_width});
  const int w = inner_w + 2 * pad;
  const int h = std::max(1, layout.height) + 2 * pad;
  SurfacePtr out = Wrap(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  SDL_FillRect(out.get(), nullptr, 0);
  const FontChain chain = fonts_.ChainFor(style.language);

  int top = pad;
  for (const auto& line : layout.lines) {
    int left = pad;
    if (style.align == Align::Center) left += (inner_w - line.width) / 2;
    if (style.align == Align::Right) left += inner_w - line.width;
    for (const auto& piece : line.pieces) {
      // Pieces share the line's baseline: in a line of ascent 20, a piece of ascent 16 sits 4
      // pixels lower.
      const int x = left + piece.x, y = top + line.ascent - piece.ascent;
      if (style.outline > 0) {
        // The outlined font is the same face opened with an outline; its glyphs grow by `outline` on every side.
        TTF_Font* outlined = nullptr;
        for (const auto& face : chain.faces) {
          if (fonts_.Get(face, style.size) == piece.font) {
            outlined = fonts_.Get(face, style.size, style.outline);
            break;
          }
        }
        if (SurfacePtr o = RenderPiece(outlined, piece, style.outline_color))
          CompositeOver(out.get(), o.get(), x - pad, y - pad);
      }
      if (SurfacePtr f = RenderPiece(piece.font, piece, style.color)) CompositeOver(out.get(), f.get(), x, y);
    }
    top += static_cast<int>(line.height * style.line_spacing);
  }
  return out;
}

SurfacePtr TextRenderer::RenderCached(std::string_view utf8, const TextStyle& style) {
  std::string key = CacheKey(utf8, style);
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing moves the entry without invalidating its iterator, so index_ needs no update.
    lru_.splice(lru_.begin(), lru_, it->second);
    ++hits_;
    return it->second->second;
  }
  SurfacePtr s = Render(utf8, style);
  lru_.emplace_front(key, s);
  index_[std::move(key)] = lru_.begin();
  while (lru_.size() > capacity_) {
    // The index entry goes first, because its key is read from the list node that pop_back
    // destroys.
    index_.erase(lru_.back().first);
    lru_.pop_back();
  }
  return s;
}

void TextRenderer::ClearCache() {
  lru_.clear();
  index_.clear();
}

}  // namespace engine::text
