#pragma once
// Textures by resource name, from SVG (rasterised at the size the screen needs, in size steps,
// cached) or PNG. Also sprites: a picture with its natural size and pivot, by resource name
// ("art/items/coin_5") or by name inside an atlas ("Atlas/Common" + "coin").
//
// An atlas is either a folder of pictures (the sprite name is the file name without extension)
// or a JSON file {"folder": "art/ui", "sprites": {"name": {"file": "coin_icon", "pivot": [.5, .5]}}}.
#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture_loader.h"
#include "engine/render/texture_coverage.h"

namespace engine {

class AssetStore;

// One picture file; hands out SDL textures rasterised near a requested pixel height.
class TextureAsset {
 public:
  TextureAsset(SDL_Renderer* renderer, const PictureLoader& loader, std::string name, std::string bytes, bool svg,
               int natural_w, int natural_h, bool smooth = true, Uint32 opaque_format = SDL_PIXELFORMAT_ARGB8888);
  ~TextureAsset();
  TextureAsset(const TextureAsset&) = delete;
  TextureAsset& operator=(const TextureAsset&) = delete;

  const std::string& Name() const { return name_; }
  int NaturalWidth() const { return natural_w_; }
  int NaturalHeight() const { return natural_h_; }
  bool IsVector() const { return svg_; }
  // A texture whose height is at least `pixel_height` (up to the size cap) for SVG; the natural
  // one for PNG. nullptr when the picture cannot be made.
  SDL_Texture* At(int pixel_height);
  SDL_Texture* Natural() { return At(natural_h_); }
  // The same picture with an opaque tint multiplied in, for drawing without colour modulation
  // (the software renderer's fast path). nullptr when too many tints were asked for; then draw
  // At() with the tint as vertex colour instead.
  SDL_Texture* Tinted(int pixel_height, SDL_Color tint);
  // The picture rasterised at exactly `pixel_height` (SVG; PNG at its natural size), with what of
  // it is covered, for drawing at 1:1 on whole pixels: sampled nearest, which at 1:1 gives the
  // same pixels as smooth scaling for less work. nullptr when it cannot be made, or (with
  // `*waiting` set) while a batch collects: then the batch makes it and nothing else is needed.
  struct ExactTexture {
    SDL_Texture* texture = nullptr;
    TextureCoverage coverage;
  };
  const ExactTexture* Exact(int pixel_height, bool* waiting = nullptr);
  std::size_t TextureCount() const { return textures_.size() + exact_.size(); }
  // Every pixel fully opaque (known once a texture was made): drawing may skip blending.
  bool Opaque() const { return opaque_; }

  static constexpr int kMaxPixels = 2048;

 private:
  friend class TextureCache;  // its batches fill prepared_ from wanted_
  // The raster at `height`: one the batch prepared, else made now. While the cache collects a
  // batch an SVG's is only noted (`deferred`, nullptr) for the batch to make.
  SDL_Surface* Raster(int height, bool& deferred);
  void DropPrepared();

  SDL_Renderer* renderer_;
  const PictureLoader& loader_;
  std::string name_;
  std::string bytes_;
  bool svg_;
  int natural_w_, natural_h_;
  std::map<int, SDL_Texture*> textures_;                   // by height step
  std::map<std::pair<int, Uint32>, SDL_Texture*> tinted_;  // by height step and tint
  std::map<int, ExactTexture> exact_;                      // by height
  static constexpr std::size_t kMaxTints = 8;
  bool opaque_ = false;
  bool smooth_ = true;
  Uint32 opaque_format_;
  bool collecting_ = false;
  std::set<int> wanted_;                  // heights noted while collecting
  std::map<int, SDL_Surface*> prepared_;  // heights the batch made, not yet turned into textures
};

struct SpriteFrame {
  std::shared_ptr<TextureAsset> texture;
  Vec2 pivot{0.5f, 0.5f};  // fraction of width from the left, of height from the bottom
  std::string name;
  explicit operator bool() const { return static_cast<bool>(texture); }
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, const AssetStore& assets, const PictureLoader& loader);
  ~TextureCache();

  // nullptr (and one log line "this res not found: NAME") when there is no such picture.
  std::shared_ptr<TextureAsset> Get(std::string_view name);
  SpriteFrame Sprite(std::string_view name);
  // A sprite inside an atlas; logs "SpriteAtlas not found: ATLAS" when the atlas is missing.
  SpriteFrame AtlasSprite(std::string_view atlas, std::string_view sprite);
  // A texture made by the program (solid colours, generated pictures); the cache keeps it.
  std::shared_ptr<TextureAsset> Put(std::string name, SDL_Surface* surface);

  SDL_Renderer* renderer() const { return renderer_; }
  // Linear filtering when a texture is scaled (default); the software renderer turns it off,
  // because its linear stretch costs several times the nearest one and textures are rasterised
  // close to the size they are drawn at anyway.
  void SetSmoothScaling(bool smooth) { smooth_ = smooth; }
  // Pixel layout for opaque textures: the target's, so the software renderer copies them
  // straight (a window's surface may be XRGB while offscreen and GL take ARGB).
  void SetOpaqueFormat(Uint32 format) { opaque_format_ = format; }
  bool SmoothScaling() const { return smooth_; }
  // A batch: between BeginBatch and EndBatch a picture asked for that is not made yet is only
  // noted, and the draw asking for it leaves it out (a frame drawn to nowhere, to learn what the
  // real frame needs). EndBatch rasterises every noted picture at once on worker threads and
  // returns how many; the real frame then finds them ready. DropPrepared frees what it did not use.
  void BeginBatch();
  std::size_t EndBatch();
  void DropPrepared();
  void Clear();
  // Frees the pictures nothing holds any more (those of a scene that was closed). Returns how many.
  std::size_t DropUnused();
  std::size_t Size() const { return assets_by_name_.size(); }

 private:
  struct Atlas {
    std::string folder;
    std::map<std::string, std::pair<std::string, Vec2>, std::less<>> sprites;  // name -> file, pivot
    bool json = false;
  };
  const Atlas* FindAtlas(std::string_view name);

  SDL_Renderer* renderer_;
  const AssetStore& assets_;
  const PictureLoader& loader_;
  std::map<std::string, std::shared_ptr<TextureAsset>, std::less<>> assets_by_name_;
  std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases_;
  std::vector<std::string> missing_;  // logged once
  bool smooth_ = true;
  Uint32 opaque_format_ = SDL_PIXELFORMAT_ARGB8888;
  bool batching_ = false;
  static constexpr unsigned kMaxBatchThreads = 8;
};

}  // namespace engine
