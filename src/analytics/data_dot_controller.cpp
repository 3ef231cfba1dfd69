#include "analytics/data_dot_controller.h"

#include "profile/player_data.h"

namespace analytics {

void DataDotController::Send(const std::string& name, const EventParams& params) {
  if (!sink_) return;
  sink_->SendEvent(name, params.empty() ? nullptr : &params);
}

void DataDotController::LogEvent(const std::string& s) { Send(s, {{"game_event", "1"}}); }

void DataDotController::ReachMilepost(int id) { Send("main_reach_milepost", {{"milepost", std::to_string(id)}}); }

void DataDotController::GetMilepost(int id) { Send("main_get_milepost", {{"milepost", std::to_string(id)}}); }

void DataDotController::UpgradeModule(int type, int carID, int level) {
  Send("up_" + std::to_string(type), {{"carid", std::to_string(carID)}, {"upgrade_level", std::to_string(level)}});
}

void DataDotController::ClickCar(int carID) {
  Send("main_car_click", {{"carid", std::to_string(carID)}, {"game_event", "1"}});
}

void DataDotController::UnlockCar(int carID) {
  Send("main_car_unclock", {{"carid", std::to_string(carID)}, {"game_event", "1"}});
  Send("Unclock_car_" + std::to_string(carID), {});
}

void DataDotController::SendGameEvent(int id, std::initializer_list<std::pair<const char*, long long>> params) {
  EventParams table;
  for (const auto& [key, value] : params) table[key] = std::to_string(value);
  Send(EventIdToName(id), table);
}

void DataDotController::NewCar(profile::DataDot& dot) {
  dot.new_car += 1;
  if (dot.new_car > 0) dot.car1 = true;
  if (dot.new_car > 1) dot.car2 = true;
  if (dot.new_car > 2) dot.car3 = true;
}

void DataDotController::NewMap(profile::DataDot& dot) {
  dot.new_map += 1;
  if (dot.new_map > 0) dot.map1 = true;
  if (dot.new_map > 1) dot.map2 = true;
  if (dot.new_map > 2) dot.map3 = true;
}

}  // namespace analytics
