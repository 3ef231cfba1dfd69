// The three layers of the game's analytics: pending parameters and their send, the one-call
// forms, and the facade's operations with the ladders that gate the once-per-profile reports.
#include <gtest/gtest.h>

#include <functional>

#include "analytics/analytics_base.h"
#include "analytics/data_dot_controller.h"
#include "analytics/event_sink.h"
#include "analytics/sdk_manager.h"
#include "profile/player_data.h"

namespace {

using analytics::EventLog;
using analytics::EventParams;

TEST(AnalyticsBase, PendingParametersGoWithTheNextEventAndNeverOutliveIt) {
  EventLog log;
  analytics::AnalyticsBase base(&log);
  base.SendEvent("bare");
  base.SetParam("a", "1");
  base.SetParam("a", "2");  // replaced
  base.SetParam("b", "x");
  base.SendEvent("whatever comes next");
  base.SendEvent("after");  // the map was emptied by the send before
  base.SendEvent(5, "Num", "3");
  base.SendEvent(2);
  base.SetParam("lost", "1");
  base.SetSink(nullptr);
  base.SendEvent("nobody listens");  // still clears the pending map
  EXPECT_TRUE(base.ParamDict.empty());

  ASSERT_EQ(log.entries.size(), 5u);
  EXPECT_FALSE(log.entries[0].hasParams);  // no parameters: no table at all
  EXPECT_EQ(log.entries[1].params, (EventParams{{"a", "2"}, {"b", "x"}}));
  EXPECT_FALSE(log.entries[2].hasParams);
  EXPECT_EQ(log.entries[3].name, "Event5");
  EXPECT_EQ(log.entries[3].params, (EventParams{{"Num", "3"}}));
  EXPECT_EQ(log.entries[4].name, "Event2");
  EXPECT_FALSE(log.entries[4].hasParams);
}

TEST(SDKManager, OneCallFormsSetTheirPairsInOrderAndInitAsksThePlatform) {
  EventLog log;
  analytics::AnalyticsBase base(&log);
  analytics::SDKManager sdk(base);
  sdk.LogEvent("zero");
  sdk.LogEvent("one", "k", "1");
  sdk.LogEvent("two", "k", "1", "j", "2");
  sdk.LogEvent("three", "k", "1", "k", "2", "m", "3");  // a later pair of the same key wins
  ASSERT_EQ(log.entries.size(), 4u);
  EXPECT_FALSE(log.entries[0].hasParams);
  EXPECT_EQ(log.entries[1].params, (EventParams{{"k", "1"}}));
  EXPECT_EQ(log.entries[2].params, (EventParams{{"k", "1"}, {"j", "2"}}));
  EXPECT_EQ(log.entries[3].params, (EventParams{{"k", "2"}, {"m", "3"}}));

  int inits = 0;
  sdk.Init();  // nothing installed: nothing happens
  sdk.SetInit([&] { ++inits; });
  sdk.Init();
  EXPECT_EQ(inits, 1);
}

// Each operation of the facade and what it sends, as a table.
TEST(DataDotController, EachOperationSendsItsCatalogueEvent) {
  EventLog log;
  analytics::DataDotController dot(&log);
  struct Case {
    std::function<void()> call;
    std::vector<std::pair<std::string, EventParams>> sent;
  };
  const std::vector<Case> cases = {
      {[&] { dot.LogEvent("main_open_play"); }, {{"main_open_play", {{"game_event", "1"}}}}},
      {[&] { dot.LogTime("first_game_time", 42); }, {{"first_game_time", {{"time", "42"}}}}},
      {[&] { dot.ReachMilepost(3); }, {{"main_reach_milepost", {{"milepost", "3"}}}}},
      {[&] { dot.GetMilepost(0); }, {{"main_get_milepost", {{"milepost", "0"}}}}},
      {[&] { dot.ClickCar(4); }, {{"main_car_click", {{"carid", "4"}, {"game_event", "1"}}}}},
      {[&] { dot.UnlockCar(5); }, {{"main_car_unclock", {{"carid", "5"}, {"game_event", "1"}}}, {"Unclock_car_5", {}}}},
      {[&] { dot.UpgradeModule(7, 1, 3); }, {{"up_7", {{"carid", "1"}, {"upgrade_level", "3"}}}}},
      {[&] { dot.QuitMidway(2); }, {{"run_game", {{"mapid", "2"}}}}},
      {[&] { dot.Distance(100, 0, 1, 2147483647); },
       {{"fail_100m", {{"carid", "0"}, {"mapid", "1"}, {"time", "2147483647"}}}}},
      {[&] {
         dot.SendGameEvent(3, {{"Times", 2}, {"Day", 7}});
       },
       {{"Event3", {{"Times", "2"}, {"Day", "7"}}}}},
  };
  for (const Case& c : cases) {
    log.Clear();
    c.call();
    ASSERT_EQ(log.entries.size(), c.sent.size()) << c.sent.front().first;
    for (std::size_t i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(log.entries[i].name, c.sent[i].first);
      EXPECT_EQ(log.entries[i].params, c.sent[i].second) << c.sent[i].first;
      EXPECT_EQ(log.entries[i].hasParams, !c.sent[i].second.empty()) << c.sent[i].first;
    }
  }
}

TEST(DataDotController, DistanceBucketsAtTheirEdges) {
  const std::pair<int, int> cases[] = {{-5, 100},    {0, 100},      {100, 100},    {101, 200},
                                       {200, 200},   {201, 300},    {1400, 1400},  {1401, 1500},
                                       {1500, 1500}, {1501, 10000}, {99999, 10000}};
  for (auto [value, bucket] : cases) EXPECT_EQ(analytics::DataDotController::DistanceBucket(value), bucket) << value;
}

// The run and game-over ladders: the lowest unsent step, once it is due, at most one per change.
TEST(DataDotController, LaddersSendAtMostOneStepPerChangeAndStopAtTen) {
  struct Ladder {
    const char* prefix;
    void (analytics::DataDotController::*raise)(profile::DataDot&);
    int profile::DataDot::*count;
    bool profile::DataDot::*first;
    bool profile::DataDot::*third;
  };
  const Ladder ladders[] = {
      {"game_begin_", &analytics::DataDotController::StartNewGame, &profile::DataDot::playtimes,
       &profile::DataDot::play1, &profile::DataDot::play3},
      {"game_end_", &analytics::DataDotController::GameOver, &profile::DataDot::ui_gameover, &profile::DataDot::over1,
       &profile::DataDot::over3},
  };
  for (const Ladder& l : ladders) {
    EventLog log;
    analytics::DataDotController dot(&log);
    profile::DataDot d;
    for (int i = 0; i < 11; ++i) (dot.*l.raise)(d);
    EXPECT_EQ(d.*l.count, 11);
    ASSERT_EQ(log.entries.size(), 10u) << l.prefix;  // the eleventh sends none
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(log.entries[n - 1].name, l.prefix + std::to_string(n));
    EXPECT_FALSE(log.entries.front().hasParams);

    // A profile that counted runs before the ladder existed: step 1 is due, then one step per run,
    // never two at once, however far behind the count is.
    log.Clear();
    profile::DataDot late;
    late.*l.count = 6;
    late.*l.third = true;  // an odd, hand-edited profile: step 3 already sent
    (dot.*l.raise)(late);
    (dot.*l.raise)(late);
    (dot.*l.raise)(late);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{std::string(l.prefix) + "1", std::string(l.prefix) + "2",
                                                     std::string(l.prefix) + "4"}));
    EXPECT_TRUE(late.*l.first);
  }
}

TEST(DataDotController, NewCarAndMapRaiseTheirCountersAndFlagsWithoutAnEvent) {
  EventLog log;
  analytics::DataDotController dot(&log);
  profile::DataDot d;
  dot.NewCar(d);
  EXPECT_TRUE(d.car1);
  EXPECT_FALSE(d.car2);
  dot.NewCar(d);
  dot.NewCar(d);
  dot.NewCar(d);
  EXPECT_EQ(d.new_car, 4);
  EXPECT_TRUE(d.car3);
  dot.NewMap(d);
  EXPECT_TRUE(d.map1);
  EXPECT_FALSE(d.map2);
  EXPECT_TRUE(log.entries.empty());
}

}  // namespace
