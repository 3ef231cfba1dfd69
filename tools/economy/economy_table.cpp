/*
 * Turns a finished simulation into text: Markdown tables of vehicles and maps, a list of
 * milestones and a log of purchases. EconomyTable writes both tables through the same row code,
 * passing the other list along so that each item can name its best partner, and then adds the
 * figures from FindMilestones. The player is only read, and no state is kept between calls.
 * Throughout, a negative run means that something did not happen and 0 means it was there from the
 * start.
 */
#include "economy/economy_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "tables/number_text.h"

namespace economy {
namespace {

// The values go straight to snprintf, so strings must be passed as c_str() and each type must
// match its format. Text beyond 511 characters is cut off, and in a table row that would take the
// closing newline with it.
std::string Line(const char* format, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

std::string RunText(int run) { return run < 0 ? "never" : run == 0 ? "start" : std::to_string(run); }

// A single item still locked makes the whole answer -1, because "all unlocked" was not reached. An
// empty list gives 0.
int LastUnlock(const std::vector<ItemProgress>& items) {
  int last = 0;
  for (const ItemProgress& item : items) {
    if (item.unlockRun < 0) return -1;
    last = std::max(last, item.unlockRun);
  }
  return last;
}

std::string ItemRows(const std::vector<ItemProgress>& items, const std::vector<ItemProgress>& others) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemProgress& it = items[i];
    // bestWith is an index into the other list. It is checked at both ends, so an item without a
    // partner shows "-".
    const std::string with = it.bestWith >= 0 && static_cast<std::size_t>(it.bestWith) < others.size()
                                 ? others[static_cast<std::size_t>(it.bestWith)].name
                                 : "-";
    out += Line("| %zu | %s | %s | %s | %d | %d | %d | %d | %s |\n", i + 1, it.name.c_str(), it.unlock.c_str(),
                RunText(it.unlockRun).c_str(), it.unlockDay, it.runs, it.firstDistance, it.bestDistance, with.c_str());
  }
  return out;
}

}  // namespace

Milestones FindMilestones(const SimulatedPlayer& player) {
  Milestones m;
  std::vector<int> runs;
  for (const PurchaseEvent& e : player.Purchases()) {
    runs.push_back(e.run);
    // Purchases come in order, so the first part found is the earliest; the test for a negative
    // value keeps later ones from replacing it.
    if (e.item.kind == Target::Kind::Part && m.firstUpgradeRun < 0) m.firstUpgradeRun = e.run;
  }
  // Unlock runs are added to the purchases because an item may also open without being bought. A
  // run that appears twice only adds a gap of 0.
  for (const ItemProgress& v : player.Vehicles()) runs.push_back(v.unlockRun);
  std::vector<int> owned;
  for (const ItemProgress& v : player.Vehicles())
    if (v.unlockRun >= 0) owned.push_back(v.unlockRun);
  std::sort(owned.begin(), owned.end());
  // Vehicles owned from the start count as run 0, so unlock runs 0, 12 and 5 sort to 0, 5, 12 and
  // give 5.
  if (owned.size() >= 2) m.secondVehicleRun = owned[1];
  m.allVehiclesRun = LastUnlock(player.Vehicles());
  m.allMapsRun = LastUnlock(player.Maps());
  for (const ItemProgress& map : player.Maps()) runs.push_back(map.unlockRun);
  // Items never unlocked carry -1 and must go before sorting, or they would come first and distort
  // the gaps.
  std::erase_if(runs, [](int r) { return r < 0; });
  std::sort(runs.begin(), runs.end());
  int previous = 0;
  for (int r : runs) {
    // Runs 3, 3 and 10 give gaps of 3, 0 and 7, so the longest wait is 7, from run 3. Of equally
    // long waits the earliest is kept.
    if (r - previous > m.longestWait) {
      m.longestWait = r - previous;
      m.longestWaitFrom = previous;
    }
    previous = r;
  }
  // Waiting at the end counts too, unless there is nothing left to buy.
  if (!player.Done() && player.RunsPlayed() - previous > m.longestWait) {
    m.longestWait = player.RunsPlayed() - previous;
    m.longestWaitFrom = previous;
  }
  return m;
}

std::string EconomyTable(const SimulatedPlayer& player) {
  // Used as a format itself: the two placeholders take the kind of item and the word after "best",
  // giving "best on" for vehicles and "best with" for maps.
  const char* header =
      "| # | %s | unlock | unlocked at run | day | runs | first run m | best m | best %s |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  std::string out = Line("%d runs over %d days.\n\n", player.RunsPlayed(), player.Day());
  out += Line(header, "vehicle", "on");
  out += ItemRows(player.Vehicles(), player.Maps());
  out += "\n";
  out += Line(header, "map", "with");
  out += ItemRows(player.Maps(), player.Vehicles());

  const Milestones m = FindMilestones(player);
  out += "\n";
  out += Line("- first part upgrade after run %s\n", RunText(m.firstUpgradeRun).c_str());
  out += Line("- second vehicle after run %s\n", RunText(m.secondVehicleRun).c_str());
  out += Line("- every vehicle after run %s, every map after run %s\n", RunText(m.allVehiclesRun).c_str(),
              RunText(m.allMapsRun).c_str());
  out +=
      Line("- longest wait for the next purchase or unlock: %d runs (from run %d)\n", m.longestWait, m.longestWaitFrom);
  int parts = 0;
  for (const PurchaseEvent& e : player.Purchases()) parts += e.item.kind == Target::Kind::Part;
  out += Line("- part levels bought: %d\n", parts);
  const SimulatedPlayer::Income& in = player.Earned();
  out += Line("- coins from runs %s, from top-up videos %s, from sign-in, tasks and achievements %s\n",
              tables::NumberText().FormatN0(in.runCoins).c_str(), tables::NumberText().FormatN0(in.videoCoins).c_str(),
              tables::NumberText().FormatN0(in.otherCoins).c_str());
  out += Line("- gems from runs %lld, from top-up videos %lld, from sign-in, tasks and achievements %lld\n", in.runGems,
              in.videoGems, in.otherGems);
  out += Line("- videos: %d top-ups, %d towards unlocks\n", in.topUpVideos, in.unlockVideos);
  return out;
}

std::string PurchaseLog(const SimulatedPlayer& player) {
  std::string out = "\nPurchases (run, day, what, price):\n";
  const auto& cars = player.Vehicles();
  const auto& maps = player.Maps();
  for (const PurchaseEvent& e : player.Purchases()) {
    std::string what;
    switch (e.item.kind) {
      case Target::Kind::Vehicle:
        what = "vehicle " + cars[static_cast<std::size_t>(e.item.index)].name;
        break;
      case Target::Kind::Map:
        what = "map " + maps[static_cast<std::size_t>(e.item.index)].name;
        break;
      case Target::Kind::Part:
        what = "part " + std::to_string(e.item.index + 1) + " level " + std::to_string(e.level);
        break;
    }
    static const char* const kCurrency[] = {"", "coins", "gems", "videos"};
    // payKind picks the currency name and is clamped to the table: 0 prints no name, and anything
    // above 3 reads as "videos".
    out += Line("  %4d %3d %s %s %s\n", e.run, e.day, what.c_str(), tables::NumberText().FormatN0(e.item.price).c_str(),
                kCurrency[std::clamp(e.item.payKind, 0, 3)]);
  }
  return out;
}

}  // namespace economy
