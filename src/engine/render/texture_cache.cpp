/*
 * Finds pictures by name, keeps their file bytes, and turns them into SDL textures only when a
 * draw asks for a height. TextureCache owns the shared assets and the atlas tables; an atlas
 * lookup ends in the same Get as a plain name. Each TextureAsset keeps separate maps for stepped,
 * tinted and exact textures, and all three get their pixels through Raster. During a batch, Raster
 * only notes the SVG heights it lacks; EndBatch rasterises them on several threads and leaves
 * surfaces that the next request turns into textures. SDL textures are made by the asset methods,
 * not by the workers.
 */
#include "engine/render/texture_cache.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/asset_store.h"
#include "engine/core/json_fields.h"
#include "engine/render/renderable.h"

namespace engine {

namespace {

// Height steps: powers of two and the halves between them, so a zoom re-rasterises rarely.
int StepFor(int h) {
  // 90 gives 96, 100 gives 128, and 5000 is clamped to 2048. For an SVG the result is also the
  // cache key, so nearby heights share one texture.
  h = std::clamp(h, 8, TextureAsset::kMaxPixels);
  int step = 8;
  while (step < h) {
    const int mid = step + step / 2;
    if (mid >= h) return mid;
    step *= 2;
  }
  return step;
}

}  // namespace

TextureAsset::TextureAsset(SDL_Renderer* renderer, const PictureLoader& loader, std::string name, std::string bytes,
                           bool svg, int natural_w, int natural_h, bool smooth, Uint32 opaque_format)
    : renderer_(renderer),
      loader_(loader),
      name_(std::move(name)),
      bytes_(std::move(bytes)),
      svg_(svg),
      natural_w_(natural_w),
      natural_h_(natural_h),
      smooth_(smooth),
      opaque_format_(opaque_format) {}

// The maps also hold null entries for pictures that failed, hence the checks. Surfaces a batch
// prepared but no draw took are freed here too.
TextureAsset::~TextureAsset() {
  for (auto& [h, t] : textures_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, t] : tinted_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [h, e] : exact_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  DropPrepared();
}

// The caller owns the returned surface and must free it. A prepared surface is handed out once and
// leaves the map; if the batch failed to make it, the null stored there is returned with
// `deferred` still false, so the caller treats it as a failure and not as a wait.
SDL_Surface* TextureAsset::Raster(int height, bool& deferred) {
  if (auto it = prepared_.find(height); it != prepared_.end()) {
    SDL_Surface* s = it->second;
    prepared_.erase(it);
    return s;
  }
  // PNGs decode quickly and through a loader not made for threads, and a picture kept from an
  // earlier start reads quickly: only SVGs still to be rasterised wait for the batch.
  if (collecting_ && svg_ && !loader_.IsCached(bytes_, height)) {
    wanted_.insert(height);
    deferred = true;
    return nullptr;
  }
  return loader_.Load(bytes_, svg_, height);
}

void TextureAsset::DropPrepared() {
  for (auto& [h, s] : prepared_) SDL_FreeSurface(s);
  prepared_.clear();
}

// The returned pointer stays valid as long as the asset does, because map nodes do not move and
// entries are not erased. PNGs share key 0, whatever height is asked for.
const TextureAsset::ExactTexture* TextureAsset::Exact(int pixel_height, bool* waiting) {
  if (waiting) *waiting = false;
  if (!renderer_ || pixel_height <= 0) return nullptr;
  const int key = svg_ ? std::min(pixel_height, kMaxPixels) : 0;
  if (auto it = exact_.find(key); it != exact_.end()) return it->second.texture ? &it->second : nullptr;
  bool deferred = false;
  SDL_Surface* s = Raster(key, deferred);
  if (deferred) {
    if (waiting) *waiting = true;
    return nullptr;
  }
  // The entry is created before the surface is checked, so a failure leaves an empty texture
  // behind and later calls return nullptr without decoding or logging again. A deferred request
  // returned earlier and leaves no entry.
  ExactTexture& e = exact_[key];
  if (!s) {
    spdlog::error("this res clone fail: {} ({})", name_, SDL_GetError());
    return nullptr;
  }
  // Coverage is read from the surface's pixels, so it has to be taken before the surface is freed
  // below.
  e.coverage = svg_ ? loader_.Coverage(bytes_, key, s) : TextureCoverage::Of(s);
  e.texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!e.texture) {
    spdlog::error("this res clone fail: {} ({})", name_, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
  return &e;
}

SDL_Texture* TextureAsset::Tinted(int pixel_height, SDL_Color tint) {
  if (!renderer_) return nullptr;
  const int step = svg_ ? StepFor(pixel_height) : 0;
  const Uint32 rgb = (Uint32{tint.r} << 16) | (Uint32{tint.g} << 8) | tint.b;
  if (auto it = tinted_.find({step, rgb}); it != tinted_.end()) return it->second;
  // The limit counts pairs of height step and tint, so one tint at eight steps fills it. Pairs
  // already made are still returned by the lookup above.
  if (tinted_.size() >= kMaxTints) return nullptr;
  bool deferred = false;
  SDL_Surface* c = Raster(svg_ ? step : 0, deferred);
  if (deferred) return nullptr;
  SDL_Texture* t = nullptr;
  if (c) {
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->pixels) + y * c->pitch);
      for (int x = 0; x < c->w; ++x) {
        const Uint32 p = row[x];
        // Each channel is scaled by tint / 255 and rounded down: 200 with a tint of 128 gives 100.
        // Alpha is carried over unchanged. The shifts expect red in bits 16 to 23, so the
        // conversion to another layout must come after this loop.
        const Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255,
                     b = (p & 0xFF) * tint.b / 255;
        row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
      }
    }
    SDL_UnlockSurface(c);
    if (opaque_format_ != SDL_PIXELFORMAT_ARGB8888) {
      if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(c, opaque_format_, 0)) {
        SDL_FreeSurface(c);
        c = converted;
      }
    }
    t = SDL_CreateTextureFromSurface(renderer_, c);
    SDL_FreeSurface(c);
    if (t) {
      SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      DrawContext::MarkOpaque(t, opaque_);
    }
  }
  // A null result is stored as well, so a failed tint is not tried again, and it counts towards
  // the limit.
  tinted_[{step, rgb}] = t;
  return t;
}

SDL_Texture* TextureAsset::At(int pixel_height) {
  if (!renderer_) return nullptr;
  const int key = svg_ ? StepFor(pixel_height) : 0;
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  bool deferred = false;
  SDL_Surface* s = Raster(svg_ ? key : 0, deferred);
  // Nothing is stored for a deferred height; a null entry here would hide the picture from the
  // real frame after the batch.
  if (deferred) return nullptr;
  // The offscreen target is ARGB8888; a texture of the same layout lets the software renderer
  // take its fast copy path for opaque triangles instead of the per-pixel converting one.
  if (s) opaque_ = IsOpaqueSurface(s);
  // Only opaque pictures take the target's layout. One with transparency stays in ARGB8888, since
  // a layout without alpha would lose it.
  const Uint32 want = opaque_ ? opaque_format_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  if (s && s->format->format != want) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, want, 0);
    // If the conversion fails, the unconverted surface is still used.
    if (converted) {
      SDL_FreeSurface(s);
      s = converted;
    }
  }
  SDL_Texture* t = nullptr;
  if (s) {
    t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      DrawContext::MarkOpaque(t, opaque_);
    }
  }
  if (!t) spdlog::error("this res clone fail: {} ({})", name_, SDL_GetError());
  // Failures are remembered as null, so each height step is tried and logged once.
  textures_[key] = t;
  return t;
}

TextureCache::TextureCache(SDL_Renderer* renderer, const AssetStore& assets, const PictureLoader& loader)
    : renderer_(renderer), assets_(assets), loader_(loader) {}
TextureCache::~TextureCache() = default;

// Both flags are needed: the loop covers assets already loaded, while batching_ lets Get mark
// those first loaded during the batch.
void TextureCache::BeginBatch() {
  batching_ = true;
  for (auto& [name, asset] : assets_by_name_) asset->collecting_ = true;
}

std::size_t TextureCache::EndBatch() {
  batching_ = false;
  struct Job {
    TextureAsset* asset;
    int height;
    SDL_Surface* out = nullptr;
  };
  std::vector<Job> jobs;
  for (auto& [name, asset] : assets_by_name_) {
    // Collecting ends before the work starts, so later requests rasterise directly if the batch
    // did not make their height.
    asset->collecting_ = false;
    for (const int h : asset->wanted_) jobs.push_back({asset.get(), h});
    asset->wanted_.clear();
  }
  if (jobs.empty()) return 0;
  // The largest first, so no thread is left with a big one at the end.
  const auto area = [](const Job& j) {
    // Estimated pixels of the raster: a 100x50 picture at height 200 will be 400 wide, and 200 *
    // 200 * 100 / 50 gives 80000. The max guards against a zero height.
    return static_cast<double>(j.height) * j.height * j.asset->NaturalWidth() / std::max(1, j.asset->NaturalHeight());
  };
  std::sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) { return area(a) > area(b); });
  // The counter gives each index to exactly one thread, so every job's `out` has a single writer
  // and needs no lock. The jobs vector must not change size while the workers run.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++)
      jobs[i].out = loader_.Load(jobs[i].asset->bytes_, true, jobs[i].height);
  };
  // hardware_concurrency may return 0, which the clamp raises to 1. The calling thread works too,
  // so 3 jobs on a 16-thread machine start only two helpers.
  const std::size_t threads_wanted =
      std::min<std::size_t>(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBatchThreads));
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads_wanted; ++t) helpers.emplace_back(work);
  work();
  // The join must come before the results are read, and before the locals that the workers use by
  // reference go away.
  for (std::thread& t : helpers) t.join();
  for (Job& j : jobs) {
    // A surface left from an earlier batch at the same height is kept and the new duplicate freed.
    auto [it, fresh] = j.asset->prepared_.emplace(j.height, j.out);
    if (!fresh && j.out) SDL_FreeSurface(j.out);
  }
  return jobs.size();
}

void TextureCache::DropPrepared() {
  for (auto& [name, asset] : assets_by_name_) asset->DropPrepared();
}

// Assets held elsewhere, such as in a SpriteFrame, outlive this. The list of missing names is
// kept, so those are not logged a second time.
void TextureCache::Clear() {
  assets_by_name_.clear();
  atlases_.clear();
}

std::size_t TextureCache::DropUnused() {
  // A count of 1 means only this map holds the asset. Atlas tables store names and not assets, so
  // they keep no picture alive.
  return std::erase_if(assets_by_name_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<TextureAsset> TextureCache::Get(std::string_view name) {
  if (auto it = assets_by_name_.find(name); it != assets_by_name_.end()) return it->second;
  auto path = assets_.Find(name, {".svg", ".png"});
  std::optional<std::string> bytes = path ? ReadWholeFile(*path) : std::nullopt;
  SDL_Surface* natural = nullptr;
  bool svg = false;
  int nw = 0, nh = 0;
  bool sized = false;
  if (bytes) {
    svg = path->extension() == ".svg";
    // Reading the size from the bytes avoids a full decode; only when that fails is the picture
    // loaded once, measured and thrown away.
    sized = PeekPictureSize(*bytes, svg, nw, nh);
    if (!sized) {
      natural = loader_.Load(*bytes, svg, 0);
      if (natural) {
        nw = natural->w;
        nh = natural->h;
        sized = true;
        SDL_FreeSurface(natural);
      }
    }
  }
  if (!sized) {
    // Only the log line is limited to once per name. The file is searched for again on each call,
    // so a picture that appears later is found.
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
      missing_.emplace_back(name);
      spdlog::error("this res not found: {}", name);
    }
    return nullptr;
  }
  auto asset = std::make_shared<TextureAsset>(renderer_, loader_, std::string(name), std::move(*bytes), svg, nw, nh,
                                              smooth_, opaque_format_);
  // Without this, an SVG first met during a batch would be rasterised on the spot by the drawing
  // thread.
  asset->collecting_ = batching_;
  assets_by_name_.emplace(std::string(name), asset);
  return asset;
}

// The surface stays the caller's to free. An existing entry of the same name is replaced, while
// holders of the old asset keep it.
std::shared_ptr<TextureAsset> TextureCache::Put(std::string name, SDL_Surface* surface) {
  if (!surface) return nullptr;
  // Keep it as PNG bytes so it rebuilds like any file picture.
  std::vector<char> buffer(static_cast<std::size_t>(surface->w) * surface->h * 4 + 4096);
  SDL_RWops* mem = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  std::string bytes;
  if (mem && IMG_SavePNG_RW(surface, mem, 0) == 0)
    bytes.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(mem)));
  if (mem) SDL_RWclose(mem);
  auto asset = std::make_shared<TextureAsset>(renderer_, loader_, name, std::move(bytes), false, surface->w, surface->h,
                                              smooth_, opaque_format_);
  assets_by_name_.insert_or_assign(std::move(name), asset);
  return asset;
}

SpriteFrame TextureCache::Sprite(std::string_view name) {
  SpriteFrame f;
  f.texture = Get(name);
  f.name = std::string(name);
  return f;
}

// A JSON description wins over a folder of the same name. The outcome is cached either way, with
// null for a missing atlas, so the error is logged once until Clear. The returned pointer is valid
// until then.
const TextureCache::Atlas* TextureCache::FindAtlas(std::string_view name) {
  if (auto it = atlases_.find(name); it != atlases_.end()) return it->second.get();
  auto atlas = std::make_unique<Atlas>();
  bool found = false;
  if (auto text = assets_.ReadText(name, {".json"})) {
    // With exceptions turned off, malformed JSON gives a value that is not an object, and the
    // search goes on to the folders.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_object()) {
      found = true;
      atlas->json = true;
      atlas->folder = doc.value("folder", std::string(name));
      if (auto s = doc.find("sprites"); s != doc.end() && s->is_object())
        for (auto& [key, v] : s->items()) {
          // An entry without "file", or one that is not an object, uses its own key as the file
          // name.
          const std::string file = v.is_object() ? v.value("file", key) : key;
          const Vec2 pivot = v.is_object() ? ReadVec2(v, "pivot", {0.5f, 0.5f}) : Vec2{0.5f, 0.5f};
          atlas->sprites.emplace(key, std::make_pair(file, pivot));
        }
    }
  }
  if (!found) {
    for (const auto& root : assets_.Roots()) {
      std::error_code ec;
      if (std::filesystem::is_directory(root / std::string(name), ec)) {
        found = true;
        // The name is stored without its root, because Get resolves the full picture name through
        // the asset store.
        atlas->folder = std::string(name);
        break;
      }
    }
  }
  if (!found) {
    spdlog::error("SpriteAtlas not found: {}", name);
    atlases_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  const Atlas* raw = atlas.get();
  atlases_.emplace(std::string(name), std::move(atlas));
  return raw;
}

SpriteFrame TextureCache::AtlasSprite(std::string_view atlas_name, std::string_view sprite) {
  const Atlas* atlas = FindAtlas(atlas_name);
  if (!atlas) return {};
  std::string file(sprite);
  Vec2 pivot{0.5f, 0.5f};
  // A sprite the table does not list is still tried as a file in the folder, with a centred pivot.
  // With folder "art/ui" and "coin" mapped to "coin_icon", the picture asked for is
  // "art/ui/coin_icon".
  if (auto it = atlas->sprites.find(sprite); it != atlas->sprites.end()) {
    file = it->second.first;
    pivot = it->second.second;
  }
  SpriteFrame f = Sprite(atlas->folder + "/" + file);
  f.pivot = pivot;
  // Sprite stored the full resource name, so the short one is put back afterwards. The name is set
  // even when the texture is null.
  f.name = std::string(sprite);
  return f;
}

}  // namespace engine
