/*
 * Reads the scene documents as plain JSON, without loading them as scenes, and reports each gap to
 * the content check as one message. CheckPlayScenes lists a scene for each map row plus the
 * tutorial, then takes each one through reading, parsing and finding its vehicle list. A scene
 * that fails one of these stages gets a single message and is skipped, so CheckVehicleTemplates
 * and CheckSceneArt can rely on a parsed document with a vehicle array.
 */
#include "run/play_scene_check.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "tables/db_tool.h"
#include "tables/scene_table.h"

namespace run {

namespace {

// The fields of the first component of `type` in a scene document (with a `name`, only on
// objects of that name), or nullptr.
const nlohmann::json* FindComponent(const nlohmann::json& node, std::string_view type, std::string_view name = {}) {
  // The components of a node are tried before anything nested in it, so on one branch the
  // outermost match wins. An empty name accepts every node.
  if (node.is_object() && node.contains("components") && node["components"].is_array() &&
      (name.empty() || node.value("name", "") == name)) {
    for (const auto& c : node["components"])
      if (c.is_object() && c.value("type", "") == type) return &c;
  }
  if (node.is_object() || node.is_array()) {
    // Iterating a JSON object visits its member values, so children are found under whatever key
    // holds them. Strings and numbers end the recursion.
    for (const auto& child : node)
      if (const auto* found = FindComponent(child, type, name)) return found;
  }
  return nullptr;
}

// The "cars" list of the first GamePlay component in a scene document, or nullptr.
const nlohmann::json* FindVehicleList(const nlohmann::json& doc) {
  const nlohmann::json* play = FindComponent(doc, "GamePlay");
  if (!play) return nullptr;
  auto cars = play->find("cars");
  // The result points into the document, so it is valid only while that document lives unchanged.
  return cars != play->end() && cars->is_array() ? &*cars : nullptr;
}

bool HasPicture(const tables::ContentCheck& check, const std::string& name) {
  return !name.empty() && check.content().Find(name, {".svg", ".png"}).has_value();
}

// The pictures a course is drawn with: its sky and two parallax layers, the ground fill and
// the surface strip. Without one the screen shows a hole or a bare colour.
void CheckSceneArt(tables::ContentCheck& check, const std::string& scene, const nlohmann::json& doc) {
  for (const char* layer : {"sky", "background_far", "background_near"}) {
    const nlohmann::json* found = FindComponent(doc, "BackgroundScroll", layer);
    if (!found) {
      // A missing layer does not end the check: the remaining layers and the course are still
      // examined, so one pass lists all the gaps.
      check.Problem(scene + ": no background layer " + layer);
      continue;
    }
    const std::string texture = found->value("texture", "");
    if (!HasPicture(check, texture))
      check.Problem(scene + ": background layer " + layer + " picture '" + texture + "' does not exist");
  }
  const nlohmann::json* course = FindComponent(doc, "TerrainCurve");
  if (!course) {
    check.Problem(scene + ": no course description (TerrainCurve)");
    return;
  }
  for (const char* material : {"groundMaterial", "capMaterial"}) {
    const auto m = course->find(material);
    // A material that is absent or not an object yields an empty texture name, which HasPicture
    // refuses, so these cases share the message below.
    const std::string texture = m != course->end() && m->is_object() ? m->value("texture", "") : "";
    if (!HasPicture(check, texture))
      check.Problem(scene + ": course " + material + " picture '" + texture + "' does not exist");
  }
}

void CheckVehicleTemplates(tables::ContentCheck& check, const std::string& scene, const nlohmann::json& list) {
  for (const auto& car : check.Load<tables::tmpl_carDBModel>().Table) {
    // Row ids count from 1 and the list from 0, so id 1 reads entry 0. An id of 0 gives -1, which
    // wraps to a huge index and is caught by the size test.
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
    // An empty name means the scene table has no scene for this map id. It is caught before
    // reading, so the message can name the row instead of a blank path.
    if (s.resource.empty()) {
      check.Problem(s.owner + ": past the last map scene of the scene table");
      continue;
    }
    auto text = check.content().ReadText(s.resource, {".json"});
    if (!text) {
      check.Problem(s.owner + ": no play scene " + s.resource);
      continue;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw, so a broken
    // document is reported like one without a vehicle list.
    const auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    const nlohmann::json* list = doc.is_discarded() ? nullptr : FindVehicleList(doc);
    if (list == nullptr) {
      check.Problem(s.resource + ": no run controller with a vehicle list");
      continue;
    }
    CheckVehicleTemplates(check, s.resource, *list);
    CheckSceneArt(check, s.resource, doc);
  }
}

}  // namespace run
