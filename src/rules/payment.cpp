#include "rules/payment.h"

#include "bridge/ad_types.h"
#include "profile/game_data.h"
#include "rules/discount.h"
#include "rules/services.h"

namespace rules {
namespace {

std::vector<int>* VideoCounter(PlayerData& p, const Purchase& purchase) { return p.GetAdCoinList(purchase.uType); }

bool ShortOf(const PlayerData& p, int kind, int price, int watched) {
  switch (kind) {
    case 1:
      return p.goldcoin < price;
    case 2:
      return p.diamond < price;
    case 3:
      return watched < price;
    default:
      return false;
  }
}

void OfferTopUp(int kind, std::function<void()> afterGrant) {
  const bool coins = kind == 1;
  QB::FormAction grant = [coins, afterGrant = std::move(afterGrant)] {
    if (PlayerData* p = svc::Profile()) {
      if (coins)
        p->goldcoin += kCoinTopUp;
      else
        p->diamond += kGemTopUp;
    }
    svc::RefreshLobby(-1, -1);
    if (afterGrant) afterGrant();
  };
  svc::ShowForm("AdPanel2", std::move(grant),
                {svc::L(coins ? "video文本1" : "video文本2"), std::string(coins ? "sp1" : "sp2")});
}

}  // namespace

int WatchedCount(const Purchase& purchase) {
  PlayerData* p = svc::Profile();
  if (!p) return 0;
  const std::vector<int>* counter = VideoCounter(*p, purchase);
  return counter ? GameData::GetListItem(*counter, purchase.uId) : 0;
}

bool IsPurchaseShort(const Purchase& purchase) {
  const PlayerData* p = svc::Profile();
  return p && ShortOf(*p, purchase.kind, purchase.price, WatchedCount(purchase));
}

bool IsDiscountedPurchase(const Purchase& purchase) {
  return purchase.uType == 2 && DBTool::IsAdDiscountCar(purchase.uId + 1);
}

PayOutcome ConfirmPurchase(const Purchase& purchase, PurchaseEvents events) {
  PlayerData* p = svc::Profile();
  if (p && !IsPurchaseShort(purchase)) {
    if (purchase.kind == 2)
      p->diamond -= purchase.price;
    else if (purchase.kind == 1)
      p->goldcoin -= purchase.price;
    if (events.completion) events.completion();
    svc::RefreshLobby(-1, -1);
    if (events.close) events.close();
    return PayOutcome::Paid;
  }
  if (purchase.kind == 3) {
    const bool discounted = IsDiscountedPurchase(purchase);
    const char* placement = purchase.uType == 2 ? (discounted ? "sp13" : "sp4") : "sp5";
    svc::ShowAd(QB::AdsType::AT_RewardVideo, placement, [purchase, discounted, events](const QB::QBAdData& result) {
      if (result.Skipped()) return;
      if (!result.Succeeded()) {
        svc::Tip(kTipVideoLoading);
        return;
      }
      PlayerData* profile = svc::Profile();
      std::vector<int>* counter = profile ? VideoCounter(*profile, purchase) : nullptr;
      if (!counter) return;
      const int watched = GameData::GetListItem(*counter, purchase.uId) + (discounted ? 2 : 1);
      GameData::SetListItem(*counter, purchase.uId, watched);
      if (watched < purchase.price) {
        if (events.progressed) events.progressed(watched);
        return;
      }
      if (events.completion) events.completion();
      if (events.close) events.close();
      svc::RefreshLobby(-1, -1);
    });
    return PayOutcome::VideoRequested;
  }
  OfferTopUp(purchase.kind, events.toppedUp);
  return PayOutcome::TopUpOffered;
}

PayOutcome ConfirmCost(int kind, int price, std::function<void()> action, std::function<void()> refill) {
  PlayerData* p = svc::Profile();
  if (!p || ShortOf(*p, kind, price, 0)) {
    OfferTopUp(2, std::move(refill));
    return PayOutcome::TopUpOffered;
  }
  if (kind == 1)
    p->goldcoin -= price;
  else if (kind == 2)
    p->diamond -= price;
  svc::RefreshLobby(-1, -1);
  if (action) action();
  return PayOutcome::Paid;
}

}  // namespace rules
