#pragma once
// What of a picture is drawn at all: the rectangles that hold every pixel that is not fully
// transparent, each marked opaque or not, so a mostly empty picture (a band of hills under open
// sky) is drawn over its filled area only, and its solid part without blending. Also whether
// the picture is a vertical gradient (one or more even runs of opaque rows), which draws as
// shaded quads with no texture.
#include <SDL.h>

#include <vector>

namespace engine {

struct TextureCoverage {
  struct Piece {
    SDL_Rect rect;  // in texture pixels
    bool opaque;    // every pixel of it fully opaque
  };
  int width = 0, height = 0;
  std::vector<Piece> pieces;
  // Every row one opaque colour, in even runs: band i runs from stops[i] to stops[i + 1] (a
  // sky of several colour stops). Empty when the picture is no such thing.
  struct Stop {
    float y;  // in rows from the top; the first stop is 0, the last the height
    SDL_Color color;
  };
  std::vector<Stop> gradient_stops;
  // One even run from `top` to `bottom`.
  bool vertical_gradient = false;
  SDL_Color top{}, bottom{};

  // Works it out from a 32-bit surface, looking at columns of `column` pixels: neighbouring
  // columns join where that adds few blended pixels, and the solid part is cut into few wide
  // rectangles, so the driver sets up few triangles and fills whole tiles.
  static TextureCoverage Of(SDL_Surface* surface, int column = 16);
  // The share of the picture's area the pieces cover, 0..1.
  double CoveredShare() const;
};

}  // namespace engine
