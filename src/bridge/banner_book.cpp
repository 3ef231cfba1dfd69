/*
 * Keeps a stack of banner wishes, one entry per form, and turns changes at its top into show and
 * close requests sent as JSON over the channel. Opening a form picks a kind by readiness and
 * pushes an entry; closing the form in front pops its entry and settles what the form below gets.
 * An entry's ShowAdsType records what was requested, while the two showed flags follow the reports
 * given to OnBannerStatus. Forms must therefore close in the reverse order of opening for their
 * entries to be removed.
 */
#include "bridge/banner_book.h"

#include <spdlog/spdlog.h>

#include "bridge/ad_records.h"
#include "bridge/platform_interface.h"

namespace QB {

namespace {

constexpr const char* kClosedNotShown = "Close banner by is not show banner";

AdParam Request(AdsType type, const std::string& placement, const QBShowBannerData& counts) {
  AdParam p;
  p.mType = static_cast<int32_t>(type);
  p.mCpPlaceId = placement;
  p.mGameCount = counts.GameCount;
  p.mRoundCount = counts.RoundCount;
  p.mStage = counts.Stage;
  return p;
}

// Any kind but the native banner gives the native banner, None included; the caller passes one of
// the two bottom kinds.
AdsType Other(AdsType type) {
  return type == AdsType::AT_NativeBanner ? AdsType::AT_Banner_Bottom : AdsType::AT_NativeBanner;
}

}  // namespace

const std::string& BannerBook::PlaceIdOf(AdsType type) const {
  // Static, so the returned reference stays valid for kinds that have no placement.
  static const std::string none;
  if (type == AdsType::AT_NativeBanner) return NativeBannerPlaceId;
  if (type == AdsType::AT_Banner_Bottom) return BannerPlaceId;
  return none;
}

bool BannerBook::Ready(AdsType type, const QBShowBannerData& counts) {
  return channel_().CheckConfigAd(Request(type, PlaceIdOf(type), counts).ToJson());
}

void BannerBook::Show(AdsType type, const QBShowBannerData& counts) {
  // The flag is set before the request goes out, so a report handled during the call can clear it
  // without being overwritten afterwards.
  if (type == AdsType::AT_Banner_Bottom) DoShowBanner = true;
  if (type == AdsType::AT_NativeBanner) DoShowNativeBanner = true;
  channel_().ShowConfigAd(Request(type, PlaceIdOf(type), counts).ToJson());
}

void BannerBook::Close(AdsType type) {
  // Entries that ask for no banner hold None here, so closing the top entry's kind sends nothing
  // for them.
  if (type == AdsType::None) return;
  AdParam p;
  p.mType = static_cast<int32_t>(type);
  p.mCpPlaceId = PlaceIdOf(type);
  channel_().CloseConfigAd(p.ToJson());
}

void BannerBook::ShowBottomBanner(int32_t uiFormId, AdsType wanted, const std::string& sceneId, int32_t gameCount,
                                  int32_t roundCount, int32_t stage) {
  QBShowBannerData entry;
  entry.UIFormId = uiFormId;
  entry.TargetAdsType = wanted;
  entry.SceneId = sceneId;
  entry.GameCount = gameCount;
  entry.RoundCount = roundCount;
  entry.Stage = stage;
  // Read before the push, while the back is still the form being covered. After a no-banner entry
  // this is None, which differs from both kinds, so the banner is requested afresh.
  const AdsType previous = ShowBannerFormList.empty() ? AdsType::None : ShowBannerFormList.back().ShowAdsType;
  const bool bottomReady = Ready(AdsType::AT_Banner_Bottom, entry);
  const bool nativeReady = Ready(AdsType::AT_NativeBanner, entry);
  AdsType show = AdsType::AT_Banner_Bottom;
  // The wanted kind gives way only when it is not ready and the other one is. Wanting 8 with 8 not
  // ready and 2 ready gives 2; with neither ready, 8 is still requested. A wish other than 8
  // counts as a wish for 2.
  if (wanted == AdsType::AT_NativeBanner)
    show = !nativeReady && bottomReady ? AdsType::AT_Banner_Bottom : AdsType::AT_NativeBanner;
  else
    show = nativeReady && !bottomReady ? AdsType::AT_NativeBanner : AdsType::AT_Banner_Bottom;
  // When the kind stays the same nothing is sent, and the banner already up serves the new form
  // too.
  if (show != previous) {
    if (previous == Other(show)) Close(previous);
    Show(show, entry);
  }
  entry.ShowAdsType = show;
  ShowBannerFormList.push_back(std::move(entry));
}

void BannerBook::NotShowBanner(int32_t uiFormId) {
  if (!ShowBannerFormList.empty()) Close(ShowBannerFormList.back().ShowAdsType);
  // The flags follow reports, not the list, so these two checks also reach a banner that is up
  // while the top entry names the other kind or None.
  if (NativeBannerIsShowed) {
    spdlog::info(kClosedNotShown);
    Close(AdsType::AT_NativeBanner);
  }
  if (BannerIsShowed) {
    spdlog::info(kClosedNotShown);
    Close(AdsType::AT_Banner_Bottom);
  }
  QBShowBannerData entry;
  entry.UIFormId = uiFormId;
  entry.NotShowBanner = true;
  ShowBannerFormList.push_back(std::move(entry));
}

void BannerBook::CloseBottomBanner(int32_t uiFormId) {
  if (ShowBannerFormList.empty()) {
    spdlog::info("Not had show banner list");
    return;
  }
  // This reference and the one to the entry below point into the vector, so nothing may push to
  // the list before the pop.
  QBShowBannerData& top = ShowBannerFormList.back();
  if (top.UIFormId != uiFormId) {
    spdlog::info("last Formid is not same lastData.UIFormId: {}  uiFormId: {}", top.UIFormId, uiFormId);
    return;
  }
  if (ShowBannerFormList.size() == 1) {
    if (!top.NotShowBanner) Close(top.ShowAdsType);
    ShowBannerFormList.pop_back();
    return;
  }
  QBShowBannerData& below = ShowBannerFormList[ShowBannerFormList.size() - 2];
  if (top.ShowAdsType != below.ShowAdsType) {
    // The form below takes over whatever the top has on show, and the checks that follow compare
    // that with its wish. If it wants 2, had fallen back to 8, and the top shows 2, the wish is
    // now met and nothing is sent. Under a no-banner top it takes None, which leads to a new show
    // request.
    if (!below.NotShowBanner) below.ShowAdsType = top.ShowAdsType;
    if (below.ShowAdsType != below.TargetAdsType) {
      // Keeping the current banner needs one to be on show, so a no-banner top goes on to the show
      // request even when the wanted kind is not ready.
      if (!below.NotShowBanner && !Ready(below.TargetAdsType, below) && !top.NotShowBanner) {
        ShowBannerFormList.pop_back();  // the banner on show stays for the form below
        return;
      }
      if (!top.NotShowBanner) Close(top.ShowAdsType);
      if (!below.NotShowBanner) {
        Show(below.TargetAdsType, below);
        below.ShowAdsType = below.TargetAdsType;
      }
    }
  } else if (below.ShowAdsType != below.TargetAdsType && Ready(below.TargetAdsType, below)) {
    // Both forms share one kind, but the form below wanted the other and it has since become
    // ready: with 2 on show and 8 wanted, 2 is closed and 8 shown.
    Close(top.ShowAdsType);
    Show(below.TargetAdsType, below);
    below.ShowAdsType = below.TargetAdsType;
  }
  ShowBannerFormList.pop_back();
}

void BannerBook::OnBannerStatus(const QBAdData& report) {
  const auto type = static_cast<AdsType>(report.mType);
  if (type != AdsType::AT_NativeBanner && type != AdsType::AT_Banner_Bottom) return;
  const bool native = type == AdsType::AT_NativeBanner;
  // References select the flag pair for this kind, so one piece of code serves both banners.
  bool& requested = native ? DoShowNativeBanner : DoShowBanner;
  bool& showed = native ? NativeBannerIsShowed : BannerIsShowed;
  if (report.Status() == CallBackStatus::CALL_AD_SHOW) {
    requested = false;
    showed = true;
    // A banner requested earlier can report itself shown after a no-banner form has come to the
    // front, so it is closed at once. Its showed flag stays set until the close report.
    if (!ShowBannerFormList.empty() && ShowBannerFormList.back().NotShowBanner) {
      spdlog::info(kClosedNotShown);
      Close(type);
    }
  } else if (report.Status() == CallBackStatus::CALL_CLOSE) {
    requested = false;
    showed = false;
  }
}

}  // namespace QB
