// Which banner shows as forms with banner wishes open and close over each other.
#include <gtest/gtest.h>

#include <utility>

#include "bridge/ad_records.h"
#include "bridge/banner_book.h"
#include "bridge/platform_interface.h"

namespace {

using QB::AdsType;

// Stands in for the platform: it answers readiness from two switches and writes each show or close
// down as text such as "show 8 ba1". Type 8 follows nativeReady; every other type follows
// bottomReady.
struct BannerChannel : QB::PlatformInterface {
  bool bottomReady = true;
  bool nativeReady = true;
  std::vector<std::string> calls;
  bool CheckConfigAd(const std::string& json) override {
    return QB::AdParam::Parse(json)->mType == 8 ? nativeReady : bottomReady;
  }
  void ShowConfigAd(const std::string& json) override { calls.push_back("show " + Describe(json)); }
  void CloseConfigAd(const std::string& json) override { calls.push_back("close " + Describe(json)); }
  static std::string Describe(const std::string& json) {
    const QB::AdParam p = *QB::AdParam::Parse(json);
    return std::to_string(p.mType) + " " + p.mCpPlaceId;
  }
  // Hands over the recorded calls and leaves the list empty, so each expectation covers only what
  // was sent since the previous Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

struct BannerFixture : ::testing::Test {
  BannerChannel channel;
  // The book reaches its platform through this function, so everything it sends lands in the
  // recorder above.
  QB::BannerBook book{[this]() -> QB::PlatformInterface& { return channel; }};
  // The two place ids differ, so a recorded call shows that type and id were paired correctly: 8
  // with ba1, 2 with ba2.
  BannerFixture() {
    book.BannerPlaceId = "ba2";
    book.NativeBannerPlaceId = "ba1";
  }
  using Calls = std::vector<std::string>;
};

// Opens four forms over each other and closes them again. A platform call is expected only where
// the banner on show has to change, and the old banner is closed before the new one is shown.
TEST_F(BannerFixture, TheFormInFrontDecidesAndClosingHandsTheBannerBack) {
  book.ShowBottomBanner(1, AdsType::AT_NativeBanner, "lobby", 0, 0, 0);
  EXPECT_EQ(channel.Take(), (Calls{"show 8 ba1"}));
  EXPECT_TRUE(book.DoShowNativeBanner);
  book.ShowBottomBanner(2, AdsType::AT_Banner_Bottom, "shop", 0, 0, 0);
  EXPECT_EQ(channel.Take(), (Calls{"close 8 ba1", "show 2 ba2"}));
  book.ShowBottomBanner(3, AdsType::AT_Banner_Bottom, "offer", 0, 0, 0);
  EXPECT_EQ(channel.Take(), Calls{});  // already on show
  book.NotShowBanner(4);
  EXPECT_EQ(channel.Take(), (Calls{"close 2 ba2"}));
  // Form 4 wants no banner but still takes a place in the list; that entry is what keeps form 3's
  // banner hidden until form 4 closes.
  ASSERT_EQ(book.ShowBannerFormList.size(), 4u);

  book.CloseBottomBanner(3);  // not the form in front: nothing happens
  EXPECT_EQ(book.ShowBannerFormList.size(), 4u);
  book.CloseBottomBanner(4);
  EXPECT_EQ(channel.Take(), (Calls{"show 2 ba2"}));
  // Form 2 wants the same bottom banner that form 3 had, so nothing is sent.
  book.CloseBottomBanner(3);
  EXPECT_EQ(channel.Take(), Calls{});
  book.CloseBottomBanner(2);
  EXPECT_EQ(channel.Take(), (Calls{"close 2 ba2", "show 8 ba1"}));
  EXPECT_EQ(book.ShowBannerFormList.back().ShowAdsType, AdsType::AT_NativeBanner);
  book.CloseBottomBanner(1);
  EXPECT_EQ(channel.Take(), (Calls{"close 8 ba1"}));
  EXPECT_TRUE(book.ShowBannerFormList.empty());
  book.CloseBottomBanner(1);  // an empty list only logs
  EXPECT_EQ(channel.Take(), Calls{});
}

// Readiness is switched between calls, so the same wish can lead to a different banner each time
// it is weighed.
TEST_F(BannerFixture, AWishThatIsNotReadyTakesTheOtherKindOrKeepsTheBannerOnShow) {
  channel.nativeReady = false;
  book.ShowBottomBanner(1, AdsType::AT_NativeBanner, "lobby", 0, 0, 0);
  EXPECT_EQ(channel.Take(), (Calls{"show 2 ba2"}));  // the native one is not ready: bottom instead
  channel.nativeReady = true;
  book.ShowBottomBanner(2, AdsType::AT_NativeBanner, "garage", 0, 0, 0);
  EXPECT_EQ(channel.Take(), (Calls{"close 2 ba2", "show 8 ba1"}));
  book.CloseBottomBanner(2);  // the native banner on show now serves form 1, which wanted it
  EXPECT_EQ(channel.Take(), Calls{});
  EXPECT_EQ(book.ShowBannerFormList.back().ShowAdsType, AdsType::AT_NativeBanner);

  book.ShowBottomBanner(3, AdsType::AT_Banner_Bottom, "shop", 0, 0, 0);
  EXPECT_EQ(channel.Take(), (Calls{"close 8 ba1", "show 2 ba2"}));
  channel.nativeReady = false;
  book.CloseBottomBanner(3);  // form 1's native banner is not ready: the bottom one stays
  EXPECT_EQ(channel.Take(), Calls{});
  ASSERT_EQ(book.ShowBannerFormList.size(), 1u);
  // Form 1 asked for the native banner, yet its entry now names the bottom one: the field follows
  // the banner in use, not the first wish. The size check comes first because back() on an empty
  // list is undefined.
  EXPECT_EQ(book.ShowBannerFormList.back().ShowAdsType, AdsType::AT_Banner_Bottom);
}

// A show report can arrive after the front form has asked for no banner. The book must then send a
// close itself, or the banner would stay over that form.
TEST_F(BannerFixture, ReportsOfShownBannersAreClosedWhileTheFrontFormWantsNone) {
  book.NotShowBanner(7);
  EXPECT_EQ(channel.Take(), Calls{});
  QB::QBAdData shown;
  shown.mType = 8;
  shown.mStatus = static_cast<int32_t>(QB::CallBackStatus::CALL_AD_SHOW);
  book.OnBannerStatus(shown);
  // The flag follows the platform's reports, not the book's own requests: it is still true
  // although the close has already been sent, and drops only with the CALL_CLOSE report below.
  EXPECT_TRUE(book.NativeBannerIsShowed);
  EXPECT_EQ(channel.Take(), (Calls{"close 8 ba1"}));
  shown.mStatus = static_cast<int32_t>(QB::CallBackStatus::CALL_CLOSE);
  book.OnBannerStatus(shown);
  EXPECT_FALSE(book.NativeBannerIsShowed);
}

}  // namespace
