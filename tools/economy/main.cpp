// economy: plays a simulated player through the game's progression on real headless runs and
// prints, per vehicle and map, the run at which it unlocks and the distances reached; or, with
// --fuel-check, how far base and fully upgraded vehicles go before the fuel runs out.
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/economy_table.h"
#include "economy/fuel_check.h"
#include "economy/headless_driver.h"
#include "engine/assets/asset_store.h"
#include "engine/storage/writable_folder.h"
#include "game/game_context.h"
#include "tables/db_tool.h"

namespace {

// The defaults quoted here are plain text, so they have to change together with the initialisers
// in Args, PlayerHabits and DriverSettings.
constexpr const char* kUsage =
    "usage: economy [options]\n"
    "  --runs N            runs to play (default 300)\n"
    "  --runs-per-day N    (default 10)\n"
    "  --videos-per-day N  (default 5)\n"
    "  --no-challenge      never play the daily challenge\n"
    "  --limit SECONDS     a run still going then ends there (default 600)\n"
    "  --seed N            seed of the first run; run n uses seed + n (default 1)\n"
    "  --autopilot POLICY  (default balance)\n"
    "  --fuel-check        base and fully upgraded runs instead of a player\n"
    "  --cars LIST         vehicle indices for --fuel-check, e.g. 0,2,5 (default all)\n"
    "  --maps LIST         map indices for --fuel-check (default all)\n"
    "  --min-ratio R       how much further a top vehicle must go (default 1.3)\n"
    "  --content-dir DIR   the content folder (default: the source tree's content/)\n"
    "  --out FILE          also write the table to FILE\n"
    "  --verbose           the game's log lines\n";

struct Args {
  int runs = 300;
  economy::PlayerHabits habits;
  economy::DriverSettings driver;
  bool fuelCheck = false;
  // Left unset they stand for every index of the table, which main fills in once the tables can be
  // read.
  std::optional<std::vector<int>> cars, maps;
  double minRatio = 1.3;
  std::string contentDir, out;
  bool verbose = false;
};

// The whole text has to be consumed: "12x" stops at the x and fails, as do an empty text and a
// number too large for an int.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// For "0,2,5" each pass cuts off the part before the first comma; the last pass finds no comma and
// takes the rest. An empty list, an empty item as in "0,,2" or a negative index is refused.
bool ParseList(std::string_view text, std::vector<int>& values) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    int v = 0;
    if (!ParseInt(text.substr(0, comma), v) || v < 0) return false;
    values.push_back(v);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return !values.empty();
}

std::optional<Args> Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Only a look ahead, null at the last argument; i moves past the value further down, once the
    // switches that take none are ruled out.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto bad = [&](const char* what) {
      std::fprintf(stderr, "economy: %s %s\n%s", std::string(arg).c_str(), what, kUsage);
      return std::nullopt;
    };
    int n = 0;
    if (arg == "--fuel-check") {
      a.fuelCheck = true;
    } else if (arg == "--no-challenge") {
      a.habits.playChallenge = false;
    } else if (arg == "--verbose") {
      a.verbose = true;
    } else if (!value) {
      // The switches above are tested first so that one of them may stand last on the command
      // line. Whatever else stands last has no value to read, known option or not.
      return bad(arg.starts_with("--") ? "needs a value (or is unknown)" : "is not an option");
    } else {
      ++i;
      if (arg == "--runs" || arg == "--runs-per-day" || arg == "--videos-per-day" || arg == "--limit" ||
          arg == "--seed") {
        if (!ParseInt(value, n) || n < 0) return bad("needs a whole number of 0 or more");
        if (arg == "--runs") a.runs = n;
        // Zero is raised to 1 because Play loops until enough runs are done, and days without runs
        // would never get there.
        if (arg == "--runs-per-day") a.habits.runsPerDay = std::max(1, n);
        if (arg == "--videos-per-day") a.habits.videosPerDay = n;
        if (arg == "--limit") a.driver.limitSeconds = std::max(1, n);
        if (arg == "--seed") a.driver.seed = static_cast<std::uint64_t>(n);
      } else if (arg == "--cars" || arg == "--maps") {
        std::vector<int> list;
        if (!ParseList(value, list)) return bad("needs indices separated by commas");
        (arg == "--cars" ? a.cars : a.maps) = list;
      } else if (arg == "--min-ratio") {
        // Text that is no number reads as 0, so the check below turns it away as well.
        a.minRatio = std::atof(value);
        if (a.minRatio <= 0) return bad("needs a positive number");
      } else if (arg == "--autopilot") {
        a.driver.autopilot = value;
      } else if (arg == "--content-dir") {
        a.contentDir = value;
      } else if (arg == "--out") {
        a.out = value;
      } else {
        return bad("is not an option");
      }
    }
  }
  return a;
}

std::vector<int> AllIndices(std::size_t n) {
  std::vector<int> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(static_cast<int>(i));
  return v;
}

}  // namespace

// Returns 2 for bad options or a missing content folder, 1 when the output file fails and 0
// otherwise; table failures and runs that cannot start exit with 1 from their own handlers.
int main(int argc, char** argv) {
  std::optional<Args> parsed = Parse(argc, argv);
  if (!parsed) return 2;
  Args& a = *parsed;
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // runs make no sound, and a machine may have no sound card
  spdlog::set_level(a.verbose ? spdlog::level::info : spdlog::level::err);

  const std::filesystem::path source = a.contentDir.empty() ? CRESTLINE_CONTENT_DIR : a.contentDir;
  if (!std::filesystem::is_directory(source)) {
    std::fprintf(stderr, "economy: no content folder %s\n", source.c_str());
    return 2;
  }
  // The store below and every headless run get the same two roots.
  a.driver.contentRoots = {source, CRESTLINE_BUILD_CONTENT_DIR};
  // Declared before ctx, and so destroyed after it, because the context's tables are given its
  // address.
  engine::AssetStore assets(a.driver.contentRoots);
  game::GameContext ctx;
  ctx.tables.SetContent(&assets);
  ctx.tables.SetFailureHandler([](const std::string& message) {
    std::fprintf(stderr, "economy: %s\n", message.c_str());
    std::exit(1);
  });

  // The profile is saved at the game's own moments; here into a scratch folder of this process.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("crestline-economy-" + std::to_string(::getpid()));
  // The process id in the name keeps tools running side by side out of each other's profiles.
  std::filesystem::create_directories(scratch);
  ctx.gameData.SetFolder(std::make_shared<engine::WritableFolder>(scratch));
  // Its destructor clears the folder on either return below; the error_code form of remove_all
  // reports a failed removal without throwing from the destructor.
  struct RemoveScratch {
    std::filesystem::path dir;
    ~RemoveScratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } removeScratch{scratch};

  std::string table;
  // Both modes use this one driver, whose run counter carries on from call to call: with --seed 1
  // the runs get seeds 1, 2, 3 and so on.
  const economy::RunDriver driver = economy::HeadlessDriver(ctx, a.driver);
  if (a.fuelCheck) {
    const auto cars = a.cars.value_or(AllIndices(DBTool::get_db_cars(ctx.tables).Table.size()));
    const auto maps = a.maps.value_or(AllIndices(DBTool::get_db_maps(ctx.tables).Table.size()));
    table = economy::FuelCheckTable(ctx, economy::RunFuelCheck(ctx, cars, maps, driver), a.minRatio);
  } else {
    // The report is turned into text inside this block because the player it reads from is gone at
    // the end of it.
    economy::SimulatedPlayer player(ctx, driver, a.habits);
    player.Play(a.runs);
    table = economy::EconomyTable(player);
    if (a.verbose) table += economy::PurchaseLog(player);
  }
  // Printed before the file is tried, so the report is not lost when --out cannot be written.
  std::fputs(table.c_str(), stdout);
  if (!a.out.empty()) {
    std::ofstream file(a.out, std::ios::binary | std::ios::trunc);
    file << table;
    if (!file) {
      std::fprintf(stderr, "economy: cannot write %s\n", a.out.c_str());
      return 1;
    }
  }
  return 0;
}
