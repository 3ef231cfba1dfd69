#pragma once
// The simulated player's progress as Markdown: per vehicle and map the run at which it unlocked
// and the distances reached, then the milestones the prices are tuned against.
#include <string>

#include "economy/simulated_player.h"

namespace economy {

struct Milestones {
  int firstUpgradeRun = -1;   // runs played before the first part level was bought
  int secondVehicleRun = -1;  // ... before a second vehicle was owned
  int allVehiclesRun = -1;    // ... before every vehicle was owned (-1: not within the runs)
  int allMapsRun = -1;
  int longestWait = 0;      // most runs between two purchases (or from the start to the first)
  int longestWaitFrom = 0;  // the run that wait started at
};

Milestones FindMilestones(const SimulatedPlayer& player);
std::string EconomyTable(const SimulatedPlayer& player);
// Every purchase in order, one line each.
std::string PurchaseLog(const SimulatedPlayer& player);

}  // namespace economy
