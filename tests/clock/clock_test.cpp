/*
 * Runs the named countdown timers, the stamped moments and the calendar arithmetic on fixed inputs
 * with known answers. The timer tests start timers, step them by a given number of seconds, then
 * look them up by name to read the phase and the seconds left. The stamp test moves a game clock
 * by changing one captured variable. The calendar tests tie ticks, milliseconds and whole days to
 * one sample moment, then push the conversions to the ends of their range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "clock/clock.h"
#include "clock/tiktok_controller.h"
#include "clock/time_stamp_manager.h"

TEST(Tiktok, OfflineStepCountsEveryRunningTimerDown) {
  const timing::Clock clock;
  timing::TiktokController t;
  ASSERT_NE(t.AddTiktok(clock, "short", 30, timing::TiktokType::A), nullptr);
  ASSERT_NE(t.AddTiktok(clock, "long", 130, timing::TiktokType::B), nullptr);
  EXPECT_EQ(t.AddTiktok(clock, "long", 5, timing::TiktokType::B), nullptr);  // a taken name
  // "short" has 30 s for a step of 100, so it stops at 0 instead of going to -70. "long" keeps 130
  // - 100 = 30 and goes on.
  t.OfflineTiming(100);
  EXPECT_EQ(t.GetTiktok("short")->seconds, 0.0f);
  EXPECT_EQ(t.GetTiktok("short")->phase, timing::TiktokPhase::Over);
  EXPECT_FLOAT_EQ(t.GetTiktok("long")->seconds, 30.0f);
  EXPECT_EQ(t.GetTiktok("long")->phase, timing::TiktokPhase::Timing);
  // A step of exactly the 30 s left is enough to finish the timer.
  t.Tiktok(30);
  EXPECT_EQ(t.GetTiktok("long")->phase, timing::TiktokPhase::Over);
}

TEST(Tiktok, OnlyFinishedTimersAreRemoved) {
  const timing::Clock clock;
  timing::TiktokController t;
  t.AddTiktok(clock, "a", 10, timing::TiktokType::C);
  t.AddTiktok(clock, "b", 1, timing::TiktokType::C);
  t.AddTiktok(clock, "c", 1, timing::TiktokType::D);
  // Two seconds leave "a" with 8 and finish both "b" and "c".
  t.Tiktok(2);
  t.RemoveTiktok("a");
  t.RemoveTiktok("b");
  t.RemoveTiktok("missing");
  EXPECT_NE(t.GetTiktok("a"), nullptr);
  EXPECT_EQ(t.GetTiktok("b"), nullptr);
  // "c" is still stored, but its type D keeps it out of this list.
  const auto c_items = t.GetItemWithType(timing::TiktokType::C);
  ASSERT_EQ(c_items.size(), 1u);
  EXPECT_EQ(c_items[0]->name, "a");
}

TEST(Tiktok, GetTimeString) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // Units that are zero are left out: 90061 = 86400 + 3600 + 60 + 1 shows all four, three days and
  // 59 s only two.
  const Case cases[] = {{0, "完成"},
                        {59, "59秒"},
                        {60, "1分钟"},
                        {3600, "1小时"},
                        {86400, "1天"},
                        {90061, "1天1小时1分钟1秒"},
                        {86400 * 3 + 59, "3天59秒"}};
  for (const auto& c : cases) EXPECT_EQ(timing::TiktokController::GetTimeString(c.seconds), c.text) << c.seconds;

  timing::TiktokItem running;
  running.name = "gift";
  running.seconds = 1.2f;
  EXPECT_EQ(timing::TiktokController::GetTimeString(running), "2秒");  // rounded up
  running.phase = timing::TiktokPhase::Over;
  EXPECT_EQ(timing::TiktokController::GetTimeString(running), "gift:完成");
}

TEST(TimeStamps, IntervalsOnTheGameClock) {
  double now = 10.0;
  timing::TimeStampManager stamps;
  // The lambda refers to now, so each later assignment moves the clock.
  stamps.SetGameClock([&now] { return now; });
  int s = 0;
  // A missing stamp also sets the result to INT_MAX, so it reads as a very long wait.
  EXPECT_FALSE(stamps.TryGetIntervalTime("never", s));
  EXPECT_EQ(s, INT_MAX);

  stamps.AddTimeStamp("GameStart");
  now = 50.0;
  stamps.AddTimeStamp("GameStart");  // the later moment wins
  // 62.9 - 50 = 12.9, cut to 12; counted from the first stamp it would be 52.
  now = 62.9;
  EXPECT_TRUE(stamps.TryGetIntervalTime("GameStart", s));
  EXPECT_EQ(s, 12);
  EXPECT_TRUE(stamps.TryGetIntervalTime("GameStart", s, /*auto_remove=*/true));
  EXPECT_FALSE(stamps.RemoveStamp("GameStart"));
}

TEST(Clock, LocalUnitsOfTheSaveFile) {
  const timing::LocalDateTime t = timing::Clock::FromCivil(2024, 3, 1, 6, 30, 15);
  // A tick is 100 ns counted from year 1, while days and milliseconds count from 1970.
  EXPECT_EQ(timing::Clock::ToTicks(timing::Clock::FromCivil(1970, 1, 1)), 621355968000000000LL);
  EXPECT_EQ(timing::Clock::ToTicks(timing::Clock::FromCivil(1, 1, 1)), 0);
  EXPECT_EQ(timing::Clock::DaysOf(t), 19783);
  EXPECT_EQ(timing::Clock::ToMillis(t), 19783LL * 86400000 + (6 * 3600 + 30 * 60 + 15) * 1000LL);
  EXPECT_EQ(timing::Clock::FromTicks(timing::Clock::ToTicks(t)), t);
  EXPECT_EQ(timing::Clock::Format(t), "2024-03-01 06:30:15");
  // Days round downward: one hour before 1970 is day -1, where plain division would give 0.
  EXPECT_EQ(timing::Clock::DaysOf(timing::Clock::FromCivil(1969, 12, 31, 23)), -1);

  timing::Clock clock;
  clock.SetNow(t);
  clock.Advance(3600LL * 1000000);
  EXPECT_EQ(clock.Now(), timing::Clock::FromCivil(2024, 3, 1, 7, 30, 15));
  EXPECT_EQ(clock.TodayDays(), 19783);
  clock.UseSystemClock();
  EXPECT_FALSE(clock.IsFrozen());
  EXPECT_GT(clock.TodayDays(), 19783);
}

TEST(Clock, HandEditedTicksAndGapsAtTheEndsOfTheRangeNeitherWrapNorOverflow) {
  EXPECT_EQ(timing::Clock::FromTicks(LLONG_MIN), timing::Clock::FromCivil(1, 1, 1));
  EXPECT_EQ(timing::Clock::FromTicks(-1), timing::Clock::FromCivil(1, 1, 1));
  EXPECT_EQ(timing::Clock::Format(timing::Clock::FromTicks(LLONG_MAX)), "9999-12-31 23:59:59");
  const timing::LocalDateTime now = timing::Clock::FromCivil(2025, 6, 1);
  EXPECT_EQ(timing::TiktokController::TimeDiff(now, timing::Clock::FromTicks(LLONG_MIN)),
            now.micros - timing::Clock::FromCivil(1, 1, 1).micros);
  // The gap has no sign, and one too wide for a long long stops at LLONG_MAX.
  EXPECT_EQ(timing::TiktokController::TimeDiff(timing::LocalDateTime{LLONG_MIN}, timing::LocalDateTime{LLONG_MAX}),
            LLONG_MAX);
  EXPECT_EQ(timing::TiktokController::TimeDiff(timing::LocalDateTime{LLONG_MAX}, timing::LocalDateTime{LLONG_MIN}),
            LLONG_MAX);
}

TEST(Tiktok, TimerStoreFindsByNameAfterRemovalsAndRefusesDuplicates) {
  timing::TikTokItemDictionary dict;
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_TRUE(dict.Add(name, timing::TiktokItem{name}));
  EXPECT_FALSE(dict.Add("b", timing::TiktokItem{"again"}));
  EXPECT_TRUE(dict.Remove("b"));
  EXPECT_FALSE(dict.Remove("b"));
  ASSERT_NE(dict.Find("d"), nullptr);
  EXPECT_EQ(dict.Find("d")->name, "d");
  EXPECT_EQ(dict.Find("b"), nullptr);
  // Removal keeps the order of adding; filling the hole with the last item would give "adc".
  std::string order;
  for (const auto& [key, item] : dict) order += key;
  EXPECT_EQ(order, "acd");
}
