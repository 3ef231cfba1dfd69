// A vehicle's tuning as the vehicle files write it: every key of the shipped vehicles is one the
// reader knows (a misspelt key would silently drive with the default), and the drive wheel
// reads from its name or its joint number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "run/vehicle_def.h"

namespace {

// Checks the shipped vehicle files against the reader of their tuning. CollectControllers walks a
// file's object tree, parent before children, and copies each MyCarController block into `out`; a
// missing component or child list counts as empty. The first test passes those blocks through the
// key check and the reader, and the second feeds the reader tiny blocks to pin its handling of the
// wheel and of absent keys.
void CollectControllers(const nlohmann::json& object, std::vector<nlohmann::json>& out) {
  for (const auto& c : object.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "MyCarController") out.push_back(c);
  for (const auto& child : object.value("children", nlohmann::json::array())) CollectControllers(child, out);
}

TEST(VehicleDef, ShippedVehiclesUseOnlyKnownTuningKeys) {
  const std::filesystem::path dir = std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content" / "vehicles";
  int vehicles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json vehicle = nlohmann::json::parse(in);
    std::vector<nlohmann::json> controllers;
    CollectControllers(vehicle, controllers);
    // The checks below read only the first block, so a second controller would go unchecked and
    // none would leave nothing to index.
    ASSERT_EQ(controllers.size(), 1u) << entry.path();
    for (const auto& [key, value] : controllers[0].items()) {
      // These three keys may appear in the block without being known to the tuning reader.
      const bool link = key == "type" || key == "centerOfMass" || key == "nitrogenEffect";
      EXPECT_TRUE(link || run::IsVehicleDefKey(key)) << entry.path().filename() << ": unknown key \"" << key << "\"";
    }
    run::VehicleDef def;
    run::ReadVehicleDef(controllers[0], def);
    EXPECT_GT(def.maxSpeed, 0) << entry.path().filename();
    EXPECT_GT(def.fuelTime, 0) << entry.path().filename();
    // The engine loop it names is one the build synthesised.
    const auto sound = std::filesystem::path(CRESTLINE_BINARY_DIR) / "content" / (def.engineSound + ".wav");
    EXPECT_TRUE(std::filesystem::exists(sound)) << entry.path().filename() << ": no " << sound;
    ++vehicles;
  }
  // The exact count keeps an empty folder from passing; adding or removing a vehicle file means
  // changing it.
  EXPECT_EQ(vehicles, 15);
}

TEST(VehicleDef, DriveWheelByNameOrJointAndAbsentKeysKeepTheirValue) {
  using fourwheel = run::VehicleDef::fourwheel;
  const struct {
    const char* block;
    fourwheel wheel;
  } cases[] = {{R"({})", fourwheel::rearwheel},
               {R"({"wheel":"frontwheel"})", fourwheel::frontwheel},
               {R"({"wheel":"rearwheel"})", fourwheel::rearwheel},
               {R"({"wheel":0})", fourwheel::frontwheel},
               {R"({"wheel":1})", fourwheel::rearwheel}};
  for (const auto& c : cases) {
    run::VehicleDef def;
    run::ReadVehicleDef(nlohmann::json::parse(c.block), def);
    EXPECT_EQ(def.wheel, c.wheel) << c.block;
  }
  run::VehicleDef def;
  // Set before reading, so a reader that reset absent keys to their defaults would be noticed.
  def.fuelTime = 55;
  run::ReadVehicleDef(nlohmann::json::parse(R"({"RotateForce":90,"airreward":[5]})"), def);
  EXPECT_EQ(def.RotateForce, 90);
  EXPECT_EQ(def.airreward, std::vector<int>{5});
  EXPECT_EQ(def.fuelTime, 55);
  EXPECT_EQ(def.maxSpeed, run::VehicleDef{}.maxSpeed);
}

}  // namespace
