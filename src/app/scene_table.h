#pragma once
// The scene table: build index -> scene. 0 the menu, 1-15 the maps (map index + 1), 16 the
// tutorial course. A scene is a JSON resource; until a game scene's file exists, its index
// opens the engine test scene.
#include <string>

namespace engine {
class SceneManager;
class SceneLoader;
}  // namespace engine

namespace app {

class Host;

inline constexpr int kMenuScene = 0;
inline constexpr int kFirstMapScene = 1;
inline constexpr int kLastMapScene = 15;
inline constexpr int kTutorialScene = 16;
inline constexpr const char* kEngineTestScene = "engine-test/scene";

// The resource of a build index ("scenes/menu", "scenes/map3", "scenes/tutorial"); "" when none.
std::string SceneResource(int build_index);
void RegisterScenes(Host& host);
// A scene table entry of index `build_index` that loads the JSON file at `path` (--scene-file).
void RegisterSceneFile(Host& host, int build_index, const std::string& path);

}  // namespace app
