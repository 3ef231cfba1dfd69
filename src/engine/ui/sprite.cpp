#include "engine/ui/sprite.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/assets/asset_store.h"

namespace engine::ui {

SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer) const {
  if (!surface || !renderer) return nullptr;
  if (owner_ != renderer || !texture_) {
    texture_.reset(SDL_CreateTextureFromSurface(renderer, surface.get()), SDL_DestroyTexture);
    if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    owner_ = renderer;
  }
  return texture_.get();
}

SpritePtr SpriteAtlas::Get(std::string_view name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

SpritePtr SpriteStore::Load(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  SpritePtr result;
  if (assets_) {
    if (auto bytes = assets_->ReadBytes(name, {".png", ".svg"})) {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      SDL_Surface* raw = IMG_Load_RW(rw, 1);
      if (raw) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (argb) {
          auto s = std::make_shared<Sprite>();
          s->name = std::string(name);
          s->surface.reset(argb, SDL_FreeSurface);
          s->size = {static_cast<float>(argb->w), static_cast<float>(argb->h)};
          result = s;
        }
      } else {
        spdlog::error("image cannot be read: {} ({})", name, IMG_GetError());
      }
    }
  }
  sprites_.emplace(std::string(name), result);
  return result;
}

SpriteAtlasPtr SpriteStore::LoadAtlas(std::string_view path) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second;
  SpriteAtlasPtr result;
  if (assets_) {
    if (auto text = assets_->ReadText(path, {".json"})) {
      auto doc = nlohmann::json::parse(*text, nullptr, false);
      if (doc.is_object() && doc.contains("sprites") && doc["sprites"].is_object()) {
        auto atlas = std::make_shared<SpriteAtlas>();
        atlas->path = std::string(path);
        for (auto& [name, ref] : doc["sprites"].items()) {
          if (!ref.is_string()) continue;
          if (SpritePtr s = Load(ref.get<std::string>())) atlas->sprites.emplace(name, s);
        }
        result = atlas;
      }
    }
  }
  atlases_.emplace(std::string(path), result);
  return result;
}

SpritePtr SpriteStore::Resolve(std::string_view reference) {
  if (reference.empty()) return nullptr;
  const auto colon = reference.find(':');
  if (colon == std::string_view::npos) return Load(reference);
  SpriteAtlasPtr atlas = LoadAtlas(reference.substr(0, colon));
  return atlas ? atlas->Get(reference.substr(colon + 1)) : nullptr;
}

}  // namespace engine::ui
