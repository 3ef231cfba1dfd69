#pragma once
// Renders laid-out text into a straight-alpha ARGB8888 surface, with an optional outline, and
// keeps recent renderings in a small cache keyed by text and style, since labels are redrawn
// every frame but change rarely.
#include <SDL_surface.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace engine::text {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

class TextRenderer {
 public:
  explicit TextRenderer(FontLibrary& fonts, std::size_t cache_entries = 256);

  // A new surface (never nullptr for a non-empty text whose fonts opened; nullptr for an empty text).
  // Width is at least `style.wrap_width` when wrapping, so alignment has room to act.
  SurfacePtr Render(std::string_view utf8, const TextStyle& style);
  // The same through the cache: equal text and style give the same surface object.
  SurfacePtr RenderCached(std::string_view utf8, const TextStyle& style);

  TextLayout Layout(std::string_view utf8, const TextStyle& style) { return LayOut(fonts_, utf8, style); }
  FontLibrary& Fonts() { return fonts_; }

  std::size_t CacheSize() const { return lru_.size(); }
  std::size_t CacheHits() const { return hits_; }
  void ClearCache();

 private:
  FontLibrary& fonts_;
  std::size_t capacity_;
  std::size_t hits_ = 0;
  std::list<std::pair<std::string, SurfacePtr>> lru_;  // most recent first
  std::unordered_map<std::string, decltype(lru_)::iterator> index_;
};

// Straight-alpha "over" compositing of src onto dst at (x, y); both ARGB8888.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y);

}  // namespace engine::text
