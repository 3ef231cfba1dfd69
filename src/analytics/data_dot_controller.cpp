/*
 * Turns moments of the game into named events whose parameters are all strings. Events leave
 * through Send, which loads the parameters into the shared AnalyticsBase and fires it. The run and
 * game-over reports first ask NextLadderStep, which reads and sets flags in the caller's DataDot,
 * while NewCar and NewMap change the DataDot and send nothing. Nothing here stores the DataDot, so
 * the once-only rule lasts as long as the caller keeps it.
 */
#include "analytics/data_dot_controller.h"

#include "profile/player_data.h"

namespace analytics {

// Parameters already pending on the base go out with this event too, and one with the same key is
// replaced. The send then empties the map.
void DataDotController::Send(const std::string& name, const EventParams& params) {
  for (const auto& [key, value] : params) base_.SetParam(key, value);
  base_.SendEvent(name);
}

void DataDotController::LogEvent(const std::string& s) { Send(s, {{"game_event", "1"}}); }

void DataDotController::LogTime(const std::string& s, long long seconds) {
  Send(s, {{"time", std::to_string(seconds)}});
}

namespace {

// The lowest step 1..10 not yet sent, when the count has reached it: its flag is set and its
// number returned; 0 when nothing is due.
int NextLadderStep(bool* const (&flags)[10], int count) {
  // At most one step is taken for each call, even when the count is far ahead: with a count of 5
  // and no flag set, this call returns 1 and the next returns 2.
  for (int n = 1; n <= 10; ++n) {
    if (*flags[n - 1]) continue;
    // The first unsent step decides. With steps 1 and 2 sent, a count of 2 gives 0 and a count of
    // 3 gives 3.
    if (n > count) return 0;
    *flags[n - 1] = true;
    return n;
  }
  return 0;
}

}  // namespace

// The count goes up before the ladder is read, so a profile at 0 sends "game_begin_1" on its first
// run. Once all ten flags are set, only the count changes.
void DataDotController::StartNewGame(profile::DataDot& dot) {
  dot.playtimes += 1;
  // The position in the array is the step number less one, so the order of the fields matters.
  bool* const flags[10] = {&dot.play1, &dot.play2, &dot.play3, &dot.play4, &dot.play5,
                           &dot.play6, &dot.play7, &dot.play8, &dot.play9, &dot.play10};
  if (const int n = NextLadderStep(flags, dot.playtimes)) Send("game_begin_" + std::to_string(n), {});
}

void DataDotController::GameOver(profile::DataDot& dot) {
  dot.ui_gameover += 1;
  bool* const flags[10] = {&dot.over1, &dot.over2, &dot.over3, &dot.over4, &dot.over5,
                           &dot.over6, &dot.over7, &dot.over8, &dot.over9, &dot.over10};
  if (const int n = NextLadderStep(flags, dot.ui_gameover)) Send("game_end_" + std::to_string(n), {});
}

void DataDotController::QuitMidway(int mapID) { Send("run_game", {{"mapid", std::to_string(mapID)}}); }

// Zero and negative values fall into the 100 bucket. Above that, integer division rounds up: 101
// gives 200, 200 stays 200, and 1501 is past the last mark and gives 10000.
int DataDotController::DistanceBucket(int value) {
  if (value <= 100) return 100;
  if (value > 1500) return 10000;
  return (value + 99) / 100 * 100;  // the smallest of the marks 100, 200, ... 1500 at or above it
}

void DataDotController::Distance(int value, int carID, int mapID, long long seconds) {
  Send("fail_" + std::to_string(DistanceBucket(value)) + "m",
       {{"carid", std::to_string(carID)}, {"mapid", std::to_string(mapID)}, {"time", std::to_string(seconds)}});
}

void DataDotController::ReachMilepost(int id) { Send("main_reach_milepost", {{"milepost", std::to_string(id)}}); }

void DataDotController::GetMilepost(int id) { Send("main_get_milepost", {{"milepost", std::to_string(id)}}); }

void DataDotController::UpgradeModule(int type, int carID, int level) {
  Send("up_" + std::to_string(type), {{"carid", std::to_string(carID)}, {"upgrade_level", std::to_string(level)}});
}

void DataDotController::ClickCar(int carID) {
  Send("main_car_click", {{"carid", std::to_string(carID)}, {"game_event", "1"}});
}

void DataDotController::UnlockCar(int carID) {
  // This send clears the pending map, so "carid" doesn't leak into the second event.
  Send("main_car_unclock", {{"carid", std::to_string(carID)}, {"game_event", "1"}});
  Send("Unclock_car_" + std::to_string(carID), {});
}

void DataDotController::SendGameEvent(int id, std::initializer_list<std::pair<const char*, long long>> params) {
  EventParams table;
  // A key given twice keeps its last value.
  for (const auto& [key, value] : params) table[key] = std::to_string(value);
  Send(EventIdToName(id), table);
}

// The flags follow from the counter, not from one another, so several can be set at once: a
// counter going from 1 to 2 sets car1 again and car2. Past three, only the counter moves.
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
