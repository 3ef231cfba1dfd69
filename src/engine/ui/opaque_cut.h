#pragma once
// Leaving out what later opaque draws hide: a GPU driver then fills each window pixel about once
// where a card or a solid band of hills lies over the sky. The holes are window rectangles of
// whole pixels, which a later draw without blending replaces whatever lies under them.
#include <SDL.h>

#include <span>
#include <utility>
#include <vector>

#include "engine/render/texture_coverage.h"

namespace engine::ui {

// The whole window pixels inside the window rectangle from (x0, y0) to (x1, y1), within `clip`
// (empty: no bound). Empty (w or h 0) when none, or when too small to be worth a cut.
SDL_Rect WholePixelsInside(float x0, float y0, float x1, float y1, const SDL_Rect& clip);

// Appends shaded bands from stop to stop (y in window rows, colours as drawn) across the columns
// [0, width) as quads (indices b, b+1, b+2, b, b+2, b+3), leaving out the holes. Where a hole's
// edge falls inside a band, the band is split there with the colour shading gives that row.
void AppendBandsAround(const std::vector<TextureCoverage::Stop>& stops, float width, std::span<const SDL_Rect> holes,
                       std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

// The runs of rows of [y0, y1) that no hole spanning all the columns [x0, x1) covers, top to
// bottom, into `out` (cleared first).
void RowsLeft(float x0, float x1, float y0, float y1, std::span<const SDL_Rect> holes,
              std::vector<std::pair<float, float>>& out);

}  // namespace engine::ui
