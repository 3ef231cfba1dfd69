#include "rules/discount.h"

#include <vector>

#include "clock/clock.h"
#include "profile/game_data.h"
#include "rules/ownership.h"
#include "rules/services.h"

namespace DBTool {

void ChooseAdDiscount() {
  PlayerData* p = rules::svc::Profile();
  if (!p) return;
  const std::int64_t now = Clock::NowMillis();
  // Dates compare as whole local days, so a clock set back never re-draws.
  if (Clock::DaysOf(Clock::Now()) <= Clock::DaysOf(Clock::FromMillis(p->AdDiscountStart))) return;
  p->AdDiscountStart = now;
  std::vector<int> candidates;
  const auto& cars = get_db_cars().Table;
  for (std::size_t i = 1; i < cars.size(); ++i) {
    const tmpl_carEntity& car = cars[i];
    if (!car.unlock.empty() && car.unlock.front() == '3' && !IsCarUnLock(car)) candidates.push_back(car.id);
  }
  p->AdDiscountItemId =
      candidates.empty() ? 0
                         : candidates[static_cast<std::size_t>(rules::svc::Draw(static_cast<int>(candidates.size())))];
}

std::int64_t AdDiscountMillisLeft() {
  const PlayerData* p = rules::svc::Profile();
  if (!p || p->AdDiscountItemId == 0 || IsCarUnLock(p->AdDiscountItemId - 1)) return 0;
  const std::int64_t left = p->AdDiscountStart + kAdDiscountMillis - Clock::NowMillis();
  return left > 0 ? left : 0;
}

bool IsAdDiscountActive() { return AdDiscountMillisLeft() > 0; }

bool IsAdDiscountCar(int carId) {
  const PlayerData* p = rules::svc::Profile();
  return p && carId != 0 && p->AdDiscountItemId == carId && IsAdDiscountActive();
}

}  // namespace DBTool
