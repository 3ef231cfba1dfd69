/*
 * Picks the discounted car of the day and answers how long its offer still runs. The profile holds
 * the whole state, a start time and a car id, and the queries derive the rest from these and the
 * clock, so no timer has to be stopped.
 */
#include "rules/discount.h"

#include <vector>

#include "clock/clock.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/ownership.h"
#include "rules/services.h"

namespace rules {

void ChooseAdDiscount(game::GameContext& ctx) {
  profile::PlayerData* p = rules::svc::Profile(ctx);
  if (!p) return;
  const std::int64_t now = ctx.clock.NowMillis();
  // Dates compare as whole local days, so a clock set back never re-draws.
  if (timing::Clock::DaysOf(ctx.clock.Now()) <= timing::Clock::DaysOf(timing::Clock::FromMillis(p->AdDiscountStart)))
    return;
  // Stored before the candidates are known, so a day without any candidate is used up as well.
  p->AdDiscountStart = now;
  std::vector<int> candidates;
  const auto& cars = DBTool::get_db_cars(ctx.tables).Table;
  for (std::size_t i = 1; i < cars.size(); ++i) {
    const tables::tmpl_carEntity& car = cars[i];
    if (!car.unlock.empty() && car.unlock.front() == '3' && !IsCarUnLock(ctx, car)) candidates.push_back(car.id);
  }
  p->AdDiscountItemId =
      candidates.empty()
          ? 0
          : candidates[static_cast<std::size_t>(rules::svc::Draw(ctx, static_cast<int>(candidates.size())))];
}

std::int64_t AdDiscountMillisLeft(game::GameContext& ctx) {
  const profile::PlayerData* p = rules::svc::Profile(ctx);
  // The stored id counts from 1 while IsCarUnLock takes an index from 0. Getting the car ends the
  // discount early.
  if (!p || p->AdDiscountItemId == 0 || IsCarUnLock(ctx, p->AdDiscountItemId - 1)) return 0;
  const std::int64_t now = ctx.clock.NowMillis();
  // A start after now means the clock was set back: the discount is over rather than longer.
  if (p->AdDiscountStart > now) return 0;
  // With a start at 1,000,000 and now at 1,240,000, 360,000 ms remain, which is six minutes.
  const std::int64_t left = p->AdDiscountStart + kAdDiscountMillis - now;
  return left > 0 ? left : 0;
}

bool IsAdDiscountActive(game::GameContext& ctx) { return AdDiscountMillisLeft(ctx) > 0; }

bool IsAdDiscountCar(game::GameContext& ctx, int carId) {
  const profile::PlayerData* p = rules::svc::Profile(ctx);
  // Id 0 is refused because the profile stores 0 when no car was chosen.
  return p && carId != 0 && p->AdDiscountItemId == carId && IsAdDiscountActive(ctx);
}

}  // namespace rules
