/*
 * Finds UI templates and sprite atlases by path and can keep them in one shared cache. LoadAsset
 * builds on LoadTemplate and adds a copy to a scene; LoadSprite builds on LoadAtlas and picks one
 * sprite. A failed load is logged and returns nullptr, and each caller up the chain passes that
 * on.
 */
#include "menu/resources_manager.h"

#include "game/game_context.h"

#include <spdlog/spdlog.h>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"

namespace menu {
namespace {
// Panel templates live under content/ui; accept the name as given first.
std::shared_ptr<const engine::GameObject> ReadTemplate(const engine::Services& services, std::string_view path) {
  // The asset store is needed to find the file and the component registry to build its objects.
  if (!services.assets || !services.components) return nullptr;
  // For "Panel/TipsPanel" the names tried are "Panel/TipsPanel" and then "ui/Panel/TipsPanel". A
  // name that is found but does not load also moves on to the next.
  for (const std::string& name : {std::string(path), "ui/" + std::string(path)}) {
    if (!services.assets->Find(name, {".json"})) continue;
    engine::SceneLoader loader(services);
    std::vector<std::string> errors;
    std::unique_ptr<engine::GameObject> t = loader.LoadTemplateResource(name, &errors);
    if (t) return std::shared_ptr<const engine::GameObject>(std::move(t));
  }
  return nullptr;
}
}  // namespace

// The sprite store is held by reference, so it must outlive this manager.
ResourcesManager::ResourcesManager(engine::Services services, engine::ui::SpriteStore& sprites)
    : services_(services), sprites_(sprites) {}

ResourcesManager::~ResourcesManager() = default;

std::shared_ptr<const engine::GameObject> ResourcesManager::LoadTemplate(std::string_view path, bool isCache) {
  // Templates and atlases share the map, so a path already cached as an atlas gives nullptr here.
  // A cached entry is returned even when isCache is false.
  if (auto it = m_AllResHash.find(path); it != m_AllResHash.end()) {
    auto* t = std::get_if<std::shared_ptr<const engine::GameObject>>(&it->second);
    return t ? *t : nullptr;
  }
  auto t = ReadTemplate(services_, path);
  if (!t) {
    spdlog::error("this res not found:{}", path);
    return nullptr;
  }
  // Only successes are stored, so a path that failed is looked up again on the next call.
  if (isCache) m_AllResHash.emplace(std::string(path), t);
  return t;
}

engine::ui::SpriteAtlasPtr ResourcesManager::LoadAtlas(std::string_view path, bool isCache) {
  if (auto it = m_AllResHash.find(path); it != m_AllResHash.end()) {
    auto* a = std::get_if<engine::ui::SpriteAtlasPtr>(&it->second);
    return a ? *a : nullptr;
  }
  engine::ui::SpriteAtlasPtr atlas = sprites_.LoadAtlas(path);
  // The same fallback as for templates: the path as given, then under "ui/".
  if (!atlas) atlas = sprites_.LoadAtlas("ui/" + std::string(path));
  if (!atlas) {
    spdlog::error("this res not found:{}", path);
    return nullptr;
  }
  if (isCache) m_AllResHash.emplace(std::string(path), atlas);
  return atlas;
}

engine::GameObject* ResourcesManager::LoadAsset(engine::Scene& scene, std::string_view path, bool isCache) {
  auto t = LoadTemplate(path, isCache);
  if (!t) {
    spdlog::error("this res clone fail:{}", path);
    return nullptr;
  }
  // The local pointer keeps an uncached template alive until the copy is made.
  return &scene.Instantiate(*t);
}

engine::ui::SpritePtr ResourcesManager::LoadSprite(std::string_view path, std::string_view spriteName, bool isCache) {
  engine::ui::SpriteAtlasPtr atlas = LoadAtlas(path, isCache);
  if (!atlas) {
    spdlog::error("SpriteAtlas not found:{}", path);
    return nullptr;
  }
  return atlas->Get(spriteName);
}

// Gives nullptr both when there is no game context and when the context has no resources set.
ResourcesManager* ResourcesOf(const engine::Services& services) {
  const game::GameContext* game = game::ContextOf(services);
  return game ? game->resources : nullptr;
}

}  // namespace menu
