#pragma once
// The game's analytics facade: one operation per kind of report, over the one-call forms of its
// SDKManager and the pending parameters of its AnalyticsBase. Reports sent once in a profile's
// life, or only for its first runs, are gated by the profile's DataDot.
#include <initializer_list>
#include <string>
#include <utility>

#include "analytics/analytics_base.h"
#include "analytics/event_sink.h"
#include "analytics/sdk_manager.h"

namespace profile {
struct DataDot;
}  // namespace profile

namespace analytics {

class DataDotController {
 public:
  explicit DataDotController(EventSink* sink = nullptr) : base_(sink) {}
  DataDotController(const DataDotController&) = delete;
  DataDotController& operator=(const DataDotController&) = delete;
  void SetSink(EventSink* sink) { base_.SetSink(sink); }
  EventSink* Sink() const { return base_.Sink(); }
  AnalyticsBase& Base() { return base_; }
  SDKManager& Sdk() { return sdk_; }

  // Event `s` with "game_event" = "1".
  void LogEvent(const std::string& s);
  // Event `s` with "time" = `seconds`.
  void LogTime(const std::string& s, long long seconds);
  // A run started / reached its end: raises the profile's run or game-over count and sends the
  // next step of its ladder ("game_begin_N" / "game_end_N", N = 1..10, each once per profile).
  void StartNewGame(profile::DataDot& dot);
  void GameOver(profile::DataDot& dot);
  // A run was left before it ended: "run_game" with "mapid".
  void QuitMidway(int mapID);
  // The run's distance bucket "fail_{N}m" (N: 100, 200, ... 1500, or 10000 past 1500 m) with
  // "carid", "mapid" and "time" = whole seconds since the run started.
  void Distance(int value, int carID, int mapID, long long seconds);
  static int DistanceBucket(int value);
  // "main_reach_milepost" / "main_get_milepost" with "milepost" = the 0-based achievement index.
  void ReachMilepost(int id);
  void GetMilepost(int id);
  // "up_{part id}" with "carid" (0-based car) and "upgrade_level" (new bought level counted from 1).
  void UpgradeModule(int type, int carID, int level);
  // "main_car_click" with "carid" (0-based car) when a garage card's button is pressed.
  void ClickCar(int carID);
  // "main_car_unclock" with "carid", then "Unclock_car_{carID}" without parameters.
  void UnlockCar(int carID);
  // A car / map was obtained (bought or won): raise the profile's counter and its flags; no event.
  void NewCar(profile::DataDot& dot);
  void NewMap(profile::DataDot& dot);
  // A numbered game event "Event{id}" with integer parameters, e.g. Event1 with "Day".
  void SendGameEvent(int id, std::initializer_list<std::pair<const char*, long long>> params);

  static std::string EventIdToName(int id) { return AnalyticsBase::EventIdToName(id); }

 private:
  void Send(const std::string& name, const EventParams& params);
  AnalyticsBase base_;
  SDKManager sdk_{base_};
};

}  // namespace analytics
