/*
 * Verifies that the vehicle and map tables and the picture atlases agree. Four atlases are first
 * read into name-to-file maps, then each table row is looked up in them by its id. Findings go to
 * the check's problem list and nothing stops the pass, so one run reports them all. An unreadable
 * atlas yields an empty map, which adds a problem for each row needing a sprite from it.
 */
#include "menu/garage_art_check.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "tables/db_tool.h"

namespace menu {
namespace {

// The sprites of an atlas document ({"folder": ..., "sprites": {name: file | {"file": file}}}),
// by name, each with its folder in front; empty (with a problem) when the atlas is unreadable.
std::map<std::string, std::string> AtlasFiles(tables::ContentCheck& check, const std::string& atlas) {
  std::map<std::string, std::string> files;
  const auto text = check.content().ReadText(atlas, {".json"});
  // Parsing runs with exceptions off: malformed text gives a discarded value, which is no object
  // and so ends in the same branch as a missing file.
  const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    check.Problem(atlas + ": no atlas (a JSON object with \"sprites\")");
    return files;
  }
  const std::string folder = doc.value("folder", std::string());
  for (const auto& [name, ref] : doc["sprites"].items()) {
    // An entry that is neither a string nor an object with a file becomes an empty name. It stays
    // in the map, and CheckSprite reports it like a missing sprite.
    std::string file = ref.is_string() ? ref.get<std::string>() : ref.is_object() ? ref.value("file", "") : "";
    // Folder "a" and file "b" give "a/b". An empty file stays empty, as the folder alone would
    // hide that no picture is named.
    if (!file.empty() && !folder.empty()) file = folder + "/" + file;
    files.emplace(name, file);
  }
  return files;
}

void CheckSprite(tables::ContentCheck& check, const std::string& atlas, const std::map<std::string, std::string>& files,
                 const std::string& sprite, const std::string& owner) {
  const auto it = files.find(sprite);
  if (it == files.end() || it->second.empty()) {
    check.Problem(atlas + ": no sprite '" + sprite + "' for " + owner);
  } else if (!check.content().Find(it->second, {".svg", ".png"})) {
    check.Problem(atlas + ": sprite '" + sprite + "' of " + owner + " names '" + it->second +
                  "', which does not exist");
  }
}

}  // namespace

void CheckGarageArt(tables::ContentCheck& check) {
  const auto cars = AtlasFiles(check, "ui/Atlas/Car");
  const auto maps = AtlasFiles(check, "ui/Atlas/Map");
  const auto minis = AtlasFiles(check, "ui/Atlas/MapMini");
  const auto common = AtlasFiles(check, "ui/Atlas/Common");
  for (const auto& car : check.Load<tables::tmpl_carDBModel>().Table) {
    // Row id 3 needs sprite "3" in the Car atlas and "car3" in the Common one.
    const std::string id = std::to_string(car.id), owner = "tmpl_car " + id;
    CheckSprite(check, "ui/Atlas/Car", cars, id, owner);
    CheckSprite(check, "ui/Atlas/Common", common, "car" + id, owner);
  }
  for (const auto& map : check.Load<tables::tmpl_mapDBModel>().Table) {
    const std::string id = std::to_string(map.id), owner = "tmpl_map " + id;
    CheckSprite(check, "ui/Atlas/Map", maps, id, owner);
    CheckSprite(check, "ui/Atlas/MapMini", minis, id, owner);
    CheckSprite(check, "ui/Atlas/Common", common, "map" + id, owner);
  }
}

}  // namespace menu
