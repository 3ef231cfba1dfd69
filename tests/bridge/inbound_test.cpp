// Inbound messages beyond the ad answers: remote configuration, the background action, the
// network state, custom-method callbacks and a lock whose report never comes.
#include <gtest/gtest.h>

#include "bridge/network_watch.h"
#include "bridge/platform_component.h"
#include "bridge/remote_config.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "framework/game_entry_base.h"

namespace {

// Covers reading by type, the cached value, replacement by a second message and refusal of
// malformed text.
TEST(RemoteConfig, ValuesArriveAsAListAndParseOnceWhenFirstRead) {
  QB::RemoteConfig config;
  EXPECT_FALSE(config.HasTable());
  EXPECT_EQ(config.GetInt("absent"), 0);
  // The entries without a key, or with an empty one, do not make the message fail: Receive still
  // returns true and the entries after them are stored.
  ASSERT_TRUE(config.Receive(R"([{"mKey": "level", "mValue": "12", "mDataType": 1},
                                {"mValue": "no key"}, {"mKey": "", "mValue": "empty key"},
                                {"mKey": "ratio", "mValue": "0.25"}, {"mKey": "on", "mValue": "true"}])"));
  EXPECT_EQ(config.GetInt("level"), 12);
  EXPECT_EQ(config.GetLong("level"), 12);
  EXPECT_DOUBLE_EQ(config.GetDouble("ratio"), 0.25);
  EXPECT_TRUE(config.GetBool("on"));
  EXPECT_EQ(config.GetStr("ratio"), "0.25");
  EXPECT_EQ(config.GetOldLong("level"), 12);
  EXPECT_EQ(config.GetInt("ratio"), 0);  // not a whole number
  // Typed values are cached: a later change of the text is not parsed again.
  QB::FBCData* level = config.Get("level");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsAssigned());
  level->mValue = "99";
  // The number was parsed at the first GetInt, so it stays 12, while GetStr reads the text itself
  // and sees 99.
  EXPECT_EQ(config.GetInt("level"), 12);
  EXPECT_EQ(config.GetStr("level"), "99");

  // A QBArray replaces entries by key; text that is not a list changes nothing.
  ASSERT_TRUE(config.Receive(R"({"mType": 0, "mValue": [{"mKey": "level", "mValue": "3"}]})"));
  // Replacing the entry also drops its cached number; otherwise this would still be 12.
  EXPECT_EQ(config.GetInt("level"), 3);
  EXPECT_FALSE(config.Receive("{oops"));
  // Well-formed JSON, but mValue is a number instead of a list, so it is refused just like the
  // broken text above.
  EXPECT_FALSE(config.Receive(R"({"mValue": 5})"));
  EXPECT_EQ(config.GetInt("level"), 3);
  // "true" is not a number, and text that does not parse as the type asked for reads as 0.
  EXPECT_EQ(config.GetDouble("on"), 0);
}

// Runs the watch without a network or real waiting: every outside call is replaced by a function
// that the test controls.
TEST(NetworkWatch, AFailedProbeRetriesAMinuteLaterUpToTenTimes) {
  int reachability = 2;
  bool internet = false;
  int probes = 0;
  std::vector<std::function<void()>> scheduled;
  QB::NetworkWatch::Seams seams;
  seams.reachability = [&] { return reachability; };
  // Answers at once, inside the call, so the state can be checked as soon as UpdateNetWork
  // returns.
  seams.probe = [&](std::function<void(bool)> done) {
    ++probes;
    done(internet);
  };
  // Keeps the retry for the loop below instead of waiting, and checks that each one is asked for
  // 60 seconds ahead.
  seams.schedule = [&](double seconds, std::function<void()> fn) {
    EXPECT_EQ(seconds, 60);
    scheduled.push_back(std::move(fn));
  };
  seams.openCheckNet = [] { return true; };
  QB::NetworkWatch watch(seams);
  watch.UpdateNetWork();
  // The device reports a connection (2) but the probe fails, which is a state of its own and does
  // not count as open.
  EXPECT_EQ(watch.State(), QB::EnumNetWorkState::AloneAPPNotNet);
  EXPECT_FALSE(watch.GetNetWorkIsOpen());
  while (!scheduled.empty()) {
    // Taken out of the list before it runs, because the retry may schedule another one and so
    // change the list during the call.
    auto next = std::move(scheduled.back());
    scheduled.pop_back();
    next();
  }
  EXPECT_EQ(watch.FailedProbes(), QB::NetworkWatch::kMaxFailedProbes);
  // One probe from UpdateNetWork plus ten retries makes eleven. The first ten failures each
  // schedule a retry; the eleventh is neither counted nor followed by another, which ends the
  // loop.
  EXPECT_EQ(probes, QB::NetworkWatch::kMaxFailedProbes + 1);  // the eleventh changes nothing

  // Used-up retries do not block a fresh update: with a working probe, 2 now gives Wifi and 1
  // gives Mobile, and 0 gives No.
  internet = true;
  watch.UpdateNetWork();
  EXPECT_EQ(watch.State(), QB::EnumNetWorkState::Wifi);
  reachability = 1;
  watch.UpdateNetWork();
  EXPECT_EQ(watch.State(), QB::EnumNetWorkState::Mobile);
  reachability = 0;
  watch.UpdateNetWork();
  EXPECT_EQ(watch.State(), QB::EnumNetWorkState::No);
}

// A bridge with its registry, time and sound but no scene. The registry is declared above the
// bridge, which is given its address, and so outlives it.
struct InboundFixture : ::testing::Test {
  QB::GameEntryBase registry;
  engine::Time time;
  engine::AssetStore assets;
  engine::Audio audio{assets};
  QB::PlatformComponent bridge{&registry};
  double seconds = 0;
  int64_t ms = 5'000'000;

  InboundFixture() {
    registry.Base = &time;
    registry.Sound = &audio;
    bridge.SetChannel(std::make_unique<QB::PlatformInterface>());
    // Both clocks read the fixture's own fields, so a test moves time forward by adding to seconds
    // or ms.
    bridge.SetClock({[this] { return seconds; }, [this] { return ms; }});
  }
};

TEST_F(InboundFixture, TheBackgroundActionPausesAndRestores) {
  // Neither value is the default, so restoring what was saved can be told apart from a plain reset
  // to speed 1 with sound on.
  time.SetTimeScale(0.4f);
  audio.SetEffectsMuted(true);
  bridge.OnNativeMessage("SimulateBackgroundAction", "1");
  bridge.OnNativeMessage("SimulateBackgroundAction", "1");  // a repeat keeps what was saved
  EXPECT_EQ(time.TimeScale(), 0);
  EXPECT_TRUE(audio.MusicMuted());
  bridge.OnNativeMessage("SimulateBackgroundAction", "0");
  EXPECT_FLOAT_EQ(time.TimeScale(), 0.4f);
  EXPECT_FALSE(audio.MusicMuted());
  // Effects were muted before the pause and must stay so; only the music mute came from the
  // background action.
  EXPECT_TRUE(audio.EffectsMuted());
}

// A callback is removed by its first answer, so the second message with the same name finds no one
// waiting.
TEST_F(InboundFixture, CustomCallbacksAnswerOnceAndTimeOut) {
  std::vector<std::string> answers;
  bridge.CustomMethodByCallBack("LoadTopScores", "{}", "cb1", [&](const std::string& j) { answers.push_back(j); });
  bridge.OnNativeMessage("PlatformCallBack", R"({"callBackName": "cb1", "v": 1})");
  bridge.OnNativeMessage("PlatformCallBack", R"({"callBackName": "cb1", "v": 2})");
  ASSERT_EQ(answers.size(), 1u);
  // The space after the colon shows that the caller receives the message text as it was sent, not
  // written out again from parsed JSON.
  EXPECT_NE(answers[0].find("\"v\": 1"), std::string::npos);

  bridge.AddCustomCallBack("late", [&](const std::string&) { answers.push_back("late"); });
  // One second past the limit, so the answer comes too late: the callback is not run and no longer
  // counts as waiting.
  seconds += QB::PlatformComponent::kCustomCallbackTimeoutSeconds + 1;
  bridge.OnNativeMessage("PlatformCallBack", R"({"callBackName": "late"})");
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(bridge.WaitingCustomCallbackCount(), 0u);
}

// The second ShowAd, 31 seconds after the first, finds the old lock expired, releases it and takes
// a new one for itself.
TEST_F(InboundFixture, ALockWhoseReportNeverCameAnswersItsCallerWhenReleased) {
  std::vector<std::pair<std::string, int32_t>> answers;
  auto record = [&](const QB::QBAdData& r) { answers.emplace_back(r.mPlaceId, r.mStatus); };
  bridge.ShowAd(QB::AdsType::AT_RewardVideo, "sp1", record);
  ms += 31'000;
  bridge.ShowAd(QB::AdsType::AT_RewardVideo, "sp2", record);
  // Only sp1 is answered, with CALL_FAILED, so its caller is not left waiting; sp2 is still open.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0],
            (std::pair<std::string, int32_t>{"sp1", static_cast<int32_t>(QB::CallBackStatus::CALL_FAILED)}));
  EXPECT_TRUE(bridge.IsShowingAd());  // now for sp2
}

TEST_F(InboundFixture, RemoteConfigurationAndFlagsArriveByName) {
  // The message name picks the handler. This entry carries no mDataType, and its text "45" is
  // still read as a number.
  bridge.OnNativeMessage("FireBaseRemoteConfigData", R"([{"mKey": "cd", "mValue": "45"}])");
  EXPECT_EQ(bridge.GetConfigInt("cd"), 45);
  EXPECT_EQ(bridge.GetConfigStr("none"), "");
  bridge.OnNativeMessage("GetGameVersion", "1.2.3");
  EXPECT_EQ(bridge.GameVersion, "1.2.3");
  bridge.OnNativeMessage("IsOpenDebug", "0");
  EXPECT_FALSE(bridge.IsDebug());
  bridge.OnNativeMessage("EnterForeground", "");
  EXPECT_EQ(bridge.Network().State(), QB::EnumNetWorkState::Wifi);  // no device: reachable
}

}  // namespace
