#pragma once
// Registers the scene table (tables/scene_table.h) with the host's scene manager. A scene is a
// JSON resource; until a game scene's file exists, its index opens the engine test scene.
#include <string>

#include "tables/scene_table.h"

namespace engine {
class SceneManager;
class SceneLoader;
}  // namespace engine

namespace app {

class Host;

using scenes::kFirstMapScene;
using scenes::kLastMapScene;
using scenes::kMenuScene;
using scenes::kTutorialScene;
using scenes::SceneResource;
inline constexpr const char* kEngineTestScene = "engine-test/scene";

void RegisterScenes(Host& host);
// A scene table entry of index `build_index` that loads the JSON file at `path` (--scene-file).
void RegisterSceneFile(Host& host, int build_index, const std::string& path);

}  // namespace app
