#pragma once
// The saved player profile (Data.json) and its records. Field order is the file order; the
// defaults are those of a new profile. Per-index lists start empty and grow on demand
// (GameData::GetListItem / SetListItem); an absent entry reads as 0.
#include <array>
#include <cstdint>
#include <vector>

#include "clock/tiktok_controller.h"

namespace profile {

// Today's run statistics, summed over today's runs.
struct TongJiData {
  int fuel = 0;
  int diamond = 0;
  int gold = 0;
  int flip = 0;
  int backflip = 0;
  int neckflip = 0;
  int distance = 0;
  int jump = 0;
  int hitTree = 0;
  int hitTomb = 0;
  int rewardAd = 0;
  int intersititialAd = 0;
};

struct DailyTask {
  std::int64_t time = 0;       // whole local days since 1970-01-01 of the draw
  std::array<int, 3> ids{};    // task ids
  std::array<int, 3> state{};  // 0 open, 1 done, 2 claimed
  int jl_map_id = 0;           // map index of today's challenge
  int jl_dis = 0;
  int jl_type = 0;  // 0 coins, 1 gems, 2 nitrogen
  int jl_num = 0;
  int jl_times = 0;
  int jl_state = 0;  // 0 open, 2 rewarded
};

inline constexpr int kMaxCars = 15;
inline constexpr int kMaxMaps = 20;
inline constexpr int kMaxAchievements = 47;
inline constexpr int kBestDistanceStride = 30;  // gaofen index = car index + map index * 30

struct AchieveData {
  int distance = 0;
  int unlockLevel = 0;
  int unlockCar = 0;
  int maxCar = 0;
  int flip = 0;
  int backflip = 0;
  int neckflip = 0;
  int sigle_gold = 0;
  std::array<int, kMaxCars> car_dis{};
  std::array<int, kMaxCars> car_jump{};
  int complete_achieve = 0;
  int get_fuel = 0;
  std::array<int, kMaxMaps> map_dis{};
};

struct AchieveState {
  std::vector<int> state = std::vector<int>(kMaxAchievements, 0);  // resized to the table's rows
  std::vector<int> ids;                                            // claimed achievement indices
  std::array<int, kMaxAchievements> compl_ids{};
};

// Analytics milestones.
struct DataDot {
  int playtimes = 0;
  bool play1 = false, play2 = false, play3 = false, play4 = false, play5 = false;
  bool play6 = false, play7 = false, play8 = false, play9 = false, play10 = false;
  int frist_midRun = 0;
  int ui_gameover = 0;
  bool over1 = false, over2 = false, over3 = false, over4 = false, over5 = false;
  bool over6 = false, over7 = false, over8 = false, over9 = false, over10 = false;
  int interstitial_advert = 0;
  bool interstitial6 = false, interstitial8 = false, interstitial10 = false;
  int reward_advert = 0;
  bool reward4 = false;
  int new_car = 0;
  bool car1 = false, car2 = false, car3 = false;
  int new_map = 0;
  bool map1 = false, map2 = false, map3 = false;
  int distanceless100 = 0, distanceless200 = 0, distanceless300 = 0, distanceless400 = 0, distanceless500 = 0,
      distanceless600 = 0, distance = 0;
  bool FinishTask = false;
};

struct PlayerData {
  int diamond = 0;
  int goldcoin = 0;
  int nitrogen = 3;
  std::vector<int> ad_car_coin;  // per car index: rewarded videos watched towards its unlock
  std::vector<int> ad_map_coin;  // per map index
  int carID = 0;                 // selected car index
  int mapID = 0;                 // selected map index
  bool double_award = false;
  timing::TiktokController tiktokController;
  std::int64_t offline_ticks = 0;  // local time of the last save, 100 ns ticks since year 1
  TongJiData dailydata;
  DailyTask dailytask;
  AchieveData achieveData;
  AchieveState achieveState;
  std::vector<int> maps;         // per map index: 1 bought
  std::vector<int> cars;         // per car index: 1 bought
  std::vector<int> parts;        // per part index: fitted level index
  std::vector<int> unlockparts;  // per part index: highest bought level index
  std::vector<int> gaofen;       // best distance per car index + map index * 30
  DataDot dataDot;
  std::int64_t LastSignIn = 0;  // local ms since 1970 of the last sign-in claim
  int SignInTimes = 0;
  std::int64_t AdDiscountStart = 0;
  int AdDiscountItemId = 0;  // car id of today's discount; 0 none
  int GoldDiscountTimes = 0;
  int isOnPo = 1;
  int isPassPo = 1;
  int isOn2KM = 1;
  int isBuyCar = 1;
  int isGushN2 = 1;

  // 2: ad_car_coin, 1: ad_map_coin, anything else: nullptr.
  std::vector<int>* GetAdCoinList(int u_type);
};

}  // namespace profile
