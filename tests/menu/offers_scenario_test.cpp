// The offers, the reward popup, the rating prompt and the settings as a player meets them: the
// real menu scene and templates, headless, with the rewarded videos answered by a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

#include "app/host.h"
#include "bridge/scripted_ads.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/storage/preferences.h"
#include "game/game_context.h"
#include "menu/ad_panel2.h"
#include "menu/ad_panel3.h"
#include "menu/audio_manager.h"
#include "menu/get_panel.h"
#include "menu/header.h"
#include "menu/lobby_art.h"
#include "menu/rate_panel.h"
#include "menu/setting_panel.h"
#include "menu/tips_panel.h"
#include "menu/ui_manager.h"
#include "rules/services.h"

namespace {

using profile::PlayerData;
using QB::CallBackStatus;

// A later launch from the garage profile (200,000 coins, 500 gems, 3 boosts), with scripted videos.
class Offers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "tests/scripts/garage/Data.json",
                               dir / "Data.json");
    Launch();
  }
  void Launch() {
    host.reset();
    ctx = std::make_unique<game::GameContext>();
    app::Options o;
    o.headless = true;
    o.data_dir = dir.path().string();
    o.lang = "English";
    host = std::make_unique<app::Host>(o, app::ContentRoots(o, nullptr), ctx.get());
    ASSERT_TRUE(host->Start(engine::RenderMode::None)) << host->Error();
    ctx->services->ads = &ads;
    Frames(150);                        // past the first-start loading bar
    base_ = Manager().BackStackSize();  // the start-up calendar may be up below our forms
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host->loop().Frame(1.0f / 60);
      host->input().EndFrame();
    }
  }
  engine::Scene& Scene() { return *host->scenes().ActiveScene(); }
  menu::UIManager& Manager() { return *menu::UIManager::GetInstance(Scene()); }
  PlayerData& Player() { return *ctx->gameData.playerData; }
  template <class Form>
  Form* Open(const std::string& name, QB::FormAction action = {}, QB::FormArgs args = {}) {
    rules::svc::ShowForm(*ctx, name, std::move(action), args);
    Frames(30);
    return dynamic_cast<Form*>(Manager().BackStackTop());
  }
  template <class T>
  T* Live() {
    for (T* t : Scene().FindObjectsOfType<T>())
      if (!t->IsDestroyPending()) return t;
    return nullptr;
  }
  std::string Toast() {
    menu::TipsPanel* t = Live<menu::TipsPanel>();
    return t && t->txt_des ? t->txt_des->text : std::string();
  }

  std::size_t base_ = 0;
  test_support::ScratchDir dir{"offers"};
  QB::ScriptedAds ads;
  std::unique_ptr<game::GameContext> ctx;
  std::unique_ptr<app::Host> host;
};

struct Collected {
  int code = 0, amount = 0;
  bool byVideo = false;
};

}  // namespace

// The reward popup: base, doubled by a completed video, nothing on a skipped or failed video (the
// popup stays for another try, and only a failure says the video is loading).
TEST_F(Offers, TheRewardPopupPaysBaseOrDoubledAndNothingForAVideoThatDidNotComplete) {
  struct Case {
    const char* name;
    std::optional<CallBackStatus> video;  // none: the collect button
    int paid;                             // -1: nothing yet
    const char* toast;
  };
  const Case cases[] = {
      {"collect", std::nullopt, 50, ""},
      {"video", CallBackStatus::CALL_SUCCESS, 100, ""},
      {"skipped", CallBackStatus::CALL_SKIPPED, -1, ""},
      {"failed", CallBackStatus::CALL_FAILED, -1, "Video is loading..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Collected> got;
    ASSERT_TRUE(rules::svc::ShowReward(
        *ctx, 2, 50,
        [&](int code, int amount, bool byVideo) {
          got.push_back({code, amount, byVideo});
        },
        "sp6", 2, 1));
    Frames(30);
    menu::GetPanel* popup = Live<menu::GetPanel>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->AdNode->ActiveSelf());
    EXPECT_EQ(popup->AdText->text, "X 2");
    if (c.video) {
      ads.QueueStatus(*c.video);
      popup->OnAdClick();
    } else {
      popup->btn_get->Press();
    }
    Frames(30);
    EXPECT_EQ(Toast(), c.toast);
    if (c.paid < 0) {
      EXPECT_TRUE(got.empty());
      ASSERT_EQ(Live<menu::GetPanel>(), popup);  // still up: collect it as it is
      popup->btn_get->Press();
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].amount, 50);
      if (menu::TipsPanel* t = Live<menu::TipsPanel>()) t->Close();
    } else {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].code, 2);
      EXPECT_EQ(got[0].amount, c.paid);
      EXPECT_EQ(got[0].byVideo, c.video.has_value());
    }
    Frames(40);
    EXPECT_EQ(Live<menu::GetPanel>(), nullptr);  // closed and gone
    popup = nullptr;
  }
}

// A vehicle or map id is never multiplied and offers no video; nor does a popup without a
// placement or with factor 0. A tap beside the card collects, once.
TEST_F(Offers, IdsAreNeverScaledAndEveryWayOutPaysOnce) {
  EXPECT_EQ(menu::GetPanel::Amount(4, 7, 2), 7);
  EXPECT_EQ(menu::GetPanel::Amount(5, 3, 2), 3);
  EXPECT_EQ(menu::GetPanel::Amount(1, 1'500'000'000, 2), 2'147'483'647);  // clamped, not wrapped

  struct Case {
    int code, num;
    const char* place;
    int adFactor;
  };
  for (const Case& c : {Case{4, 7, "sp9", 2}, Case{5, 3, "sp9", 2}, Case{2, 5, "", 2}, Case{2, 5, "sp8", 0}}) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.place + " x" + std::to_string(c.adFactor));
    std::vector<Collected> got;
    rules::svc::ShowReward(
        *ctx, c.code, c.num,
        [&](int code, int amount, bool byVideo) {
          got.push_back({code, amount, byVideo});
        },
        c.place, c.adFactor, 1);
    Frames(30);
    menu::GetPanel* popup = Live<menu::GetPanel>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->HasVideoOption());
    EXPECT_FALSE(popup->AdNode->ActiveSelf());
    popup->OnAdClick();  // no video offered: nothing
    EXPECT_TRUE(ads.Placements(QB::AdsType::AT_RewardVideo).empty());
    popup->btn_Mask->Press();
    popup->btn_get->Press();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].amount, c.num);
    Frames(40);
  }

  // A popup that goes with its scene, uncollected, still pays the base amount.
  std::vector<Collected> got;
  rules::svc::ShowReward(
      *ctx, 2, 30,
      [&](int code, int amount, bool byVideo) {
        got.push_back({code, amount, byVideo});
      },
      "sp8", 2, 1);
  Frames(5);
  host.reset();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].amount, 30);
  EXPECT_FALSE(got[0].byVideo);
}

// The nitrogen offer checks the balance when pay is pressed: gems spent since it opened count,
// and the balance never goes below zero. A price that makes no sense is never paid.
TEST_F(Offers, ThePayOrVideoOfferChecksTheBalanceAtThePress) {
  int granted = 0;
  auto* offer = Open<menu::AdPanel3>("AdPanel3", [&] { ++granted; },
                                     {std::string("Get 1 nitro boost?"), 2, 10, std::string("sp3")});
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->CanPay());
  Player().diamond = 5;  // spent elsewhere while the offer was up
  offer->btn_gold->Press();
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(Player().diamond, 5);
  EXPECT_EQ(Manager().BackStackTop(), offer);
  EXPECT_EQ(offer->txt_btn_gold->color, menu::PriceColor(true));  // red now

  Player().diamond = 10;
  offer->btn_gold->Press();
  offer->btn_gold->Press();
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Player().diamond, 0);
  Frames(30);
  EXPECT_EQ(Manager().BackStackSize(), base_);

  for (QB::FormArgs args : {QB::FormArgs{std::string("x"), 2, -10, std::string("sp3")},
                            QB::FormArgs{std::string("x"), 7, 10, std::string("sp3")}}) {
    offer = Open<menu::AdPanel3>(
        "AdPanel3", [&] { ++granted; }, args);
    ASSERT_NE(offer, nullptr);
    offer->btn_gold->Press();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Player().diamond, 0);
    offer->btn_close->Press();
    Frames(30);
  }
}

// An offer pays only while it is open: a video that answers after the player closed the offer
// grants nothing, and a second press while a video is on its way asks for no second one.
TEST_F(Offers, AnOfferPaysOnlyWhileItIsOpen) {
  ads.SetHolding(true);
  int granted = 0;
  auto* offer = Open<menu::AdPanel2>("AdPanel2", [&] { ++granted; }, {std::string("Coins!"), std::string("sp1")});
  ASSERT_NE(offer, nullptr);
  offer->btn_ad->Press();
  offer->btn_ad->Press();
  EXPECT_EQ(ads.WaitingCount(), 1u);
  offer->btn_close->Press();
  ASSERT_TRUE(ads.AnswerNext());
  EXPECT_EQ(granted, 0);
  Frames(30);

  offer = Open<menu::AdPanel2>("AdPanel2", [&] { ++granted; }, {std::string("Coins!"), std::string("sp1")});
  offer->btn_ad->Press();
  ASSERT_TRUE(ads.AnswerNext());
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(ads.requests().back().placement, "sp1");
  Frames(30);
  EXPECT_EQ(Manager().BackStackSize(), base_);
}

// The lobby's coin offer through the header, end to end: the video pays 100,000 coins once.
TEST_F(Offers, TheHeadersCoinOfferPaysOnAWatchedVideo) {
  const int coins = Player().goldcoin;
  ads.QueueStatus(CallBackStatus::CALL_SKIPPED);
  Scene().FindObjectsOfType<menu::Header>().front()->BuyGold();
  Frames(30);
  auto* offer = dynamic_cast<menu::AdPanel2*>(Manager().BackStackTop());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->txt_des->text, "Watch a video to get 100,000 coins!");
  offer->btn_ad->Press();  // skipped: nothing, no toast
  EXPECT_EQ(Player().goldcoin, coins);
  EXPECT_EQ(Toast(), "");
  offer->btn_ad->Press();
  EXPECT_EQ(Player().goldcoin, coins + 100000);
}

// The settings: each switch mutes what it says at once, the volumes follow their sliders, and
// all of it holds after a restart. The settings file keeps its own fields only.
TEST_F(Offers, SettingsPersistAcrossARestartAndMuteWhatTheySay) {
  auto* settings = Open<menu::SettingPanel>("SettingPanel");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->btn_Privacy->gameObject().ActiveSelf());  // only the "TCL" channel has it
  EXPECT_TRUE(settings->tog_yinyue->IsOn());
  EXPECT_FALSE(host->audio().MusicMuted());

  settings->tog_yinyue->SetIsOn(false);
  EXPECT_TRUE(host->audio().MusicMuted());
  EXPECT_FALSE(host->audio().EffectsMuted());
  settings->tog_yinxiao->SetIsOn(false);
  EXPECT_TRUE(host->audio().EffectsMuted());
  const int buzzes = host->device().Vibrations();
  menu::AudioManager::Vibrate(*settings);
  EXPECT_EQ(host->device().Vibrations(), buzzes);  // vibration starts off
  settings->tog_zhendong->SetIsOn(true);
  menu::AudioManager::Vibrate(*settings);
  EXPECT_EQ(host->device().Vibrations(), buzzes + 1);
  settings->sld_music->SetValue(0.25f);
  settings->btn_close->Press();
  Frames(30);

  Launch();
  const profile::SettingData& s = *ctx->gameData.settingData;
  EXPECT_FALSE(s.BGMOn);
  EXPECT_FALSE(s.MusicOn);
  EXPECT_TRUE(s.ZhenDongOn);
  EXPECT_TRUE(host->audio().MusicMuted());
  EXPECT_TRUE(host->audio().EffectsMuted());
  EXPECT_FLOAT_EQ(host->preferences().GetFloat(menu::AudioManager::kMusicVolumeKey), 0.25f);
  std::ifstream file(dir / "SettingData.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("olume"), std::string::npos);

  settings = Open<menu::SettingPanel>("SettingPanel");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->tog_yinyue->IsOn());
  EXPECT_FALSE(settings->tog_yinxiao->IsOn());
  EXPECT_TRUE(settings->tog_zhendong->IsOn());
  EXPECT_FLOAT_EQ(settings->sld_music->Value(), 0.25f);
  settings->tog_yinyue->SetIsOn(true);
  EXPECT_FALSE(host->audio().MusicMuted());
}

// The rating prompt marks itself shown when it starts; five stars thank the player and offer the
// store page, fewer stars just thank them.
TEST_F(Offers, TheRatingPromptIsShownOnceAndFiveStarsLeadToTheStore) {
  for (int stars : {5, 3}) {
    SCOPED_TRACE(stars);
    host->preferences().SetInt("openRate", 0);
    menu::RatePanel* prompt = menu::RatePanel::Show(Scene());
    ASSERT_NE(prompt, nullptr);
    Frames(30);
    EXPECT_EQ(host->preferences().GetInt("openRate"), 1);
    prompt->SetStars(stars);
    EXPECT_EQ(prompt->img_stars[2]->spriteRef, prompt->shinny_star);
    EXPECT_EQ(prompt->img_stars[4]->spriteRef, stars == 5 ? prompt->shinny_star : prompt->grey_star);
    prompt->btn_submit->Press();
    menu::TipsPanel* thanks = Live<menu::TipsPanel>();
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->txt_des->text, stars == 5 ? "Thank you! Please leave us a review in the store." : "Thanks!");
    const std::size_t opened = host->device().OpenedUrls().size();
    thanks->btn_ok->Press();
    EXPECT_EQ(host->device().OpenedUrls().size(), opened + (stars == 5 ? 1 : 0));
    Frames(40);
    EXPECT_EQ(Live<menu::RatePanel>(), nullptr);
  }
}
