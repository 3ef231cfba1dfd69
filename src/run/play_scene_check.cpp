#include "run/play_scene_check.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tables/db_tool.h"
#include "tables/scene_table.h"

namespace run {

namespace {

// The "cars" list of the first GamePlay component in a scene document, or nullptr.
const nlohmann::json* FindVehicleList(const nlohmann::json& node) {
  if (node.is_object()) {
    auto type = node.find("type");
    if (type != node.end() && *type == "GamePlay") {
      auto cars = node.find("cars");
      return cars != node.end() && cars->is_array() ? &*cars : nullptr;
    }
  }
  if (node.is_object() || node.is_array()) {
    for (const auto& child : node)
      if (const auto* found = FindVehicleList(child)) return found;
  }
  return nullptr;
}

void CheckVehicleTemplates(tables::ContentCheck& check, const std::string& scene, const nlohmann::json& list) {
  for (const auto& car : check.Load<tables::tmpl_carDBModel>().Table) {
    const auto index = static_cast<std::size_t>(car.id - 1);
    if (index >= list.size() || !list[index].is_string()) {
      check.Problem(scene + ": no vehicle template for tmpl_car " + std::to_string(car.id));
    } else if (!check.HasResource(list[index].get<std::string>())) {
      check.Problem(scene + ": vehicle template " + list[index].get<std::string>() + " of tmpl_car " +
                    std::to_string(car.id) + " does not exist");
    }
  }
}

}  // namespace

void CheckPlayScenes(tables::ContentCheck& check) {
  struct PlayScene {
    std::string resource;
    std::string owner;  // the row that needs it, for the message
  };
  std::vector<PlayScene> scenes;
  for (const auto& map : check.Load<tables::tmpl_mapDBModel>().Table)
    scenes.push_back({scenes::SceneResource(scenes::MapScene(map.id)), "tmpl_map " + std::to_string(map.id)});
  scenes.push_back({scenes::SceneResource(scenes::kTutorialScene), "tutorial"});
  bool any_scene = false;
  for (const auto& s : scenes) any_scene = any_scene || check.HasResource(s.resource);
  if (!any_scene) return;
  for (const auto& s : scenes) {
    if (s.resource.empty()) {
      check.Problem(s.owner + ": past the last map scene of the scene table");
      continue;
    }
    auto text = check.content().ReadText(s.resource, {".json"});
    if (!text) {
      check.Problem(s.owner + ": no play scene " + s.resource);
      continue;
    }
    const auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    const nlohmann::json* list = doc.is_discarded() ? nullptr : FindVehicleList(doc);
    if (list == nullptr) {
      check.Problem(s.resource + ": no run controller with a vehicle list");
      continue;
    }
    CheckVehicleTemplates(check, s.resource, *list);
  }
}

}  // namespace run
