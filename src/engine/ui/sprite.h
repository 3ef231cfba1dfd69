#pragma once
// Pictures for the UI: a sprite is one image (PNG, or SVG rasterised at its own size) with its
// native size in canvas units; an atlas names a set of sprites. Both are found in the asset
// store and kept by the SpriteStore. A sprite learns its size from the file's header; its
// pixels are decoded only when it is first drawn, straight into a texture for the renderer in
// use, and no CPU copy is kept (a sprite of a loaded atlas that is never drawn costs nothing).
#include <SDL_render.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture_coverage.h"
#include "engine/ui/flat_area.h"

namespace engine {
class AssetStore;
class PictureLoader;
}  // namespace engine

namespace engine::ui {

struct Sprite {
  std::string name;  // resource name
  std::string file;  // the file found for it
  std::string data;  // or the picture file's bytes, for a picture that came as data rather than a file
  bool svg = false;
  Vec2 size;  // native size
  const PictureLoader* pictures = nullptr;

  // The texture for `renderer`, made once per renderer; nullptr when the file cannot be decoded.
  // With `covered`, the picture also learns what of it is filled (see Coverage). `height` is the
  // rows it is drawn over (0: not told): an SVG drawn well below its own size is rasterised at
  // that size (a GPU driver samples a texture larger than drawn at a higher cost); asked later
  // for more rows than that, it is made again at its own size, once.
  SDL_Texture* TextureFor(SDL_Renderer* renderer, bool covered = false, int height = 0) const;
  // What of the picture is filled or a gradient, when its texture was made `covered`.
  const TextureCoverage* Coverage() const { return coverage_.get(); }
  // The inside of one colour, when its texture was made `covered` (see FindFlatArea).
  const FlatArea& Flat() const { return flat_; }

 private:
  mutable std::shared_ptr<SDL_Texture> texture_;
  mutable SDL_Renderer* owner_ = nullptr;
  mutable int texture_height_ = 0;  // the rows it was rasterised at; 0: its own size
  mutable bool failed_ = false;
  mutable std::shared_ptr<const TextureCoverage> coverage_;
  mutable FlatArea flat_;
};
using SpritePtr = std::shared_ptr<const Sprite>;

struct SpriteAtlas {
  std::string path;
  std::map<std::string, SpritePtr, std::less<>> sprites;
  SpritePtr Get(std::string_view name) const;
};
using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

class SpriteStore {
 public:
  explicit SpriteStore(const AssetStore* assets) : assets_(assets) {}
  // Decodes through `pictures` (the renderer's, with its cache folder) rather than directly.
  void UsePictures(const PictureLoader* pictures) { pictures_ = pictures; }

  // A sprite by resource name ("ui/icons/coin"), trying ".png" and ".svg"; nullptr when missing.
  SpritePtr Load(std::string_view name);
  // An atlas: a JSON resource {"folder": "art/ui", "sprites": {"coin": "coin_icon" or {"file": ...}}},
  // or a folder of pictures named by file; nullptr when missing.
  SpriteAtlasPtr LoadAtlas(std::string_view path);
  // "Atlas/Common:car1" names a sprite of an atlas; anything else a single sprite.
  SpritePtr Resolve(std::string_view reference);
  // Forgets the atlases and sprites (with their textures) that nothing outside the store holds
  // any more, as after a scene closed; they load again when asked for. Returns the sprites freed.
  std::size_t DropUnused();
  std::size_t Size() const { return sprites_.size(); }

 private:
  const AssetStore* assets_;
  const PictureLoader* pictures_ = nullptr;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  std::map<std::string, SpriteAtlasPtr, std::less<>> atlases_;
};

}  // namespace engine::ui
