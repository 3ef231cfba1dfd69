#include "engine/ui/sprite.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/render/picture_loader.h"
#include "engine/render/renderable.h"

namespace engine::ui {

namespace {

// An ARGB8888 surface of the picture at its own size, through `pictures` when there is one.
SDL_Surface* DecodeNatural(const std::string& bytes, bool svg, const PictureLoader* pictures) {
  if (pictures) return pictures->Load(bytes, svg, 0);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb;
}

// The same, an SVG `height` rows high when that is > 0.
SDL_Surface* Decode(const std::string& bytes, bool svg, const PictureLoader* pictures, int height) {
  if (height <= 0 || !svg) return DecodeNatural(bytes, svg, pictures);
  if (pictures) return pictures->Load(bytes, svg, height);
  return PictureLoader{}.Load(bytes, svg, height);
}

}  // namespace

SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer, bool covered, int height) const {
  if (!renderer || failed_) return nullptr;
  if (owner_ == renderer && texture_ && (texture_height_ == 0 || height <= texture_height_)) return texture_.get();
  // Only a tenth or more below its own size pays for a raster of its own; a texture made smaller
  // than asked for now goes for one at the picture's own size.
  const bool smaller = svg && height > 0 && static_cast<float>(height) < 0.9f * size.y;
  const int rows = owner_ == renderer && texture_ ? 0 : smaller ? height : 0;
  texture_.reset();
  coverage_.reset();
  flat_ = FlatArea{};
  owner_ = renderer;
  texture_height_ = rows;
  std::optional<std::string> read;
  if (data.empty()) read = ReadWholeFile(file);
  const std::string* bytes = !data.empty() ? &data : read ? &*read : nullptr;
  SDL_Surface* s = bytes ? Decode(*bytes, svg, pictures, rows) : nullptr;
  if (s) {
    texture_.reset(SDL_CreateTextureFromSurface(renderer, s), SDL_DestroyTexture);
    if (texture_) engine::DrawContext::MarkOpaque(texture_.get(), IsOpaqueSurface(s));
    if (texture_ && covered) {
      // A vector picture's coverage is kept in the picture cache beside its raster (same rows).
      coverage_ = std::make_shared<const TextureCoverage>(svg && pictures ? pictures->Coverage(*bytes, rows, s)
                                                                          : TextureCoverage::Of(s));
      flat_ = FindFlatArea(s);
    }
    SDL_FreeSurface(s);  // the texture holds the pixels now
  }
  if (!texture_) {
    spdlog::error("image cannot be read: {} ({})", name, IMG_GetError());
    failed_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
  return texture_.get();
}

SpritePtr SpriteAtlas::Get(std::string_view name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

SpritePtr SpriteStore::Load(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  SpritePtr result;
  const std::optional<std::filesystem::path> path = assets_ ? assets_->Find(name, {".png", ".svg"}) : std::nullopt;
  const std::optional<std::string> bytes = path ? ReadWholeFile(*path) : std::nullopt;
  if (bytes) {
    const bool svg = path->extension() == ".svg";
    int w = 0, h = 0;
    // The header tells the size; a picture whose size it does not tell is decoded once to learn it
    // (which also finds a file that is no picture at all).
    bool sized = PeekPictureSize(*bytes, svg, w, h);
    if (!sized) {
      if (SDL_Surface* s = DecodeNatural(*bytes, svg, nullptr)) {
        w = s->w;
        h = s->h;
        sized = true;
        SDL_FreeSurface(s);
      } else {
        spdlog::error("image cannot be read: {} ({})", name, IMG_GetError());
      }
    }
    if (sized) {
      auto s = std::make_shared<Sprite>();
      s->name = std::string(name);
      s->file = path->string();
      s->svg = svg;
      s->size = {static_cast<float>(w), static_cast<float>(h)};
      s->pictures = pictures_;
      result = s;
    }
  }
  sprites_.emplace(std::string(name), result);
  return result;
}

SpriteAtlasPtr SpriteStore::LoadAtlas(std::string_view path) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second;
  SpriteAtlasPtr result;
  if (assets_) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path = std::string(path);
    bool found = false;
    if (auto text = assets_->ReadText(path, {".json"})) {
      // {"folder": "art/ui", "sprites": {"coin": "coin_icon" | {"file": "coin_icon"}}}, as the renderer reads it
      auto doc = nlohmann::json::parse(*text, nullptr, false);
      if (doc.is_object() && doc.contains("sprites") && doc["sprites"].is_object()) {
        found = true;
        const std::string folder = doc.value("folder", std::string());
        for (auto& [name, ref] : doc["sprites"].items()) {
          std::string file = ref.is_string()   ? ref.get<std::string>()
                             : ref.is_object() ? ref.value("file", std::string())
                                               : "";
          if (file.empty()) continue;
          if (!folder.empty()) file = folder + "/" + file;
          if (SpritePtr s = Load(file)) atlas->sprites.emplace(name, s);
        }
      }
    } else {
      // A folder of pictures: the sprite name is the file name without its extension.
      for (const auto& root : assets_->Roots()) {
        std::error_code ec;
        const auto dir = root / std::string(path);
        if (!std::filesystem::is_directory(dir, ec)) continue;
        found = true;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
          const auto ext = entry.path().extension();
          if (ext != ".svg" && ext != ".png") continue;
          const std::string stem = entry.path().stem().string();
          if (atlas->sprites.count(stem)) continue;
          if (SpritePtr s = Load(std::string(path) + "/" + stem)) atlas->sprites.emplace(stem, s);
        }
        break;
      }
    }
    if (found) result = atlas;
  }
  atlases_.emplace(std::string(path), result);
  return result;
}

std::size_t SpriteStore::DropUnused() {
  std::erase_if(atlases_, [](const auto& entry) { return entry.second.use_count() <= 1; });
  return std::erase_if(sprites_, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

SpritePtr SpriteStore::Resolve(std::string_view reference) {
  if (reference.empty()) return nullptr;
  const auto colon = reference.find(':');
  if (colon == std::string_view::npos) return Load(reference);
  SpriteAtlasPtr atlas = LoadAtlas(reference.substr(0, colon));
  return atlas ? atlas->Get(reference.substr(colon + 1)) : nullptr;
}

}  // namespace engine::ui
