#pragma once
// Checks a run's scene, vehicle and map options against the content before anything starts, so
// that a number out of range is a clear message and a non-zero exit rather than a fallback.
#include <string>

#include "app/options.h"

namespace engine {
class AssetStore;
}

namespace app {

// "" when the scene, car and map options name things the content has; else what is wrong.
std::string CheckRunChoice(const Options& options, const engine::AssetStore& content);

}  // namespace app
