// Cost of loading the shipped tables and of saving the profile, each beside a baseline measured
// in the same run: reading the same bytes without parsing them, and writing the same text
// in place without the temporary file, flush, rename and backup.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/storage/writable_folder.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "profile/profile_json.h"
#include "tables/db_tool.h"
#include "tables/language_table.h"

namespace {

// Points at the content folder of the build tree, so the tables have to be built before these
// benchmarks can find them.
engine::AssetStore Content() { return engine::AssetStore({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"}); }

// Times turning a table's bytes into rows. The bytes are fetched once before the loop, which keeps
// file access out of the figure. A table that can't be read ends this benchmark with an error and
// lets the others run.
template <class M>
void ParseTable(benchmark::State& state) {
  const auto store = Content();
  auto bytes = store.ReadBytes(tables::TableRegistry::ResourceName(M::kModelName), {".bytes"});
  if (!bytes) {
    state.SkipWithError("table not built");
    return;
  }
  for (auto _ : state) {
    // A new model for each pass, so rows never pile up from one pass to the next; making and
    // destroying it is part of the time.
    M model;
    model.WriteBuffer(*bytes);
    model.ReadBuffer();
    benchmark::DoNotOptimize(model.Table.data());
  }
  // Gives a throughput beside the time: 1000 passes over 2048 bytes count as 2,048,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes->size()));
}

// The floor for ParseTable on the same model. Each pass allocates a vector, copies the bytes
// already in memory and frees it again.
template <class M>
void CopyTableBytes(benchmark::State& state) {
  const auto store = Content();
  auto bytes = store.ReadBytes(tables::TableRegistry::ResourceName(M::kModelName), {".bytes"});
  if (!bytes) {
    state.SkipWithError("table not built");
    return;
  }
  for (auto _ : state) {
    std::vector<std::uint8_t> copy = *bytes;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes->size()));
}

std::filesystem::path BenchFolder() {
  auto dir = std::filesystem::temp_directory_path() / "crestline-tables-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// Folder and data are set up once, so a pass times SavePlayerData alone. The 100 equal entries
// match those in WriteProfileInPlace, which keeps the two payloads comparable.
void SaveProfile(benchmark::State& state) {
  const engine::WritableFolder folder(BenchFolder());
  game::GameContext game;
  profile::GameData& gd = game.gameData;
  gd.SetFolder(folder);
  gd.playerData = profile::PlayerData{};
  gd.playerData->gaofen.assign(100, 1234);
  for (auto _ : state) benchmark::DoNotOptimize(gd.SavePlayerData());
}

void WriteProfileInPlace(benchmark::State& state) {
  profile::PlayerData data;
  data.gaofen.assign(100, 1234);
  const auto path = BenchFolder() / "InPlace.json";
  for (auto _ : state) {
    // Serialising stays inside the loop because a save pays for it too. The stream closes at the
    // end of each pass, so its buffered text is written out within the timed part.
    const std::string text = profile::ToJson(data).dump();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << profile::kUtf8Bom << text;
  }
}

}  // namespace

// Benchmarks run in the order they are registered, so each baseline prints just before the figure
// it is compared with.
BENCHMARK(CopyTableBytes<tables::tmpl_partsDBModel>);
BENCHMARK(ParseTable<tables::tmpl_partsDBModel>);
BENCHMARK(CopyTableBytes<tables::LanguageDBModel>);
BENCHMARK(ParseTable<tables::LanguageDBModel>);
BENCHMARK(WriteProfileInPlace);
BENCHMARK(SaveProfile);

// Every save logs its success; hundreds of them would bury the figures.
int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv; anything left over is unknown and stops the
  // program before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
