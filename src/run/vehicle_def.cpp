/*
 * Fills a vehicle's tuning from JSON and answers which keys that filling understands. Both
 * functions walk one table that pairs a number key with its struct member, so a number field added
 * there is read and recognised together; the wheel, the air rewards and the engine sound are
 * handled by hand in both functions and have to be kept in step.
 */
#include "run/vehicle_def.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace run {

namespace {

struct FloatField {
  const char* key;
  float VehicleDef::*field;
};

// The number fields and their keys in the vehicle files.
constexpr FloatField kFloatFields[] = {
    {"transmissionRatio", &VehicleDef::transmissionRatio},
    {"motorSpeed", &VehicleDef::motorSpeed},
    {"maxSpeed", &VehicleDef::maxSpeed},
    {"maxMotorTorque", &VehicleDef::maxMotorTorque},
    {"brakeTime", &VehicleDef::brakeTime},
    {"motorTime", &VehicleDef::motorTime},
    {"clearance", &VehicleDef::clearance},
    {"RotateForce", &VehicleDef::RotateForce},
    {"cameraDistance", &VehicleDef::cameraDistance},
    {"fuelTime", &VehicleDef::fuelTime},
    {"dt", &VehicleDef::dt},
    {"Multiplier", &VehicleDef::Multiplier},
    {"minP", &VehicleDef::minP},
    {"maxP", &VehicleDef::maxP},
    {"boostForce", &VehicleDef::boostForce},
};

}  // namespace

void ReadVehicleDef(const nlohmann::json& f, VehicleDef& def) {
  if (f.contains("wheel")) {
    const auto& w = f["wheel"];
    using fourwheel = VehicleDef::fourwheel;
    // The string "frontwheel" or the integer 0 picks the front wheel, other strings and integers
    // the rear one; a value of another type leaves the wheel as it was.
    if (w.is_string())
      def.wheel = w.get<std::string>() == "frontwheel" ? fourwheel::frontwheel : fourwheel::rearwheel;
    else if (w.is_number())
      def.wheel = w.get<int>() == 0 ? fourwheel::frontwheel : fourwheel::rearwheel;
  }
  // The member's present value is the fallback for an absent key. A string under one of these keys
  // makes value() throw, whereas the two fields below skip a wrong type.
  for (const FloatField& n : kFloatFields) def.*n.field = f.value(n.key, def.*n.field);
  if (f.contains("airreward") && f["airreward"].is_array()) def.airreward = f["airreward"].get<std::vector<int>>();
  if (f.contains("engineSound") && f["engineSound"].is_string()) def.engineSound = f["engineSound"].get<std::string>();
}

bool IsVehicleDefKey(std::string_view key) {
  return key == "wheel" || key == "airreward" || key == "engineSound" ||
         std::any_of(std::begin(kFloatFields), std::end(kFloatFields),
                     [&](const FloatField& n) { return key == n.key; });
}

}  // namespace run
