#pragma once
// The cached loader of UI templates and sprites the menu code uses. One per game context
// (GameContext::resources): the cache survives scene changes. Paths are resource names ("Panel/TipsPanel",
// "Atlas/Common").
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/services.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace menu {

class ResourcesManager {
 public:
  // `services` needs the component registry and the asset store; `sprites` loads pictures.
  ResourcesManager(engine::Services services, engine::ui::SpriteStore& sprites);
  ~ResourcesManager();
  ResourcesManager(const ResourcesManager&) = delete;
  ResourcesManager& operator=(const ResourcesManager&) = delete;

  // A UI template (detached object tree); cached under `path` when `isCache`.
  std::shared_ptr<const engine::GameObject> LoadTemplate(std::string_view path, bool isCache);
  // A sprite atlas; cached under `path` when `isCache`.
  engine::ui::SpriteAtlasPtr LoadAtlas(std::string_view path, bool isCache);

  // A new copy of the template at `path` in `scene` (at its root, active), or nullptr.
  engine::GameObject* LoadAsset(engine::Scene& scene, std::string_view path, bool isCache);
  // The sprite `spriteName` of the atlas at `path`, or nullptr.
  engine::ui::SpritePtr LoadSprite(std::string_view path, std::string_view spriteName, bool isCache);

  std::size_t CacheSize() const { return m_AllResHash.size(); }

 private:
  using Resource = std::variant<std::shared_ptr<const engine::GameObject>, engine::ui::SpriteAtlasPtr>;

  engine::Services services_;
  engine::ui::SpriteStore& sprites_;
  std::map<std::string, Resource, std::less<>> m_AllResHash;
};

// The panel resources of the game context that `services` carry, or nullptr.
ResourcesManager* ResourcesOf(const engine::Services& services);

}  // namespace menu
