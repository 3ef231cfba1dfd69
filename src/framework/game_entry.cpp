/*
 * Fills the shared registry from the first scene and empties part of it again when the entry
 * object is destroyed. Awake claims the Entry slot and then looks up configuration, platform
 * bridge and camera, each independently, so one run logs all that is missing. Start and OnDestroy
 * act only for the object that holds the slot, which lets a duplicate come and go without effect
 * on the registry.
 */
#include "framework/game_entry.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "framework/game_entry_base.h"
#include "framework/platform_component_base.h"
#include "framework/qb_config_component.h"

namespace QB {

bool GameEntry::IsTheEntry() const { return registry_ && registry_->Entry == this; }

void GameEntry::Fail(std::string message) {
  spdlog::error("start-up: {}", message);
  // Only the first failure is kept for the host; later ones are just logged.
  if (startup_error_.empty()) startup_error_ = std::move(message);
}

void GameEntry::Awake() {
  if (!registry_) {
    Fail("the entry object has no registry to fill");
    return;
  }
  if (registry_->Entry) {
    spdlog::info("a second GameEntry (in scene {}) destroys itself", GetScene() ? GetScene()->Name() : "?");
    Destroy(gameObject());
    return;
  }
  // Claimed before the lookups, so even an entry whose start-up fails is the owner, and OnDestroy
  // still cleans up after it.
  registry_->Entry = this;

  engine::GameObject* configObject = gameObject().FindChild(kConfigObject);
  QBConfigComponent* config = configObject ? configObject->GetComponent<QBConfigComponent>() : nullptr;
  if (!config) {
    Fail("the first scene has no object \"QBConfig\" with a QBConfigComponent under " + gameObject().Path());
  } else if (!config->LoadError().empty()) {
    // A configuration with a load error is not attached and its slot is not filled.
    Fail(config->LoadError());
  } else {
    config->Attach(*registry_);
    registry_->QBConfig = config;
  }

  engine::GameObject* platformObject = gameObject().FindChild(kPlatformObject);
  // The bridge is found by its interface, since the concrete component type is not known here; the
  // first component that implements it wins.
  PlatformComponentBase* platform = nullptr;
  if (platformObject)
    for (std::size_t i = 0; i < platformObject->ComponentCount() && !platform; ++i)
      platform = dynamic_cast<PlatformComponentBase*>(platformObject->ComponentAt(i));
  if (!platform)
    Fail("the first scene has no object \"Platform\" with the platform bridge component under " + gameObject().Path());
  else
    registry_->Platform = platform;

  // The camera is searched in the whole scene, unlike the two children above, and the one found
  // serves both camera slots.
  engine::GameObject* cameraObject = GetScene() ? GetScene()->Find(kMainCameraObject) : nullptr;
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) {
    Fail("the first scene has no object \"Main Camera\" with a camera");
  } else {
    registry_->UICamera = camera;
    registry_->MainCamera = camera;
  }
}

void GameEntry::Start() {
  // The entry and its children live for the whole process.
  if (IsTheEntry() && registry_->Scene) registry_->Scene->DontDestroyOnLoad(gameObject());
}

void GameEntry::OnDestroy() {
  // A duplicate destroyed by Awake stops here; otherwise it would clear the slots of the living
  // entry.
  if (!IsTheEntry()) return;
  registry_->Entry = nullptr;
  registry_->QBConfig = nullptr;
  registry_->Platform = nullptr;
  // Runs last, so the host's hook sees the slots already empty. With None the UI caches are not
  // cleared.
  registry_->Shutdown(ShutdownType::None);
}

}  // namespace QB
