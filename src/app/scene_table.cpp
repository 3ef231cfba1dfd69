/*
 * Gives the host's scene manager one loader per build index of the scene table, and one for a JSON
 * file at a path. Files are looked up when a loader runs, not at registration, so a missing or
 * broken file shows only when its scene is opened. The loaders keep a reference to the host, which
 * must outlive them.
 */
#include "app/scene_table.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "app/host.h"

namespace app {

void RegisterScenes(Host& host) {
  for (int i = kMenuScene; i <= kTutorialScene; ++i) {
    const std::string resource = SceneResource(i);
    // `resource` is captured by value because the loop's string is gone by the time the loader
    // runs.
    host.scenes().Register(i, resource, [&host, resource, i](engine::Scene& scene) {
      engine::SceneLoader loader(host.services());
      bool ok = false;
      if (host.assets().Find(resource, {".json"})) {
        ok = loader.LoadSceneResource(resource, scene);
      } else {
        spdlog::info("{} is not made yet; showing the engine test scene", resource);
        ok = loader.LoadSceneResource(kEngineTestScene, scene);
      }
      return ok;
    });
  }
}

void RegisterSceneFile(Host& host, int build_index, const std::string& path) {
  host.scenes().Register(build_index, path, [&host, path](engine::Scene& scene) {
    auto text = engine::ReadWholeFile(path);
    if (!text) {
      spdlog::error("this res not found: {}", path);
      return false;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
      spdlog::error("scene is not valid JSON: {}", path);
      return false;
    }
    engine::SceneLoader loader(host.services());
    return loader.LoadScene(doc, scene);
  });
}

}  // namespace app
