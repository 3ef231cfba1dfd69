/*
 * Merges the run's frame statistics and the renderer's state into one JSON object and writes it
 * out as text, replacing what the file held.
 */
#include "app/bench_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/frame_stats.h"
#include "engine/render/renderer.h"

namespace app {

bool WriteBenchFile(const std::string& path, const engine::FrameStats& stats, const engine::Renderer& renderer) {
  nlohmann::json j = stats.Json();
  j["mode"] = renderer.Mode() == engine::RenderMode::Window      ? "window"
              : renderer.Mode() == engine::RenderMode::Offscreen ? "offscreen"
                                                                 : "none";
  j["width"] = renderer.Width();
  j["height"] = renderer.Height();
  std::ofstream out(path);
  out << j.dump(1) << "\n";
  // A path that could not be opened has already failed the stream, so this gives false.
  return static_cast<bool>(out);
}

}  // namespace app
