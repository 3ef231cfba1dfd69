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

// Rows of each column of `column` pixels, as empty, partly filled or solid.
using ColumnRows = std::vector<std::vector<Span>>;

ColumnRows ClassifyColumns(SDL_Surface* s, int column) {
  const Uint32 amask = s->format->Amask;
  ColumnRows columns;
  for (int x0 = 0; x0 < s->w; x0 += column) {
    const int w = std::min(column, s->w - x0);
    std::vector<Span>& rows = columns.emplace_back(static_cast<std::size_t>(s->h), Span::Opaque);
    if (amask == 0) continue;  // no alpha channel: every pixel opaque
    for (int y = 0; y < s->h; ++y) {
      const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + x0;
      bool any = false, all = true;
      for (int i = 0; i < w; ++i) {
        const Uint32 a = px[i] & amask;
        any = any || a != 0;
        all = all && a == amask;
      }
      rows[static_cast<std::size_t>(y)] = all ? Span::Opaque : any ? Span::Partial : Span::Empty;
    }
  }
  return columns;
}

// Neighbouring columns drawn as one: a row is solid only where it is solid in all of them,
// empty where empty in all, and partly filled otherwise.
struct Strip {
  int x0, x1;
  std::vector<Span> rows;
};

Span Combine(Span a, Span b) { return a == b ? a : Span::Partial; }

long BlendedArea(const Strip& s) {
  return static_cast<long>(std::count(s.rows.begin(), s.rows.end(), Span::Partial)) * (s.x1 - s.x0);
}

// Every piece costs the driver set-up and partly covered tiles, worth about this many blended
// pixels (measured in a window), so columns join while they add fewer blended pixels than that.
constexpr long kPieceCost = 32 * 32;

std::vector<Strip> MergeColumns(const ColumnRows& columns, int column, int width) {
  std::vector<Strip> strips;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int x0 = static_cast<int>(c) * column;
    Strip next{x0, std::min(width, x0 + column), columns[c]};
    if (!strips.empty()) {
      Strip& last = strips.back();
      Strip joined{last.x0, next.x1, last.rows};
      for (std::size_t y = 0; y < joined.rows.size(); ++y) joined.rows[y] = Combine(joined.rows[y], next.rows[y]);
      if (BlendedArea(joined) - BlendedArea(last) - BlendedArea(next) <= kPieceCost) {
        last = std::move(joined);
        continue;
      }
    }
    strips.push_back(std::move(next));
  }
  return strips;
}

// The solid rows of strips [a, b) within rows [lo, hi) as few wide rectangles, like the
// rectangles under a histogram: rows solid in every strip make one piece across them all, and
// the rest splits at the strips with nothing solid there (or in the middle) and recurses.
void OpaqueRects(const std::vector<Strip>& strips, std::size_t a, std::size_t b, int lo, int hi,
                 const std::vector<std::vector<int>>& solid_before, std::vector<TextureCoverage::Piece>& out) {
  const auto solid_in_all = [&](int y) {
    for (std::size_t k = a; k < b; ++k)
      if (strips[k].rows[static_cast<std::size_t>(y)] != Span::Opaque) return false;
    return true;
  };
  const auto any_solid = [&](std::size_t k, int from, int to) {
    return solid_before[k][static_cast<std::size_t>(to)] > solid_before[k][static_cast<std::size_t>(from)];
  };
  for (int y = lo; y < hi;) {
    const int from = y;
    const bool full = solid_in_all(y);
    while (y < hi && solid_in_all(y) == full) ++y;
    if (full) {
      out.push_back({SDL_Rect{strips[a].x0, from, strips[b - 1].x1 - strips[a].x0, y - from}, true});
      continue;
    }
    if (b - a == 1) continue;  // one strip: its rows not solid are none of this
    bool split = false;
    for (std::size_t k = a; k < b;) {
      if (!any_solid(k, from, y)) {
        split = true;
        ++k;
        continue;
      }
      std::size_t end = k;
      while (end < b && any_solid(end, from, y)) ++end;
      if (k == a && end == b) break;  // every strip holds something solid: cut in the middle
      OpaqueRects(strips, k, end, from, y, solid_before, out);
      k = end;
    }
    if (!split) {
      const std::size_t mid = a + (b - a) / 2;
      OpaqueRects(strips, a, mid, from, y, solid_before, out);
      OpaqueRects(strips, mid, b, from, y, solid_before, out);
    }
  }
}

void OpaqueRects(const std::vector<Strip>& strips, int height, std::vector<TextureCoverage::Piece>& out) {
  if (strips.empty()) return;
  // Per strip, the count of solid rows above each row, to ask "anything solid in these rows".
  std::vector<std::vector<int>> solid_before(strips.size(), std::vector<int>(static_cast<std::size_t>(height) + 1, 0));
  for (std::size_t k = 0; k < strips.size(); ++k)
    for (int y = 0; y < height; ++y)
      solid_before[k][static_cast<std::size_t>(y) + 1] =
          solid_before[k][static_cast<std::size_t>(y)] + (strips[k].rows[static_cast<std::size_t>(y)] == Span::Opaque);
  OpaqueRects(strips, 0, strips.size(), 0, height, solid_before, out);
}

}  // namespace

TextureCoverage TextureCoverage::Of(SDL_Surface* s, int column) {
  TextureCoverage out;
  if (!s || s->format->BytesPerPixel != 4 || column < 1) return out;
  out.width = s->w;
  out.height = s->h;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  out.gradient_stops = GradientStops(s);
  out.vertical_gradient = out.gradient_stops.size() == 4;  // flat half row, one run, flat half row
  if (out.vertical_gradient) {
    out.top = out.gradient_stops.front().color;
    out.bottom = out.gradient_stops.back().color;
  }
  const ColumnRows columns = ClassifyColumns(s, column);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  const std::vector<Strip> strips = MergeColumns(columns, column, s->w);
  // Partly filled rows of each strip as blended pieces; the solid rows go to the decomposition.
  for (const Strip& strip : strips)
    for (int y = 0; y < s->h;) {
      if (strip.rows[static_cast<std::size_t>(y)] != Span::Partial) {
        ++y;
        continue;
      }
      const int from = y;
      while (y < s->h && strip.rows[static_cast<std::size_t>(y)] == Span::Partial) ++y;
      out.pieces.push_back({SDL_Rect{strip.x0, from, strip.x1 - strip.x0, y - from}, false});
    }
  OpaqueRects(strips, s->h, out.pieces);
  return out;
}

double TextureCoverage::CoveredShare() const {
  if (width <= 0 || height <= 0) return 0;
  double area = 0;
  for (const Piece& p : pieces) area += static_cast<double>(p.rect.w) * p.rect.h;
  return area / (static_cast<double>(width) * height);
}

}  // namespace engine
