#pragma once
// The daily vehicle discount: one locked video-unlocked car per local day whose videos count
// double for ten minutes from the moment it was chosen.
#include <cstdint>

namespace game {
class GameContext;
}

namespace rules {

inline constexpr std::int64_t kAdDiscountMillis = 10 * 60 * 1000;

// Run each time a run returns to the lobby: at most once per local day, restarts the discount and
// draws the car among the cars after the first whose unlock is by videos and which are not owned
// (0 when there is none).
void ChooseAdDiscount(game::GameContext& ctx);
// The discount is running: a car is chosen, still locked, and its ten minutes are not over.
bool IsAdDiscountActive(game::GameContext& ctx);
// The running discount is for this car (1-based id).
bool IsAdDiscountCar(game::GameContext& ctx, int carId);
// Milliseconds left of the running discount, 0 when none runs (the header's "m:ss").
std::int64_t AdDiscountMillisLeft(game::GameContext& ctx);

}  // namespace rules
