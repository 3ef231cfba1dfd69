// The event pool, notifications, and the dictionary reload of the configuration component.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_store.h"
#include "framework/event_pool.h"
#include "framework/game_entry_base.h"
#include "framework/qb_config_component.h"
#include "framework/qb_constant.h"
#include "framework/qb_localization.h"
#include "framework/qb_notification.h"
#include "support/scratch_dir.h"

namespace {

using QB::QBConstant;

// A subscription is identified by the event id plus the owner's address, so the int called owner
// matters for where it lives and not for its value.
TEST(EventPool, AnOwnerSubscribesOnceAndQueuedEventsWaitForDispatch) {
  QB::EventPool events;
  QB::QBNotification notes(events);
  int owner = 0;
  std::vector<std::string> seen;
  EXPECT_TRUE(
      notes.AddNotification(7, &owner, [&](const void*, const QB::QBEventArgs& e) { seen.push_back(e.EventType); }));
  // The same id and owner come back, so this is refused and the first handler stays. Had the
  // second one taken over, "twice" would turn up in seen.
  EXPECT_FALSE(notes.AddNotification(7, &owner, [&](const void*, const QB::QBEventArgs&) { seen.push_back("twice"); }));

  notes.Push(nullptr, 7, "queued");
  EXPECT_TRUE(seen.empty());
  // PushNow runs the handler before it returns, which is why "now" lands ahead of "queued"
  // although it was pushed later.
  notes.PushNow(nullptr, 7, "now");
  EXPECT_EQ(seen, std::vector<std::string>{"now"});
  events.Dispatch();
  EXPECT_EQ(seen, (std::vector<std::string>{"now", "queued"}));
  // The queued argument is still held when PushNow needs one, so two exist by now, and a count
  // below 2 would mean one was not returned.
  EXPECT_EQ(events.Args().FreeCount(), 2u);  // both arguments went back to the pool

  EXPECT_TRUE(notes.RemoveNotification(7, &owner));
  EXPECT_FALSE(notes.RemoveNotification(7, &owner));
  notes.PushNow(nullptr, 7, "gone");
  EXPECT_EQ(seen.size(), 2u);
}

TEST(EventPool, AHandlerRemovedByAnEarlierOneIsNotCalled) {
  QB::EventPool events;
  int a = 0, b = 0;
  int calls = 0;
  events.Subscribe(1, &a, [&](const void*, const QB::QBEventArgs&) {
    ++calls;
    events.Unsubscribe(1, &b);
    events.Unsubscribe(1, &a);  // removing itself while running is fine
  });
  // The owner a subscribed first and so runs first. Adding 100 here makes the outcomes easy to
  // tell apart: 1 if this handler was skipped, 101 if it still ran.
  events.Subscribe(1, &b, [&](const void*, const QB::QBEventArgs&) { calls += 100; });
  QB::QBEventArgs args;
  args.Create(1, "x", {});
  events.FireNow(nullptr, args);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(events.Count(1), 0u);
}

// Members are built in the order they are declared, and the later ones take the earlier ones:
// assets needs the folder's path, localization needs assets and events. Moving one up would hand a
// constructor an object that does not exist yet.
struct DictionaryFixture : ::testing::Test {
  test_support::ScratchDir dir{"dict"};
  engine::AssetStore assets{{dir.path()}};
  QB::EventPool events;
  QB::QBLocalization localization{assets, events};
  QB::GameEntryBase registry;
  QB::QBConfigComponent config;
  std::vector<std::string> notices;

  DictionaryFixture() {
    registry.Event = &events;
    registry.Localization = &localization;
    registry.QBConfig = &config;
    config.Attach(registry);
    // Collects the type of each notice sent under this id, so a test can check both how many came
    // and which. They arrive during events.Dispatch(), so notices stays empty until a test calls
    // it.
    events.Subscribe(QBConstant::Notification::EID_UI_BASE, this,
                     [this](const void*, const QB::QBEventArgs& e) { notices.push_back(e.EventType); });
  }
  void WriteDictionary(const std::string& language, const std::string& text) {
    const auto folder = dir / ("framework/Localization/" + language + "/Dictionaries");
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test asks for the language.
    std::ofstream(folder / "Default.json") << text;
  }
};

TEST_F(DictionaryFixture, ALoadedDictionaryReplacesTheTextsAndAnnouncesTheLanguage) {
  WriteDictionary("German", R"({"Play": "Spielen"})");
  // Seeded before the load: if the new dictionary were merged into the old texts, "Old" would
  // still be there afterwards.
  localization.AddRawString("Old", "old text");
  registry.SetLanguage("German");
  EXPECT_EQ(localization.GetRawString("Play"), "Spielen");
  EXPECT_FALSE(localization.HasRawString("Old"));
  EXPECT_TRUE(notices.empty());  // posted for the next dispatch
  events.Dispatch();
  EXPECT_EQ(notices, std::vector<std::string>{"Language"});
  // The configuration listens for both answers while it loads and has to drop both once one
  // arrives, or the next load would find old subscriptions still in place.
  EXPECT_EQ(events.Count(QB::kEventLoadDictionarySuccess), 0u);
  EXPECT_EQ(events.Count(QB::kEventLoadDictionaryFailure), 0u);
}

TEST_F(DictionaryFixture, AFailedLoadKeepsThePreviousTexts) {
  localization.AddRawString("Play", "Play");
  // This is valid JSON, but the value is a number where a text is expected. French therefore fails
  // on its content and Japanese on its missing file, two separate ways to fail.
  WriteDictionary("French", R"({"Play": 3})");
  registry.SetLanguage("French");
  registry.SetLanguage("Japanese");  // no such file
  EXPECT_EQ(localization.GetRawString("Play"), "Play");
  EXPECT_EQ(localization.RawStringCount(), 1u);
  // Dispatching first makes the empty list meaningful: no notice was posted, rather than one still
  // waiting in the queue.
  events.Dispatch();
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(events.Count(QB::kEventLoadDictionaryFailure), 0u);
}

TEST_F(DictionaryFixture, AnAnswerForAnotherReaderChangesNothing) {
  WriteDictionary("English", R"({"a": "b"})");
  int other = 0;
  bool stillSubscribed = false;
  // While the configuration waits for its own answer, another reader's answer comes first.
  events.Subscribe(QB::kEventLoadDictionarySuccess, &other, [&](const void*, const QB::QBEventArgs& e) {
    // The pointer form of any_cast yields null unless UserData holds an int*. The foreign answer
    // below carries &other, so the nested call returns here instead of firing again without end.
    if (std::any_cast<int*>(&e.UserData)) return;
    QB::QBEventArgs foreign;
    foreign.Create(QB::kEventLoadDictionarySuccess, "other.json", &other);
    // This handler subscribed before LoadDictionary did, so it runs first, and the nested fire
    // reaches the configuration before its own answer does.
    events.FireNow(nullptr, foreign);
    stillSubscribed = events.Check(QB::kEventLoadDictionarySuccess, &config) &&
                      events.Check(QB::kEventLoadDictionaryFailure, &config);
  });
  config.LoadDictionary("Default");
  EXPECT_TRUE(stillSubscribed);
  events.Dispatch();
  EXPECT_EQ(notices, std::vector<std::string>{"Language"});  // one notice, for its own load
  EXPECT_FALSE(events.Check(QB::kEventLoadDictionarySuccess, &config));
}

}  // namespace
