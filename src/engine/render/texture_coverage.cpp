#include "engine/render/texture_coverage.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

enum class Span { Empty, Partial, Opaque };

struct Channels {
  int r, g, b, a;
};

Channels Split(const SDL_PixelFormat* f, Uint32 p) {
  Uint8 r, g, b, a;
  SDL_GetRGBA(p, f, &r, &g, &b, &a);
  return {r, g, b, a};
}

// Every row one opaque colour, each channel within `tolerance` of the straight line between the
// first row and the last.
bool IsVerticalGradient(SDL_Surface* s, SDL_Color& top, SDL_Color& bottom) {
  if (s->h < 2 || s->w < 1) return false;
  const auto row = [&](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  };
  const Channels t = Split(s->format, row(0)[0]), b = Split(s->format, row(s->h - 1)[0]);
  constexpr int kTolerance = 2;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* r = row(y);
    for (int x = 1; x < s->w; ++x)
      if (r[x] != r[0]) return false;
    const Channels c = Split(s->format, r[0]);
    if (c.a != 255) return false;
    const double k = static_cast<double>(y) / (s->h - 1);
    const auto off = [&](int v, int from, int to) { return std::abs(v - (from + (to - from) * k)) > kTolerance; };
    if (off(c.r, t.r, b.r) || off(c.g, t.g, b.g) || off(c.b, t.b, b.b)) return false;
  }
  top = {static_cast<Uint8>(t.r), static_cast<Uint8>(t.g), static_cast<Uint8>(t.b), 255};
  bottom = {static_cast<Uint8>(b.r), static_cast<Uint8>(b.g), static_cast<Uint8>(b.b), 255};
  return true;
}

}  // namespace

TextureCoverage TextureCoverage::Of(SDL_Surface* s, int column) {
  TextureCoverage out;
  if (!s || s->format->BytesPerPixel != 4 || column < 1) return out;
  out.width = s->w;
  out.height = s->h;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const Uint32 amask = s->format->Amask;
  out.vertical_gradient = IsVerticalGradient(s, out.top, out.bottom);
  for (int x0 = 0; x0 < s->w; x0 += column) {
    const int w = std::min(column, s->w - x0);
    // Rows of this column, grouped into runs of the same kind; empty rows are left out.
    int run_start = 0;
    Span run = Span::Empty;
    for (int y = 0; y <= s->h; ++y) {
      Span kind = Span::Empty;
      if (y < s->h) {
        const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + x0;
        bool any = amask == 0, all = true;  // no alpha channel: every pixel opaque
        for (int i = 0; i < w && amask; ++i) {
          const Uint32 a = px[i] & amask;
          any = any || a != 0;
          all = all && a == amask;
        }
        kind = all ? Span::Opaque : any ? Span::Partial : Span::Empty;
      }
      if (kind == run) continue;
      if (run != Span::Empty) out.pieces.push_back({SDL_Rect{x0, run_start, w, y - run_start}, run == Span::Opaque});
      run = kind;
      run_start = y;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return out;
}

double TextureCoverage::CoveredShare() const {
  if (width <= 0 || height <= 0) return 0;
  double area = 0;
  for (const Piece& p : pieces) area += static_cast<double>(p.rect.w) * p.rect.h;
  return area / (static_cast<double>(width) * height);
}

}  // namespace engine
