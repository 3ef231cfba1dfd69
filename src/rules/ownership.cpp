/*
 * Answers whether a car or map is owned and starts its purchase. Cars and maps share one path,
 * Owned and Buy, which receive the profile's flag list as a member pointer. Buying only opens a
 * form; the item becomes owned later, when the form runs the completion that sets its flag.
 */
#include "rules/ownership.h"

#include <spdlog/spdlog.h>

#include <string>
#include <vector>

#include "analytics/data_dot_controller.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/services.h"
#include "rules/unlock_code.h"

namespace rules {
namespace {

using rules::svc::Profile;

// Ids count from 1 and the flag list from 0, so car 3 reads flag 2. The sign-in count is passed
// along because sign-in items are decided by it instead of a flag.
bool Owned(game::GameContext& ctx, const std::string& unlock, int id, std::vector<int> profile::PlayerData::*flags) {
  const profile::PlayerData* p = Profile(ctx);
  if (!p) return false;
  return rules::IsUnlocked(rules::ParseUnlockCode(unlock), p->SignInTimes,
                           profile::GameData::GetListItem(p->*flags, id - 1));
}

// The strings are references into the table row, so a target is meant to live only for the call to
// Buy.
struct BuyTarget {
  const char* what;  // "car" / "map"
  int id;
  const std::string& unlock;
  const std::string& name;
  const std::string& des;
  int uType;  // 2 car, 1 map
  const char* picturePrefix;
  std::vector<int> profile::PlayerData::*flags;
  void (analytics::DataDotController::*obtained)(profile::DataDot&);
};

void Buy(game::GameContext& ctx, const BuyTarget& t, std::function<void()> callback) {
  const rules::UnlockCode code = rules::ParseUnlockCode(t.unlock);
  // Sign-in items have to be caught before the pricing test, since their code also has the
  // kind:amount form but their amount is a number of claims, not a price.
  if (code.kind == rules::kUnlockSignIn) {
    rules::svc::ShowForm(ctx, "SignInPanel", {}, {});
    return;
  }
  if (!code.IsPriced()) {
    // A free item has nothing to pay; a malformed one cannot be priced.
    spdlog::warn("{} {} cannot be bought: unlock \"{}\"", t.what, t.id, t.unlock);
    return;
  }
  spdlog::info("buy {}:{}", t.what, t.id);
  const std::string title = rules::svc::L(ctx, "买") + " " + rules::svc::L(ctx, t.name) + "?";
  const int index = t.id - 1;
  // Copied out of the target because the completion runs after Buy may have returned, when the
  // target is gone.
  auto flags = t.flags;
  auto obtained = t.obtained;
  QB::FormAction completion = [&ctx, index, flags, obtained, callback = std::move(callback)] {
    // The profile is looked up again when the purchase completes instead of keeping a pointer from
    // the time of the request. The callback runs even if there is no profile by then.
    if (profile::PlayerData* p = Profile(ctx)) {
      (rules::svc::Analytics(ctx).*obtained)(p->dataDot);
      profile::GameData::SetListItem(p->*flags, index, 1);
    }
    if (callback) callback();
  };
  rules::svc::ShowForm(ctx, "UpgradePanel", std::move(completion),
                       {title, rules::svc::L(ctx, t.des), *code.kind, *code.amount, t.uType, index,
                        std::string(t.picturePrefix) + std::to_string(t.id)});
}

}  // namespace

bool IsCarUnLock(game::GameContext& ctx, const tables::tmpl_carEntity& car) {
  return Owned(ctx, car.unlock, car.id, &profile::PlayerData::cars);
}

// Takes an index from 0, unlike BuyCar, whose number is the id from 1. Index 2 looks up row 3, and
// an index without a row counts as locked.
bool IsCarUnLock(game::GameContext& ctx, int carIndex) {
  const tables::tmpl_carEntity* car = DBTool::get_db_cars(ctx.tables).GetEntity(carIndex + 1);
  return car && IsCarUnLock(ctx, *car);
}

bool IsMapUnLock(game::GameContext& ctx, const tables::tmpl_mapEntity& map) {
  return Owned(ctx, map.unlock, map.id, &profile::PlayerData::maps);
}

bool IsMapUnLock(game::GameContext& ctx, int mapIndex) {
  const tables::tmpl_mapEntity* map = DBTool::get_db_maps(ctx.tables).GetEntity(mapIndex + 1);
  return map && IsMapUnLock(ctx, *map);
}

// An unknown id is only logged: no form opens and the callback is dropped.
void BuyCar(game::GameContext& ctx, int carId, std::function<void()> callback) {
  if (const tables::tmpl_carEntity* car = DBTool::get_db_cars(ctx.tables).GetEntity(carId))
    BuyCar(ctx, *car, std::move(callback));
  else
    spdlog::warn("buy car: no car {}", carId);
}

void BuyCar(game::GameContext& ctx, const tables::tmpl_carEntity& car, std::function<void()> callback) {
  Buy(ctx,
      {"car", car.id, car.unlock, car.name, car.des, 2, "ui/car/", &profile::PlayerData::cars,
       &analytics::DataDotController::NewCar},
      std::move(callback));
}

void BuyMap(game::GameContext& ctx, int mapId, std::function<void()> callback) {
  if (const tables::tmpl_mapEntity* map = DBTool::get_db_maps(ctx.tables).GetEntity(mapId))
    BuyMap(ctx, *map, std::move(callback));
  else
    spdlog::warn("buy map: no map {}", mapId);
}

// Differs from the car version in target type 1, the map pictures, the map flags and the event for
// a new map.
void BuyMap(game::GameContext& ctx, const tables::tmpl_mapEntity& map, std::function<void()> callback) {
  Buy(ctx,
      {"map", map.id, map.unlock, map.name, map.des, 1, "ui/map/", &profile::PlayerData::maps,
       &analytics::DataDotController::NewMap},
      std::move(callback));
}

bool IsOfferCarLocked(game::GameContext& ctx) {
  // The row is tested separately because IsCarUnLock is also false for a missing row, which would
  // look like a locked car. Index 6 means id 7.
  return DBTool::get_db_cars(ctx.tables).GetEntity(kOfferCarIndex + 1) != nullptr && !IsCarUnLock(ctx, kOfferCarIndex);
}

}  // namespace rules
