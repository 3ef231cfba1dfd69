#pragma once
// Pictures for the UI: a sprite is one image (PNG, or SVG rasterised at its own size) with its
// native size in canvas units; an atlas names a set of sprites. Both are loaded from the asset
// store and kept by the SpriteStore. Textures are made on first draw for the renderer in use.
#include <SDL_render.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class AssetStore;
}

namespace engine::ui {

struct Sprite {
  std::string name;
  std::shared_ptr<SDL_Surface> surface;
  Vec2 size;  // native size

  // The texture for `renderer`, made once per renderer.
  SDL_Texture* TextureFor(SDL_Renderer* renderer) const;

 private:
  mutable std::shared_ptr<SDL_Texture> texture_;
  mutable SDL_Renderer* owner_ = nullptr;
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

  // A sprite by resource name ("ui/icons/coin"), trying ".png" and ".svg"; nullptr when missing.
  SpritePtr Load(std::string_view name);
  // An atlas: a JSON resource {"folder": "art/ui", "sprites": {"coin": "coin_icon" or {"file": ...}}},
  // or a folder of pictures named by file; nullptr when missing.
  SpriteAtlasPtr LoadAtlas(std::string_view path);
  // "Atlas/Common:car1" names a sprite of an atlas; anything else a single sprite.
  SpritePtr Resolve(std::string_view reference);

 private:
  const AssetStore* assets_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  std::map<std::string, SpriteAtlasPtr, std::less<>> atlases_;
};

}  // namespace engine::ui
