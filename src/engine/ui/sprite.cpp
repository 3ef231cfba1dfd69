#include "engine/ui/sprite.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <filesystem>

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

SpritePtr SpriteStore::Resolve(std::string_view reference) {
  if (reference.empty()) return nullptr;
  const auto colon = reference.find(':');
  if (colon == std::string_view::npos) return Load(reference);
  SpriteAtlasPtr atlas = LoadAtlas(reference.substr(0, colon));
  return atlas ? atlas->Get(reference.substr(colon + 1)) : nullptr;
}

}  // namespace engine::ui
