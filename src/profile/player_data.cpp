/*
 * Turns a code into a pointer to the profile's own list, not a copy.
 */
#include "profile/player_data.h"

namespace profile {

std::vector<int>* PlayerData::GetAdCoinList(int u_type) {
  if (u_type == 2) return &ad_car_coin;
  if (u_type == 1) return &ad_map_coin;
  return nullptr;
}

}  // namespace profile
