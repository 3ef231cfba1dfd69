// The bridge's inbound messages with arbitrary arguments: the first byte picks the message, the
// rest is its text. A bridge with a neutral channel and a moving clock takes them in turn after
// a few requests that leave callbacks waiting, so answers meet registered callbacks too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "bridge/gp_leaderboard_service.h"
#include "bridge/gp_save_game_service.h"
#include "bridge/platform_component.h"

namespace {

constexpr std::string_view kMessages[] = {
    "OnVideoAdReward",
    "AdStatusListen",
    "LoginData",
    "PlatformCallBack",
    "IsOpenDebug",
    "GetTestConfig",
    "GetGameVersion",
    "FireBaseRemoteConfigData",
    "EnterForeground",
    "CatchException",
    "SimulateBackgroundAction",
    "OnGetSnapshot",
    "OnGetMultipleSnapshots",
    "Unknown",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // the bridge logs every odd message; not worth the time here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  QB::PlatformComponent bridge;
  int64_t ms = 1'000'000;
  bridge.SetChannel(std::make_unique<QB::PlatformInterface>());
  bridge.SetClock({[&] { return static_cast<double>(ms) / 1000.0; }, [&] { return ms; }, [] { return int64_t{1}; }});
  bridge.ShowAd(QB::AdsType::AT_RewardVideo, "sp10", [](const QB::QBAdData&) {});
  bridge.ShowAd(QB::AdsType::AT_Banner_Bottom, "", [](const QB::QBAdData&) {});
  bridge.AddCustomCallBack("cb", [](const std::string&) {});
  bridge.Login([](const QB::NetLoginData*) {}, 0);
  // Typed answers wait under "LoadTopScores_1_1" and "WriteSnapshot_1_2".
  bridge.Leaderboards().LoadTopScores(1, "", "", 10, false, [](const QB::LeaderboardScores&) {});
  bridge.SavedGames().WriteSnapshot("x", [](const QB::SnapshotResult&) {});
  bridge.SavedGames().OnGetSnapshotCallBack = [](const QB::SnapshotData&) {};

  // Messages are split at zero bytes; each piece starts with its selector byte.
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const auto end = rest.find('\0');
    std::string_view piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (piece.empty()) continue;
    const auto pick = static_cast<unsigned char>(piece[0]) % std::size(kMessages);
    bridge.OnNativeMessage(kMessages[pick], piece.substr(1));
    ms += 7'000;
    (void)bridge.GetConfigInt("level");
    (void)bridge.GetConfigDouble("ratio");
  }
  return 0;
}
