#pragma once
// Who owns which car and map, and the purchase request that opens the purchase confirmation.
#include <functional>

#include "tables/db_tool.h"

namespace game {
class GameContext;
}

namespace rules {

// Owned when the unlock code is -1, or "4:n" with at least n sign-in claims, or any other
// "kind:amount" whose bought flag is set. Malformed codes and ids without a row: not owned.
bool IsCarUnLock(game::GameContext& ctx, const tables::tmpl_carEntity& car);
bool IsCarUnLock(game::GameContext& ctx, int carIndex);
bool IsMapUnLock(game::GameContext& ctx, const tables::tmpl_mapEntity& map);
bool IsMapUnLock(game::GameContext& ctx, int mapIndex);

// Opens "SignInPanel" for sign-in items, otherwise "UpgradePanel" with (title, description, kind,
// price, target type 2 car / 1 map, index, picture). When the purchase completes the item is marked
// bought and `callback` runs. Nothing is saved here.
void BuyCar(game::GameContext& ctx, int carId, std::function<void()> callback = {});
void BuyCar(game::GameContext& ctx, const tables::tmpl_carEntity& car, std::function<void()> callback = {});
void BuyMap(game::GameContext& ctx, int mapId, std::function<void()> callback = {});
void BuyMap(game::GameContext& ctx, const tables::tmpl_mapEntity& map, std::function<void()> callback = {});

// The vehicle of the one-time offer: a run that ends gliding out of fuel far out with enough coins
// arms it, and the next lobby start offers it. One vehicle for both (0-based index).
inline constexpr int kOfferCarIndex = 6;
// The offer vehicle exists in the table and is still locked.
bool IsOfferCarLocked(game::GameContext& ctx);

}  // namespace rules
