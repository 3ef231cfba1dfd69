#pragma once
// The --bench file: frame timings, start-up time and peak memory of a run, with the renderer's
// mode and output size, as JSON (the keys bench/run.sh reads).
#include <string>

namespace engine {
class FrameStats;
class Renderer;
}  // namespace engine

namespace app {

// False when the file cannot be written.
bool WriteBenchFile(const std::string& path, const engine::FrameStats& stats, const engine::Renderer& renderer);

}  // namespace app
