// The simulated platform's answers, seen through a receiver that records them as the bridge
// would get them from a phone's native side.
#include <gtest/gtest.h>

#include <fstream>

#include "bridge/ad_records.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework_fixture.h"

namespace {

using QB::AdsType;
using QB::CallBackStatus;

// Each message is kept twice over: as raw text, and as ad members when the text parses as ad data.
struct Recorder : QB::NativeReceiver {
  struct Message {
    std::string method;
    int32_t type = 0;
    int32_t status = 0;
    std::string placement;
    std::string raw;
  };
  std::vector<Message> messages;
  void OnNativeMessage(std::string_view method, std::string_view argument) override {
    Message m{std::string(method), 0, 0, {}, std::string(argument)};
    // For texts that are not ad data, type and status stay 0 and placement stays empty; raw still
    // has the argument.
    if (auto ad = QB::ParseAdData(argument)) {
      m.type = ad->mType;
      m.status = ad->mStatus;
      m.placement = ad->mPlaceId;
    }
    messages.push_back(std::move(m));
  }
  // Reduces the messages to method and status, so one comparison checks their number, order and
  // outcome.
  std::vector<std::pair<std::string, int32_t>> Summary() const {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& m : messages) out.emplace_back(m.method, m.status);
    return out;
  }
};

constexpr int32_t kShow = static_cast<int32_t>(CallBackStatus::CALL_AD_SHOW);
constexpr int32_t kSuccess = static_cast<int32_t>(CallBackStatus::CALL_SUCCESS);

struct SimulatedFixture : ::testing::Test {
  FrameworkFixture f;
  Recorder recorder;
  // Declared last and so destroyed first: it is given the recorder and a bridge that lives in f,
  // and both must outlast it.
  std::unique_ptr<QB::SimulatedPlatform> sim;

  void SetUp() override {
    f.LoadFirstScene();
    f.Frames(1);
    ASSERT_NE(f.Bridge(), nullptr);
  }
  // Not part of SetUp, because a test may need to change the configuration before the platform is
  // built.
  void Start() {
    sim = std::make_unique<QB::SimulatedPlatform>(*f.Bridge(), recorder, f.registry.QBConfig);
    sim->InitSdk(0);
  }
  // Calls the button's Press directly, with no pointer input. A failed assertion returns from this
  // helper only, and the calling test goes on.
  void Press(const char* path) {
    engine::GameObject* button = sim->VideoView()->FindChild(path);
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<engine::ui::Button>()->Press();
  }
};

TEST_F(SimulatedFixture, AVideoShowsItsViewAndClosingItReportsSuccess) {
  Start();
  ASSERT_NE(sim->VideoView(), nullptr);
  EXPECT_FALSE(sim->VideoView()->ActiveSelf());
  sim->ShowAd(static_cast<int32_t>(AdsType::AT_RewardVideo), "sp10", 0, 0);
  EXPECT_TRUE(recorder.messages.empty());  // shown after a short delay
  // One frame is enough for the delay. The shown report comes under a method of its own,
  // AdStatusListen, not the one that carries the final result.
  f.Frames(1);
  ASSERT_EQ(recorder.Summary(), (std::vector<std::pair<std::string, int32_t>>{{"AdStatusListen", kShow}}));
  ASSERT_TRUE(sim->VideoView()->ActiveInHierarchy());
  EXPECT_EQ(sim->VideoView()->FindChild("Node/Text")->GetComponent<engine::ui::Text>()->text, "AT_RewardVideo");
  // About half a second of game time, to show that the view does not close by itself.
  f.Frames(30);
  EXPECT_EQ(recorder.messages.size(), 1u);  // the view waits for the player

  Press("Node/CloseButton");
  ASSERT_EQ(recorder.messages.size(), 2u);
  EXPECT_EQ(recorder.messages[1].method, "OnVideoAdReward");
  EXPECT_EQ(recorder.messages[1].status, kSuccess);
  EXPECT_EQ(recorder.messages[1].placement, "sp10");
  EXPECT_FALSE(sim->VideoView()->ActiveSelf());
  // The view is hidden by now, but its children can still be found and pressed, so the platform
  // itself has to ignore the press.
  Press("Node/CloseButton");  // a second press reports nothing more
  EXPECT_EQ(recorder.messages.size(), 2u);
}

TEST_F(SimulatedFixture, ASkippedVideoReportsASkip) {
  Start();
  // The request arrives as JSON text here, with kind 3 for an interstitial; members left out of
  // the text are accepted.
  sim->ShowConfigAd(R"({"mCpPlaceId": "cp1", "mType": 3})");
  f.Frames(1);
  Press("Node/SkipButton");
  ASSERT_EQ(recorder.messages.size(), 2u);
  EXPECT_EQ(recorder.messages[1].status, static_cast<int32_t>(CallBackStatus::CALL_SKIPPED));
  EXPECT_EQ(recorder.messages[1].type, 3);
}

// Without a final report the bridge would keep its lock until it went stale, so an unsupported
// kind is reported as shown and then as failed.
TEST_F(SimulatedFixture, AKindItCannotShowStillGetsAFinalAnswer) {
  Start();
  sim->ShowAd(static_cast<int32_t>(AdsType::AT_FullScreenVideo), "fs", 0, 0);
  f.Frames(1);
  EXPECT_EQ(recorder.Summary(),
            (std::vector<std::pair<std::string, int32_t>>{
                {"AdStatusListen", kShow}, {"OnVideoAdReward", static_cast<int32_t>(CallBackStatus::CALL_FAILED)}}));
  sim->ShowConfigAd("not json");  // logged, nothing shown
  f.Frames(1);
  EXPECT_EQ(recorder.messages.size(), 2u);
}

TEST_F(SimulatedFixture, WithVideoViewsOffAVideoSucceedsAtOnce) {
  // Must come before Start: the configuration decides whether the video view is made at all.
  f.registry.QBConfig->AdConfigDic["CanShowVideoView"].mBoolValue = false;
  Start();
  EXPECT_EQ(sim->VideoView(), nullptr);
  EXPECT_TRUE(sim->CheckAdByEdit(static_cast<int32_t>(AdsType::AT_RewardVideo)));
  sim->ShowAd(static_cast<int32_t>(AdsType::AT_RewardVideo), "sp7", 0, 0);
  // With no view there is no button to wait for, so both reports come within this one frame.
  f.Frames(1);
  EXPECT_EQ(recorder.Summary(),
            (std::vector<std::pair<std::string, int32_t>>{{"AdStatusListen", kShow}, {"OnVideoAdReward", kSuccess}}));
}

TEST_F(SimulatedFixture, BannersWaitForTheSetUpDelayAndTheNewestRequestWins) {
  Start();
  const auto bottom = static_cast<int32_t>(AdsType::AT_Banner_Bottom);
  // Banners are not ready directly after Start, unlike the video in the test above.
  EXPECT_FALSE(sim->CheckAdByEdit(bottom));
  sim->ShowAd(bottom, "ba2", 0, 0);
  // Replaces the waiting request instead of queueing behind it: one pair of messages follows, and
  // it carries this placement.
  sim->ShowAd(bottom, "ba2-again", 0, 0);
  EXPECT_TRUE(recorder.messages.empty());
  f.Frames(1);
  ASSERT_EQ(recorder.Summary(),
            (std::vector<std::pair<std::string, int32_t>>{{"AdStatusListen", kShow}, {"OnVideoAdReward", kSuccess}}));
  EXPECT_EQ(recorder.messages[0].placement, "ba2-again");
  ASSERT_NE(sim->BottomBannerView(), nullptr);
  EXPECT_TRUE(sim->BottomBannerView()->ActiveSelf());

  sim->CloseAd(bottom);
  // Closing is reported on a later frame, not inside CloseAd.
  f.Frames(1);
  EXPECT_EQ(recorder.messages.back().status, static_cast<int32_t>(CallBackStatus::CALL_CLOSE));
  EXPECT_FALSE(sim->BottomBannerView()->ActiveSelf());
}

TEST_F(SimulatedFixture, ClosingABannerStillWaitingToShowReportsNothing) {
  Start();
  const auto top = static_cast<int32_t>(AdsType::AT_Banner_Top);
  sim->ShowAd(top, "top", 0, 0);
  // Closing takes back the pending show. The two frames give it time to appear if it had been left
  // in place.
  sim->CloseAd(top);
  f.Frames(2);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_FALSE(sim->TopBannerView()->ActiveSelf());
}

TEST_F(SimulatedFixture, LoginAnswersWithTheDeviceId) {
  Start();
  sim->Login(0);
  // The login answer comes inside the call, with no frame in between.
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].method, "LoginData");
  // Parsed from the raw text because the recorder's own fields hold ad members only.
  auto login = QB::NetLoginData::Parse(recorder.messages[0].raw);
  ASSERT_TRUE(login.has_value());
  EXPECT_EQ(login->openid, f.registry.QBConfig->DeviceUniqueIdentifier());
  EXPECT_FALSE(login->openid.empty());
  EXPECT_EQ(login->name, "");
  EXPECT_EQ(sim->GetChannel(), "default");
}

TEST_F(SimulatedFixture, EventsGoToALocalLogOneLinePerEventWithGameTime) {
  Start();
  // Thirty frames are about 0.5 s of game time, which the time of the first event is checked
  // against; the tolerance of 0.05 covers a few frames.
  f.Frames(30);
  sim->OnEventCount("level_start", R"({"level_name": "1"})");
  sim->OnEventCount("GameStart", "");
  sim->OnEventCount("odd", "not json");
  // Read while the platform is still alive, so each event must have reached the file by the time
  // OnEventCount returns.
  std::ifstream in(f.data.PathOf(QB::SimulatedPlatform::kEventLogName));
  std::vector<nlohmann::json> lines;
  // A line that is not a complete JSON document makes the parser throw and fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["params"]["level_name"], "1");
  EXPECT_NEAR(lines[0]["time"].get<double>(), 0.5, 0.05);
  EXPECT_TRUE(lines[1]["params"].empty());
  // Parameters that do not parse are kept as plain text under another key, so the line itself
  // stays valid JSON.
  EXPECT_EQ(lines[2]["paramsText"], "not json");
}

// Uses the bridge's own channel rather than the fixture's sim, so Start is not called and the
// recorder sees nothing.
TEST_F(SimulatedFixture, TheBridgeShowsTheViewAndPaysThroughTheCallbackOnClose) {
  QB::PlatformComponent& bridge = *f.Bridge();
  bridge.InitSdk(0);
  std::vector<int32_t> answers;
  bridge.ShowAd(AdsType::AT_RewardVideo, "sp10", [&](const QB::QBAdData& r) { answers.push_back(r.mStatus); });
  f.Frames(1);
  // The cast to a reference throws if the channel is of another type, so no null check is needed.
  auto& sim_view = dynamic_cast<QB::SimulatedPlatform&>(bridge.Channel());
  ASSERT_TRUE(sim_view.VideoView()->ActiveInHierarchy());
  EXPECT_TRUE(bridge.IsShowingAd());
  EXPECT_TRUE(answers.empty());
  // The press runs the whole way back in one call: report, bridge, callback, lock released. No
  // frame is needed before the checks.
  sim_view.VideoView()->FindChild("Node/CloseButton")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(answers, std::vector<int32_t>{kSuccess});
  EXPECT_FALSE(bridge.IsShowingAd());
}

}  // namespace
