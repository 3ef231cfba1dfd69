#pragma once
// The inside of a picture that is one colour (a translucent veil, the face of a panel): a GPU
// driver fills it as a plain colour for a fraction of what sampling the texture there costs.
#include <SDL.h>

namespace engine::ui {

struct FlatArea {
  SDL_Rect rect{0, 0, 0, 0};  // texture pixels; empty: none worth drawing so
  SDL_Color color{};
};

// The rectangle of one colour grown from the picture's centre, less a pixel on each side, so a
// filtered sample anywhere inside it sees that colour alone. Empty when smaller than `smallest`
// pixels on either side. `argb` is ARGB8888.
FlatArea FindFlatArea(SDL_Surface* argb, int smallest = 64);

}  // namespace engine::ui
