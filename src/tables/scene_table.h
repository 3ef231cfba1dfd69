#pragma once
// The scene table: build index -> scene resource. 0 the menu, the map with id k (map index
// k - 1) at build index k, 16 the tutorial course. The app registers these scenes, the runs
// open them and the content check looks for them, all through this one table.
#include <string>

namespace scenes {

inline constexpr int kMenuScene = 0;
inline constexpr int kFirstMapScene = 1;
inline constexpr int kLastMapScene = 15;
inline constexpr int kTutorialScene = 16;

// The build index of the map with table id `map_id` (its map index + 1).
constexpr int MapScene(int map_id) { return kFirstMapScene + map_id - 1; }

// The resource of a build index ("scenes/menu", "scenes/map3", "scenes/tutorial"); "" when none.
std::string SceneResource(int build_index);

}  // namespace scenes
