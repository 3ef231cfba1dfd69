#pragma once
// A log sink that sees every line the game logs. Errors (and critical lines) are reported to
// the platform's crash reporting through the bridge, split at their first ":" into a name and a
// reason. With the "LogLocalWriter" switch on, every line is also written to a local log file
// in the given folder: one file per start ("Crestline_Log_yyyy-MM-dd-HH-mm-ss.txt"), which stops
// growing at the configured size, and only the newest files up to the configured count are kept.
//
// Reporting can itself log (the bridge logs what it sends): lines logged while a report is on
// its way are written but not reported again.
#include <spdlog/sinks/base_sink.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace QB {

class GameEntryBase;

class QBLogHelper : public spdlog::sinks::base_sink<std::recursive_mutex> {
 public:
  static constexpr std::string_view kProductName = "Crestline";

  QBLogHelper(const GameEntryBase& registry, std::filesystem::path logFolder)
      : registry_(registry), folder_(std::move(logFolder)) {}

  // Opens the log file when "LogLocalWriter" is on. Call once the configuration is registered,
  // then add the sink to the logger.
  void LogMessageReceived(std::time_t now = std::time(nullptr));

  const std::optional<std::filesystem::path>& FilePath() const { return file_path_; }

  // The name and reason a message is reported under.
  static std::pair<std::string, std::string> SplitNameReason(std::string_view message);

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  void OpenFile(std::time_t now, int32_t keepFiles);
  void WriteLine(std::string_view text);

  const GameEntryBase& registry_;
  std::filesystem::path folder_;
  std::optional<std::filesystem::path> file_path_;
  std::ofstream file_;
  std::uintmax_t written_ = 0;
  std::uintmax_t max_bytes_ = 0;
  bool capped_ = false;
  bool reporting_ = false;
};

}  // namespace QB
