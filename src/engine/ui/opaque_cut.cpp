/*
 * Finds which whole-pixel rectangles are worth leaving out of earlier drawing, and produces what
 * remains around them. WholePixelsInside turns a window rectangle into a hole or an empty result;
 * the other two functions take such holes and give shaded quads or runs of rows. Nothing is kept
 * between calls: AppendBandsAround adds to the caller's buffers, while RowsLeft replaces its
 * output.
 */
#include "engine/ui/opaque_cut.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// A hole smaller than two 64 x 64 tiles of the driver, or thinner than a quarter of one, saves
// less than the extra pieces it cuts cost in set-up.
constexpr int kSmallestHole = 2 * 64 * 64, kThinnestHole = 16;

// Rounds to the nearest step: 10 to 20 at t = 0.25 is 12.5, which gives 13. With t in [0, 1] the
// result stays within a byte.
Uint8 Lerp(Uint8 a, Uint8 b, float t) {
  return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

SDL_Color ColorAt(const TextureCoverage::Stop& a, const TextureCoverage::Stop& b, float y) {
  if (y <= a.y) return a.color;
  if (y >= b.y) return b.color;
  const float t = (y - a.y) / (b.y - a.y);
  return SDL_Color{Lerp(a.color.r, b.color.r, t), Lerp(a.color.g, b.color.g, t), Lerp(a.color.b, b.color.b, t),
                   Lerp(a.color.a, b.color.a, t)};
}

void AppendQuad(float x0, float x1, float y0, float y1, SDL_Color top, SDL_Color bottom,
                std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const int b = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {SDL_Vertex{{x0, y0}, top, {0, 0}}, SDL_Vertex{{x1, y0}, top, {0, 0}},
                                   SDL_Vertex{{x1, y1}, bottom, {0, 0}}, SDL_Vertex{{x0, y1}, bottom, {0, 0}}});
  indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

}  // namespace

SDL_Rect WholePixelsInside(float x0, float y0, float x1, float y1, const SDL_Rect& clip) {
  // Start edges round up and end edges down, so a pixel covered only in part stays out of the
  // hole: 10.4 to 200.7 becomes columns 11 to 199, a width of 189.
  SDL_Rect r{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)), 0, 0};
  r.w = static_cast<int>(std::floor(x1)) - r.x;
  r.h = static_cast<int>(std::floor(y1)) - r.y;
  if (r.w <= 0 || r.h <= 0) return SDL_Rect{r.x, r.y, 0, 0};
  if (clip.w > 0 && clip.h > 0 && !SDL_IntersectRect(&r, &clip, &r)) return SDL_Rect{r.x, r.y, 0, 0};
  // Measured after clipping: 128 x 64 is exactly the smallest area and stays, 100 x 80 = 8000 is
  // dropped.
  if (r.w * r.h < kSmallestHole || std::min(r.w, r.h) < kThinnestHole) return SDL_Rect{r.x, r.y, 0, 0};
  return r;
}

void AppendBandsAround(const std::vector<TextureCoverage::Stop>& stops, float width, std::span<const SDL_Rect> holes,
                       std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  std::vector<float> cuts;
  std::vector<std::pair<float, float>> across;  // the holes over one strip, as column runs
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const TextureCoverage::Stop &a = stops[i], &b = stops[i + 1];
    if (b.y <= a.y) continue;  // a step: no rows between the two stops
    cuts.assign({a.y, b.y});
    for (const SDL_Rect& h : holes)
      for (const int edge : {h.y, h.y + h.h})
        if (static_cast<float>(edge) > a.y && static_cast<float>(edge) < b.y) cuts.push_back(static_cast<float>(edge));
    std::sort(cuts.begin(), cuts.end());
    // Holes that share an edge give the same cut twice, which would make a strip without height.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const float y0 = cuts[k], y1 = cuts[k + 1];
      // Every hole either spans this strip's rows or misses them, since its edges are cuts.
      across.clear();
      for (const SDL_Rect& h : holes)
        if (static_cast<float>(h.y) < y1 && static_cast<float>(h.y + h.h) > y0)
          across.emplace_back(static_cast<float>(h.x), static_cast<float>(h.x + h.w));
      std::sort(across.begin(), across.end());
      const SDL_Color top = ColorAt(a, b, y0), bottom = ColorAt(a, b, y1);
      // x is the end of what is already handled: at width 400, holes 100 to 200 and 150 to 300
      // leave quads 0 to 100 and 300 to 400. Taking the maximum keeps a nested hole from pulling x
      // back.
      float x = 0;
      for (const auto& [from, to] : across) {
        if (from > x) AppendQuad(x, std::min(from, width), y0, y1, top, bottom, vertices, indices);
        x = std::max(x, to);
        if (x >= width) break;
      }
      if (x < width) AppendQuad(x, width, y0, y1, top, bottom, vertices, indices);
    }
  }
}

void RowsLeft(float x0, float x1, float y0, float y1, std::span<const SDL_Rect> holes,
              std::vector<std::pair<float, float>>& out) {
  out.assign({{y0, y1}});
  for (const SDL_Rect& h : holes) {
    if (static_cast<float>(h.x) > x0 || static_cast<float>(h.x + h.w) < x1) continue;
    const float top = static_cast<float>(h.y), bottom = static_cast<float>(h.y + h.h);
    std::vector<std::pair<float, float>> next;
    // Each run keeps its part above the hole, then its part below, so the order holds: 0 to 100
    // less 30 to 60 gives 0 to 30 and 60 to 100.
    for (const auto& [from, to] : out) {
      if (bottom <= from || top >= to) {
        next.emplace_back(from, to);
        continue;
      }
      if (top > from) next.emplace_back(from, top);
      if (bottom < to) next.emplace_back(bottom, to);
    }
    out.swap(next);
    if (out.empty()) return;
  }
}

}  // namespace engine::ui
