// The bridge's ad rules against a scripted channel and a clock the test moves.
#include <gtest/gtest.h>

#include "bridge/ad_records.h"
#include "bridge/platform_component.h"

namespace {

using QB::AdsType;
using QB::CallBackStatus;

// Records requests and answers nothing by itself; a test plays the native side through Report.
struct ScriptedChannel : QB::PlatformInterface {
  std::vector<std::string> shown;                           // ShowConfigAd requests
  std::vector<std::pair<std::string, std::string>> events;  // OnEventCount calls
  void OnEventCount(const std::string& name, const std::string& json) override { events.emplace_back(name, json); }
  int inits = 0;
  void InitSdk(int32_t) override { ++inits; }
  void ShowConfigAd(const std::string& json) override { shown.push_back(json); }
};

struct ShowAdFixture : ::testing::Test {
  QB::PlatformComponent bridge;
  ScriptedChannel* channel = nullptr;
  // Two clocks that move separately: seconds times the interstitial cool-down, ms the age of the
  // lock. A test can let one rule expire while the other still holds.
  double seconds = 100;
  int64_t ms = 1'000'000;
  // Collects what the bridge refuses on the spot as well as what is reported later, in order of
  // arrival.
  std::vector<QB::QBAdData> answers;

  ShowAdFixture() {
    auto c = std::make_unique<ScriptedChannel>();
    channel = c.get();
    bridge.SetChannel(std::move(c));
    bridge.SetClock({[this] { return seconds; }, [this] { return ms; }});
  }
  QB::AdCallback Record() {
    return [this](const QB::QBAdData& r) { answers.push_back(r); };
  }
  void Ask(AdsType type, const std::string& placement) { bridge.ShowAd(type, placement, Record()); }
  // Sends the report as JSON text through the native entry point. The placement must match the one
  // asked for, because the waiting callback is found by it.
  void Report(AdsType type, const std::string& placement, CallBackStatus status) {
    QB::QBAdData r;
    r.mType = static_cast<int32_t>(type);
    r.mPlaceId = placement;
    r.mStatus = static_cast<int32_t>(status);
    bridge.OnNativeMessage("OnVideoAdReward", QB::AdDataToJson(r));
  }
  // Needs at least one answer; back() on an empty vector is undefined, so check the size first.
  CallBackStatus LastStatus() const { return answers.back().Status(); }
};

// The steps run on one bridge and each starts from the lock, clocks and cool-down the earlier ones
// left, so they cannot be reordered or run alone.
TEST_F(ShowAdFixture, SkipLockCoolDownAndForcedRelease) {
  struct Step {
    const char* what;
    std::function<void(ShowAdFixture&)> act;
    // A running total: a refused step repeats the number of the step before it.
    std::size_t shown;                     // requests that reached the channel so far
    std::optional<CallBackStatus> answer;  // the newest answer, when one is expected
  };
  const Step steps[] = {
      {"first rewarded video goes out", [](auto& t) { t.Ask(AdsType::AT_RewardVideo, "sp10"); }, 1, std::nullopt},
      {"a second one waits for the lock", [](auto& t) { t.Ask(AdsType::AT_RewardVideo, "sp7"); }, 1,
       CallBackStatus::CALL_FAILED},
      {"banners ignore the lock", [](auto& t) { t.Ask(AdsType::AT_Banner_Bottom, "ba2"); }, 2, std::nullopt},
      {"a banner's answer leaves the lock",
       [](auto& t) {
         // Two answers arrive in this step, the banner's success and then the refusal. The refusal
         // is the newest, and it shows the video's lock is still held.
         t.Report(AdsType::AT_Banner_Bottom, "ba2", CallBackStatus::CALL_SUCCESS);
         t.Ask(AdsType::AT_Interstitial, "cp1");
       },
       2, CallBackStatus::CALL_FAILED},
      {"shown report keeps the lock",
       [](auto& t) {
         // Being shown is not final: the lock stays, and sp10's callback stays too, since the next
         // step expects it to be paid.
         t.Report(AdsType::AT_RewardVideo, "sp10", CallBackStatus::CALL_AD_SHOW);
         t.Ask(AdsType::AT_Interstitial, "cp1");
       },
       2, CallBackStatus::CALL_FAILED},
      {"final report pays and frees the lock",
       [](auto& t) { t.Report(AdsType::AT_RewardVideo, "sp10", CallBackStatus::CALL_SUCCESS); }, 2,
       CallBackStatus::CALL_SUCCESS},
      {"the first interstitial is not held back", [](auto& t) { t.Ask(AdsType::AT_Interstitial, "cp1"); }, 3,
       std::nullopt},
      {"its shown report starts the cool-down and a stale lock is released after 30 s",
       [](auto& t) {
         // The cool-down is counted from here, with seconds at 100.
         t.Report(AdsType::AT_Interstitial, "cp1", CallBackStatus::CALL_AD_SHOW);
         // Past the 30 s limit for the lock. Were the lock still held, the request below would get
         // CALL_FAILED; CALL_CANCEL shows that it passed the lock and met the cool-down.
         t.ms += 31'000;  // the final report never came
         // Now 110, only 10 s into the cool-down.
         t.seconds += 10;
         t.Ask(AdsType::AT_Interstitial, "cp2");
       },
       3, CallBackStatus::CALL_CANCEL},
      {"cp5 is exempt", [](auto& t) { t.Ask(AdsType::AT_Interstitial, "cp5"); }, 4, std::nullopt},
      {"cp5's report does not move the cool-down",
       [](auto& t) {
         t.Report(AdsType::AT_Interstitial, "cp5", CallBackStatus::CALL_SUCCESS);
         // Now 130.5. Counted from cp1 that is 30.5 s and the request goes out; counted from cp5
         // it would be 20.5 s and be cancelled. The success expected here is cp5's own answer, as
         // cp2 has none yet.
         t.seconds += 20.5;  // 30.5 s after cp1's report
         t.Ask(AdsType::AT_Interstitial, "cp2");
       },
       5, CallBackStatus::CALL_SUCCESS},
      {"test configuration skips every ad",
       [](auto& t) {
         // cp2 is still unanswered at this point, so an immediate success for sp3 means the skip
         // is decided before the lock is looked at.
         t.bridge.OnNativeMessage("GetTestConfig", R"({"IsGM": true, "IsSkipAd": true})");
         t.Ask(AdsType::AT_RewardVideo, "sp3");
       },
       5, CallBackStatus::CALL_SUCCESS},
  };
  for (const Step& s : steps) {
    // Remembered so that an answer left from an earlier step is not taken for this step's.
    const std::size_t before = answers.size();
    s.act(*this);
    EXPECT_EQ(channel->shown.size(), s.shown) << s.what;
    if (s.answer) {
      ASSERT_GT(answers.size(), before) << s.what;
      EXPECT_EQ(LastStatus(), *s.answer) << s.what;
    } else {
      // A request that went out must not be answered before the platform reports.
      EXPECT_EQ(answers.size(), before) << s.what;
    }
  }
  EXPECT_TRUE(bridge.IsGM());
  // The first answer is the refusal in the second step. It names the refused request's kind and
  // placement, not those of the ad holding the lock.
  EXPECT_EQ(answers[0].mType, 4);
  EXPECT_EQ(answers[0].mPlaceId, "sp7");
}

// A final report without a shown report before it also starts the cool-down. The clock does not
// move, so cp2 is asked for 0 s later and is cancelled.
TEST_F(ShowAdFixture, ARefusedInterstitialAnswersCancelWithItsKind) {
  Ask(AdsType::AT_Interstitial, "cp1");
  Report(AdsType::AT_Interstitial, "cp1", CallBackStatus::CALL_SUCCESS);
  Ask(AdsType::AT_Interstitial, "cp2");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].mType, 3);
  EXPECT_EQ(answers[1].Status(), CallBackStatus::CALL_CANCEL);
  // The placement is noted even though the request was refused.
  EXPECT_EQ(bridge.TestPlaceId, "cp2");
}

// One callback is held per placement. The replaced one is dropped without an answer, and the
// remaining one is removed when it is called.
TEST_F(ShowAdFixture, ASecondRequestForAPlacementReplacesTheFirstCallback) {
  int first = 0, second = 0;
  bridge.ShowAd(AdsType::AT_NativeBanner, "ba1", [&](const QB::QBAdData&) { ++first; });
  bridge.ShowAd(AdsType::AT_NativeBanner, "ba1", [&](const QB::QBAdData&) { ++second; });
  Report(AdsType::AT_NativeBanner, "ba1", CallBackStatus::CALL_SUCCESS);
  Report(AdsType::AT_NativeBanner, "ba1", CallBackStatus::CALL_SUCCESS);  // no callback waits any more
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// Compared as text because member order counts here. The 3 and 4 land in mPosX and mPosY, the
// numbers not given stay 0, and a null callback does not stop the request.
TEST_F(ShowAdFixture, TheRequestTextHasItsTenMembersInOrder) {
  bridge.ShowAd(AdsType::AT_RewardVideo, "sp10", nullptr, 3, 4);
  ASSERT_EQ(channel->shown.size(), 1u);
  EXPECT_EQ(channel->shown[0],
            R"({"mCpPlaceId":"sp10","mType":4,"mPosX":3,"mPosY":4,"mValue":0,"mHeight":0,"mWidth":0,)"
            R"("mGameCount":0,"mRoundCount":0,"mStage":0})");
}

TEST_F(ShowAdFixture, InitialisesOnceAndSurvivesMalformedAnswers) {
  bridge.InitSdk(0);
  bridge.InitSdk(0);
  EXPECT_EQ(channel->inits, 1);
  // Takes the lock and leaves a callback waiting, so the broken texts below have something they
  // could wrongly release or call.
  Ask(AdsType::AT_RewardVideo, "sp10");
  for (const char* bad : {"", "{", "[]", "null", R"({"mType": "x", "mStatus": {}})"})
    bridge.OnNativeMessage("OnVideoAdReward", bad);
  bridge.OnNativeMessage("NoSuchMessage", "x");
  bridge.OnNativeMessage("PlatformCallBack", "{}");
  bridge.OnNativeMessage("LoginData", "{oops");
  EXPECT_TRUE(bridge.IsShowingAd());
  // Members of the wrong type keep their defaults; an empty placement finds no callback.
  EXPECT_TRUE(answers.empty());
  bridge.OnNativeMessage("IsOpenDebug", "1");
  EXPECT_TRUE(bridge.IsDebug());
}

// The opposite of the rule for ads: while a login waits, a later callback is dropped and the first
// one kept.
TEST_F(ShowAdFixture, LoginKeepsTheFirstWaitingCallback) {
  std::vector<std::string> seen;
  // The callback gets a null pointer when there is no login data, so it must check before reading.
  bridge.Login([&](const QB::NetLoginData* d) { seen.push_back(d ? d->openid : "none"); }, 0);
  bridge.Login([&](const QB::NetLoginData*) { seen.push_back("second"); }, 0);
  bridge.OnNativeMessage("LoginData", R"({"openid": "abc", "mType": 2})");
  // The first answer already used up the callback, so this one adds neither "none" nor a second
  // entry.
  bridge.OnNativeMessage("LoginData", "");
  EXPECT_EQ(seen, std::vector<std::string>{"abc"});
  EXPECT_FALSE(bridge.IsGPLogin);
}

}  // namespace

namespace {

TEST_F(ShowAdFixture, EventsCarryTheirTableAsJsonOrTheEmptyText) {
  QB::PlatformComponent::ParamTable params{{"level_name", "2"}};
  // The mark is written into the caller's own table, which is why params has two entries at the
  // end.
  bridge.SendEvent("level_start", &params, /*shushu=*/true);
  QB::PlatformComponent::ParamTable empty;
  bridge.SendEvent("tap", &empty, true);
  bridge.SendEvent("plain", nullptr);
  bridge.SendEvent("raw", std::string(R"({"a":"b"})"));
  ASSERT_EQ(channel->events.size(), 4u);
  // Keys are in byte order, so the capital S comes before the small l.
  EXPECT_EQ(channel->events[0].second, R"({"ShuShu":"true","level_name":"2"})");
  EXPECT_EQ(channel->events[1].second, R"({"ShuShu":"true"})");  // marked, so no longer empty
  EXPECT_EQ(channel->events[2].second, "");
  EXPECT_EQ(channel->events[3].second, R"({"a":"b"})");
  EXPECT_EQ(params.size(), 2u);  // the caller's table is not recycled
}

TEST_F(ShowAdFixture, TheParameterPoolKeepsTwentyTables) {
  // One table more than the pool keeps; the last one is dropped. Each holds an entry, so getting
  // an empty table back shows that contents are cleared on reuse.
  std::vector<QB::PlatformComponent::ParamTable> tables(21, {{"k", "v"}});
  for (auto& t : tables) bridge.RecycleDic(std::move(t));
  EXPECT_EQ(bridge.PooledParamCount(), 20u);
  EXPECT_TRUE(bridge.ParamDic().empty());
  // Taking a table removes it from the pool: 20 - 1 = 19.
  EXPECT_EQ(bridge.PooledParamCount(), 19u);
}

}  // namespace
