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

// Every row one opaque colour, cut into as few even runs as hold each row within `kTolerance` of
// its run's straight line. Stops sit on row centres, so a shaded quad between two of them gives
// each row its own colour; the half rows at the top and the bottom are flat.
std::vector<TextureCoverage::Stop> GradientStops(SDL_Surface* s) {
  std::vector<TextureCoverage::Stop> stops;
  if (s->h < 2 || s->w < 1) return stops;
  std::vector<Channels> rows;
  rows.reserve(static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* r = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 1; x < s->w; ++x)
      if (r[x] != r[0]) return stops;
    rows.push_back(Split(s->format, r[0]));
    if (rows.back().a != 255) return stops;
  }
  constexpr int kTolerance = 2;
  constexpr std::size_t kMaxStops = 64;  // beyond that it is a picture, not a gradient
  const auto even = [&](int from, int to) {
    for (int y = from + 1; y < to; ++y) {
      const double k = static_cast<double>(y - from) / (to - from);
      const Channels &a = rows[static_cast<std::size_t>(from)], &b = rows[static_cast<std::size_t>(to)],
                     &c = rows[static_cast<std::size_t>(y)];
      const auto off = [&](int v, int f, int t) { return std::abs(v - (f + (t - f) * k)) > kTolerance; };
      if (off(c.r, a.r, b.r) || off(c.g, a.g, b.g) || off(c.b, a.b, b.b)) return false;
    }
    return true;
  };
  const auto color = [&](int y) {
    const Channels& c = rows[static_cast<std::size_t>(y)];
    return SDL_Color{static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255};
  };
  std::vector<int> cuts{0};
  for (int from = 0; from < s->h - 1;) {
    int to = from + 1;
    while (to + 1 < s->h && even(from, to + 1)) ++to;
    cuts.push_back(to);
    from = to;
    if (cuts.size() > kMaxStops) return {};
  }
  stops.push_back({0, color(0)});
  for (const int y : cuts) stops.push_back({static_cast<float>(y) + 0.5f, color(y)});
  stops.push_back({static_cast<float>(s->h), color(s->h - 1)});
  return stops;
}

}  // namespace

TextureCoverage TextureCoverage::Of(SDL_Surface* s, int column) {
  TextureCoverage out;
  if (!s || s->format->BytesPerPixel != 4 || column < 1) return out;
  out.width = s->w;
  out.height = s->h;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const Uint32 amask = s->format->Amask;
  out.gradient_stops = GradientStops(s);
  out.vertical_gradient = out.gradient_stops.size() == 4;  // flat half row, one run, flat half row
  if (out.vertical_gradient) {
    out.top = out.gradient_stops.front().color;
    out.bottom = out.gradient_stops.back().color;
  }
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
