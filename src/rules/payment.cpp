/*
 * Settles prices against the loaded profile. Coins and gems are debited at once, while a video
 * price is met by a stored counter that grows with each completed ad. A balance that falls short
 * leads to a top-up offer, which credits the profile later and leaves the price unpaid until the
 * pay button is used again. The callbacks keep a reference to the context and look the profile up
 * afresh when they run.
 */
#include "rules/payment.h"

#include "bridge/ad_types.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/discount.h"
#include "rules/reward_video.h"
#include "rules/services.h"

namespace rules {
namespace {

std::vector<int>* VideoCounter(profile::PlayerData& p, const Purchase& purchase) {
  return p.GetAdCoinList(purchase.uType);
}

// Having exactly the price is enough: 500 coins against 500 is not short. An unlisted kind is
// never short, which makes it free.
bool ShortOf(const profile::PlayerData& p, int kind, int price, int watched) {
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

void OfferTopUp(game::GameContext& ctx, int kind, std::function<void()> afterGrant) {
  const bool coins = kind == 1;
  QB::FormAction grant = [&ctx, coins, afterGrant = std::move(afterGrant)] {
    if (profile::PlayerData* p = svc::Profile(ctx)) {
      if (coins)
        p->goldcoin += kCoinTopUp;
      else
        p->diamond += kGemTopUp;
    }
    svc::RefreshLobby(ctx, -1, -1);
    // Runs after the credit, so a panel that re-checks its price here sees the new balance.
    if (afterGrant) afterGrant();
  };
  svc::ShowForm(ctx, "AdPanel2", std::move(grant),
                {svc::L(ctx, coins ? "video文本1" : "video文本2"), std::string(coins ? "sp1" : "sp2")});
}

}  // namespace

int WatchedCount(game::GameContext& ctx, const Purchase& purchase) {
  profile::PlayerData* p = svc::Profile(ctx);
  if (!p) return 0;
  const std::vector<int>* counter = VideoCounter(*p, purchase);
  return counter ? profile::GameData::GetListItem(*counter, purchase.uId) : 0;
}

bool IsPurchaseShort(game::GameContext& ctx, const Purchase& purchase) {
  const profile::PlayerData* p = svc::Profile(ctx);
  return p && ShortOf(*p, purchase.kind, purchase.price, WatchedCount(ctx, purchase));
}

bool IsDiscountedPurchase(game::GameContext& ctx, const Purchase& purchase) {
  // uId is a 0-based index and the discount test takes a 1-based id, so index 4 asks about car 5.
  return purchase.uType == 2 && IsAdDiscountCar(ctx, purchase.uId + 1);
}

PayOutcome ConfirmPurchase(game::GameContext& ctx, const Purchase& purchase, PurchaseEvents events) {
  profile::PlayerData* p = svc::Profile(ctx);
  // The profile test is needed beside the price test, because IsPurchaseShort also answers false
  // when no profile is loaded.
  if (p && !IsPurchaseShort(ctx, purchase)) {
    if (purchase.kind == 2)
      p->diamond -= purchase.price;
    else if (purchase.kind == 1)
      p->goldcoin -= purchase.price;
    // Completion comes before the refresh so that the lobby redraws with the item already marked
    // as bought.
    if (events.completion) events.completion();
    svc::RefreshLobby(ctx, -1, -1);
    if (events.close) events.close();
    return PayOutcome::Paid;
  }
  if (purchase.kind == 3) {
    const bool discounted = IsDiscountedPurchase(ctx, purchase);
    const char* placement = purchase.uType == 2 ? (discounted ? "sp13" : "sp4") : "sp5";
    // The discount is fixed when the video is requested, so one that ends during playback still
    // counts double.
    PlayRewardVideo(ctx, placement, [&ctx, purchase, discounted, events] {
      profile::PlayerData* profile = svc::Profile(ctx);
      std::vector<int>* counter = profile ? VideoCounter(*profile, purchase) : nullptr;
      if (!counter) return;
      // With a price of 5 and 4 videos watched, a discounted one gives 6. The total may pass the
      // price, hence the less-than test below. It is stored first, so partial progress is kept.
      const int watched = profile::GameData::GetListItem(*counter, purchase.uId) + (discounted ? 2 : 1);
      profile::GameData::SetListItem(*counter, purchase.uId, watched);
      if (watched < purchase.price) {
        if (events.progressed) events.progressed(watched);
        return;
      }
      if (events.completion) events.completion();
      if (events.close) events.close();
      svc::RefreshLobby(ctx, -1, -1);
    });
    return PayOutcome::VideoRequested;
  }
  OfferTopUp(ctx, purchase.kind, events.toppedUp);
  return PayOutcome::TopUpOffered;
}

PayOutcome ConfirmCost(game::GameContext& ctx, int kind, int price, std::function<void()> action,
                       std::function<void()> refill) {
  profile::PlayerData* p = svc::Profile(ctx);
  if (!p || ShortOf(*p, kind, price, 0)) {
    OfferTopUp(ctx, 2, std::move(refill));
    return PayOutcome::TopUpOffered;
  }
  if (kind == 1)
    p->goldcoin -= price;
  else if (kind == 2)
    p->diamond -= price;
  // This refresh precedes the action, so it cannot show what the action changes.
  svc::RefreshLobby(ctx, -1, -1);
  if (action) action();
  return PayOutcome::Paid;
}

}  // namespace rules
