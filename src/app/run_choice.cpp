/*
 * Turns a scene, vehicle or map number that the content cannot satisfy into one line of text.
 * CheckRunChoice looks at the scene first, then the vehicle, then the map, and returns the first
 * problem it meets. Vehicle and map numbers are compared with the row counts of their tables,
 * scene numbers with the scene's JSON file, and a map has to pass both tests.
 */
#include "app/run_choice.h"

#include "app/scene_table.h"
#include "engine/assets/asset_store.h"
#include "tables/table_registry.h"
#include "tables/vehicle_tables.h"

namespace app {
namespace {

// Rows of a table read straight from the content (the game's registry may not be set up yet);
// -1 when the table cannot be read.
template <class M>
int RowCount(const engine::AssetStore& content) {
  auto bytes = content.ReadBytes(tables::TableRegistry::ResourceName(M::kModelName), {".bytes"});
  if (!bytes) return -1;
  M model;
  // Error() is read after ReadBuffer, so a table that was found but does not parse also gives -1
  // and is not mistaken for an empty one.
  model.WriteBuffer(std::move(*bytes));
  model.ReadBuffer();
  return model.Error().empty() ? static_cast<int>(model.Table.size()) : -1;
}

// A count of 3 with "vehicle" gives "there are 3 vehicles (index 0 to 2)".
std::string Range(int count, const char* what) {
  return count == 1
             ? "there is 1 " + std::string(what) + " (index 0)"
             : "there are " + std::to_string(count) + " " + what + "s (index 0 to " + std::to_string(count - 1) + ")";
}

std::string SceneFileProblem(int build_index, const engine::AssetStore& content, const std::string& option) {
  if (build_index == kMenuScene) return {};  // the menu keeps its fallback until its scene exists
  const std::string resource = SceneResource(build_index);
  if (resource.empty()) return option + ": no scene has build index " + std::to_string(build_index);
  if (!content.Find(resource, {".json"}))
    return option + ": the scene file " + resource + ".json of build index " + std::to_string(build_index) +
           " is not in the content";
  return {};
}

}  // namespace

std::string CheckRunChoice(const Options& o, const engine::AssetStore& content) {
  if (o.scene) {
    if (auto problem = SceneFileProblem(*o.scene, content, "--scene " + std::to_string(*o.scene)); !problem.empty())
      return problem;
  }
  if (o.car) {
    const int cars = RowCount<tables::tmpl_carDBModel>(content);
    // A count of -1 skips the comparison: an unreadable table says nothing about whether the
    // number is right.
    if (cars >= 0 && *o.car >= cars) return "--car " + std::to_string(*o.car) + ": " + Range(cars, "vehicle");
  }
  if (o.map) {
    const int maps = RowCount<tables::tmpl_mapDBModel>(content);
    if (maps >= 0 && *o.map >= maps) return "--map " + std::to_string(*o.map) + ": " + Range(maps, "map");
    // Maps count from 0 and their scenes from 1, so --map 4 looks for the file of build index 5.
    if (auto problem = SceneFileProblem(*o.map + 1, content, "--map " + std::to_string(*o.map)); !problem.empty())
      return problem;
  }
  return {};
}

}  // namespace app
