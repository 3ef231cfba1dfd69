#pragma once
// A simulated player working through the game's progression over weeks: ten runs and five
// rewarded videos a day, the sign-in and the daily tasks, achievements and the daily challenge
// claimed, coins and gems spent greedily. Every purchase, claim and reward goes through the
// game's own progression rules against the loaded profile; the runs themselves come from a
// RunDriver (real headless runs in the tool, fixed records in tests).
#include <functional>
#include <string>
#include <vector>

#include "economy/instant_menu.h"
#include "rules/racing_data.h"
#include "rules/services.h"

namespace game {
class GameContext;
}

namespace economy {

// One run as the driver saw it. The driver hands the record to the end-of-run update itself
// (DBTool::RacingOver), as the game does.
struct RunOutcome {
  rules::RacingData record;
  std::string reason;  // "fuel", "head", "stuck", "time"
  double seconds = 0;  // simulated game seconds
};
// Drives vehicle index `car` on map index `map` with the context's profile as it stands.
using RunDriver = std::function<RunOutcome(int car, int map)>;

struct PlayerHabits {
  int runsPerDay = 10;
  int videosPerDay = 5;
  int firstHour = 9;           // local hour of the day's first run
  int minutesBetweenRuns = 2;  // in the lobby between runs, on top of the run itself
  bool playChallenge = true;   // the day's first run is the daily challenge
};

// Something the player wants: the next vehicle or map of the garage order that is priced in a
// currency, or the next level of a part of the vehicle it drives.
struct Target {
  enum class Kind { Vehicle, Map, Part } kind = Kind::Part;
  int index = -1;   // car, map or part index
  int payKind = 1;  // 1 coins, 2 gems, 3 videos
  int price = 0;    // in that currency
};

struct PurchaseEvent {
  int run = 0;  // runs played when it was bought (0: before the first run)
  int day = 0;  // 1-based day
  Target item;
  int level = 0;  // part level reached (1-based); 0 for vehicles and maps
};

// Per vehicle or map: when it became the player's and how far it went.
struct ItemProgress {
  std::string name;
  std::string unlock;  // its unlock code
  int unlockRun = -1;  // runs played when it was unlocked; -1 never
  int unlockDay = 0;
  int runs = 0;           // runs driven with it / on it
  int bestDistance = 0;   // metres
  int bestWith = -1;      // the map (for a vehicle) or vehicle (for a map) of the best distance
  int firstDistance = 0;  // metres of its first run
};

class SimulatedPlayer {
 public:
  // Starts a new profile in `ctx` and answers the rules' forms, ads and popups itself; the
  // context's tables must be readable. The context must outlive the player.
  SimulatedPlayer(game::GameContext& ctx, RunDriver driver, PlayerHabits habits);
  ~SimulatedPlayer();
  SimulatedPlayer(const SimulatedPlayer&) = delete;
  SimulatedPlayer& operator=(const SimulatedPlayer&) = delete;

  // Plays whole days until at least `runs` runs are done (or everything is owned and maxed, when
  // `stopWhenDone`).
  void Play(int runs, bool stopWhenDone = false);

  int RunsPlayed() const { return runs_; }
  int Day() const { return day_; }
  const std::vector<ItemProgress>& Vehicles() const { return vehicles_; }
  const std::vector<ItemProgress>& Maps() const { return maps_; }
  const std::vector<PurchaseEvent>& Purchases() const { return purchases_; }
  const std::vector<RunOutcome>& Runs() const { return outcomes_; }
  // Coins and gems earned by source, for the report.
  struct Income {
    long long runCoins = 0, runGems = 0, videoCoins = 0, videoGems = 0, otherCoins = 0, otherGems = 0;
    int unlockVideos = 0, topUpVideos = 0;
  };
  const Income& Earned() const { return income_; }
  // The vehicle and map the player drives now: the newest owned of each.
  int CurrentCar() const;
  int CurrentMap() const;
  // What the player wants next in a currency (1 coins, 2 gems, 3 videos): the next vehicle and the
  // next map of their order when priced in it, and for coins the next level of each part of the
  // driven vehicle (of the other vehicles owned once it is at its top); the cheapest of these
  // (coins) or the vehicle before the map. False when none.
  bool NextTarget(int payKind, Target& target) const;
  // Nothing is left to buy in any currency.
  bool Done() const;

 private:
  void StartDay();
  void PlayOneRun();
  void ClaimRewards();
  // After a run: buys what it can afford, cheapest first, and watches the videos today allows so
  // far (they are spread over the day's runs): towards a video unlock, else a coin top-up.
  void Spend();
  bool Pay(const Target& target);
  bool WatchVideoFor(const Target& target);
  bool VideoAllowed() const;
  void NoteUnlocks();
  void Record(const RunOutcome& outcome, int car, int map);

  profile::PlayerData& Profile() const;
  std::vector<int> CarsByOrder() const;

  game::GameContext& ctx_;
  RunDriver driver_;
  PlayerHabits habits_;
  InstantMenu menu_;
  rules::Services services_;
  rules::Services* previousServices_ = nullptr;
  int runs_ = 0;
  int day_ = 0;
  int runsToday_ = 0;
  int videosToday_ = 0;
  std::vector<ItemProgress> vehicles_;
  std::vector<ItemProgress> maps_;
  std::vector<PurchaseEvent> purchases_;
  std::vector<RunOutcome> outcomes_;
  Income income_;
};

}  // namespace economy
