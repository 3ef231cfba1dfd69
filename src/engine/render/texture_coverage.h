#pragma once
// What of a picture is drawn at all: the rectangles that hold every pixel that is not fully
// transparent, each marked opaque or not, so a mostly empty picture (a band of hills under open
// sky) is drawn over its filled area only, and its solid part without blending. Also whether
// the picture is one vertical gradient, which draws as a single shaded quad with no texture.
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
  // Every row one opaque colour, running evenly from `top` to `bottom`.
  bool vertical_gradient = false;
  SDL_Color top{}, bottom{};

  // Works it out from a 32-bit surface (columns of `column` pixels).
  static TextureCoverage Of(SDL_Surface* surface, int column = 16);
  // The share of the picture's area the pieces cover, 0..1.
  double CoveredShare() const;
};

}  // namespace engine
