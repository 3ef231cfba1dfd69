#include "analytics/data_dot_controller.h"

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

void DataDotController::SendGameEvent(int id, std::initializer_list<std::pair<const char*, long long>> params) {
  EventParams table;
  for (const auto& [key, value] : params) table[key] = std::to_string(value);
  Send(EventIdToName(id), table);
}
