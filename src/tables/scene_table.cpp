/*
 * Turns a build index into a resource path: 15 gives "scenes/map15", while -1 and 17 give an empty
 * string.
 */
#include "tables/scene_table.h"

namespace scenes {

std::string SceneResource(int build_index) {
  if (build_index == kMenuScene) return "scenes/menu";
  if (build_index >= kFirstMapScene && build_index <= kLastMapScene) return "scenes/map" + std::to_string(build_index);
  if (build_index == kTutorialScene) return "scenes/tutorial";
  return {};
}

}  // namespace scenes
