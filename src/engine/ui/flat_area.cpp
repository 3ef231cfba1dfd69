#include "engine/ui/flat_area.h"

namespace engine::ui {

FlatArea FindFlatArea(SDL_Surface* s, int smallest) {
  FlatArea none;
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w < smallest + 2 || s->h < smallest + 2) return none;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return none;
  const auto at = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  };
  const Uint32 c = at(s->w / 2, s->h / 2);
  const auto row_is = [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
      if (at(x, y) != c) return false;
    return true;
  };
  const auto column_is = [&](int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      if (at(x, y) != c) return false;
    return true;
  };
  // Inclusive bounds, grown a side at a time while the new row or column is all that colour.
  int x0 = s->w / 2, x1 = x0, y0 = s->h / 2, y1 = y0;
  for (bool grew = true; grew;) {
    grew = false;
    if (x0 > 0 && column_is(x0 - 1, y0, y1)) --x0, grew = true;
    if (x1 + 1 < s->w && column_is(x1 + 1, y0, y1)) ++x1, grew = true;
    if (y0 > 0 && row_is(y0 - 1, x0, x1)) --y0, grew = true;
    if (y1 + 1 < s->h && row_is(y1 + 1, x0, x1)) ++y1, grew = true;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  // A pixel in from each side: filtering there mixes in only the same colour.
  const SDL_Rect r{x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1};
  if (r.w < smallest || r.h < smallest) return none;
  Uint8 red = 0, green = 0, blue = 0, alpha = 0;
  SDL_GetRGBA(c, s->format, &red, &green, &blue, &alpha);
  return FlatArea{r, SDL_Color{red, green, blue, alpha}};
}

}  // namespace engine::ui
