#pragma once
// The payment rule of the purchase confirmation ("UpgradePanel") and of the cost confirmation
// ("CostPanel"). The panels show the state and call these on their pay button.
#include <functional>
#include <string>

namespace game {
class GameContext;
}

namespace rules {

// What the purchase confirmation was opened with.
struct Purchase {
  int kind = 0;  // 1 coins, 2 gems, 3 watched videos; any other kind costs nothing
  int price = 0;
  int uType = 0;  // 2 car, 1 map, 0 part level
  int uId = 0;    // 0-based index of the car or map
};

// Videos watched towards the target (kind 3 counters exist for cars and maps only).
int WatchedCount(game::GameContext& ctx, const Purchase& purchase);
// The player cannot pay yet.
bool IsPurchaseShort(game::GameContext& ctx, const Purchase& purchase);
// A car under the running vehicle discount: videos count double and use placement "sp13".
bool IsDiscountedPurchase(game::GameContext& ctx, const Purchase& purchase);

struct PurchaseEvents {
  std::function<void()> completion;             // the request's completion action (marks the item bought)
  std::function<void()> close;                  // close the purchase confirmation
  std::function<void(int watched)> progressed;  // a video counted but the price is not reached yet
  std::function<void()> toppedUp;               // a top-up video paid out coins or gems: re-check the price
};

enum class PayOutcome { Paid, VideoRequested, TopUpOffered };

// The pay button. Not short: takes the price, runs the completion, refreshes the lobby, closes.
// Short of videos: plays a rewarded video ("sp13" discounted car, "sp4" car, "sp5" map); each completed
// video counts 1 (2 under the discount) and the purchase completes once the count reaches the price.
// Short of coins / gems: opens the top-up offer "AdPanel2" ("video文本1"/"sp1" +100000 coins,
// "video文本2"/"sp2" +10 gems).
PayOutcome ConfirmPurchase(game::GameContext& ctx, const Purchase& purchase, PurchaseEvents events);

// The cost confirmation's pay button (kind 1 coins / 2 gems). When short it offers the gem video
// ("video文本2", "sp2", +10 gems) and calls `refill` after it paid out; otherwise it takes the price,
// refreshes the lobby and runs `action` (the panel stays open).
PayOutcome ConfirmCost(game::GameContext& ctx, int kind, int price, std::function<void()> action,
                       std::function<void()> refill = {});

// Top-up amounts of the offer videos.
inline constexpr int kCoinTopUp = 100000;
inline constexpr int kGemTopUp = 10;

}  // namespace rules
