/*
 * Receives log lines from spdlog, reports errors through the bridge and writes lines to a file
 * once one is open. LogMessageReceived opens that file, and OpenFile then removes old ones beyond
 * the configured count. The sink base holds the mutex while sink_it_ and flush_ run, and
 * LogMessageReceived takes the same mutex because it changes the state they read.
 */
#include "framework/qb_log_helper.h"

#include <spdlog/sinks/base_sink-inl.h>

#include <algorithm>
#include <vector>

#include "framework/game_entry_base.h"
#include "framework/platform_component_base.h"
#include "framework/qb_config_component.h"

// The packaged spdlog builds its sink base for std::mutex only; ours needs a recursive one, since
// reporting an error may log again on the same thread.
template class spdlog::sinks::base_sink<std::recursive_mutex>;

namespace QB {

namespace {

std::string FilePrefix() { return std::string(QBLogHelper::kProductName) + "_Log_"; }

}  // namespace

// Only the first colon splits and the space after it is kept: "IO: disk: full" gives "IO" and "
// disk: full". Without a colon the name is "Exception".
std::pair<std::string, std::string> QBLogHelper::SplitNameReason(std::string_view message) {
  const auto colon = message.find(':');
  if (colon == std::string_view::npos) return {"Exception", std::string(message)};
  return {std::string(message.substr(0, colon)), std::string(message.substr(colon + 1))};
}

void QBLogHelper::LogMessageReceived(std::time_t now) {
  std::lock_guard lock(mutex_);
  const QBConfigComponent* config = registry_.QBConfig;
  // Without a configuration nothing is opened and the call can be repeated later. Once a file is
  // open, further calls do nothing.
  if (!config || !config->IsLogLocalWriter() || file_.is_open()) return;
  max_bytes_ = static_cast<std::uintmax_t>(config->LogFileMaxKiB) * 1024;
  OpenFile(now, config->LogFileCount);
}

void QBLogHelper::OpenFile(std::time_t now, int32_t keepFiles) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const auto path = folder_ / (FilePrefix() + stamp + ".txt");
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) return;  // logging never fails the game
  file_path_ = path;

  // Keep the newest files only; the stamp in the name sorts them by time.
  std::vector<std::filesystem::path> logs;
  for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(FilePrefix(), 0) == 0 && it->path().extension() == ".txt") logs.push_back(it->path());
  }
  std::sort(logs.begin(), logs.end());
  // At least one file is kept, even when the configured count is zero or negative.
  const std::size_t keep = static_cast<std::size_t>(std::max(keepFiles, 1));
  // With 5 files and 3 to keep, indexes 0 and 1 are removed. Adding on the left avoids an unsigned
  // subtraction that would wrap when there are fewer files than the limit. The new file is spared
  // even if a clock set back makes it sort among the oldest.
  for (std::size_t i = 0; i + keep < logs.size(); ++i)
    if (logs[i] != path) std::filesystem::remove(logs[i], ec);
}

void QBLogHelper::WriteLine(std::string_view text) {
  if (!file_.is_open() || capped_) return;
  // A line that would pass the cap is left out whole and replaced by one closing note, which is
  // not counted.
  if (written_ + text.size() > max_bytes_) {
    static constexpr std::string_view kCapped = "(the log file reached its size cap; later lines are not written)\n";
    file_ << kCapped;
    capped_ = true;
  } else {
    file_ << text;
    written_ += text.size();
  }
  // Flushing after each line hands it to the system at once, so the last lines before a crash are
  // not left in the stream's buffer.
  file_.flush();
  if (!file_) file_.clear();  // a write error is ignored
}

void QBLogHelper::sink_it_(const spdlog::details::log_msg& msg) {
  const std::string_view message(msg.payload.data(), msg.payload.size());
  if (msg.level >= spdlog::level::err && !reporting_ && registry_.Platform) {
    // A line logged by the bridge during the report re-enters this method on the same thread; the
    // flag stops it from starting another report. Such lines reach the file ahead of the error
    // that caused them.
    reporting_ = true;
    auto [name, reason] = SplitNameReason(message);
    std::string stack;
    if (!msg.source.empty()) stack = std::string(msg.source.filename) + ":" + std::to_string(msg.source.line);
    registry_.Platform->RecordCustomException(name, reason, stack);
    reporting_ = false;
  }
  if (file_.is_open()) {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    WriteLine(std::string_view(formatted.data(), formatted.size()));
  }
}

void QBLogHelper::flush_() {
  if (file_.is_open()) file_.flush();
}

}  // namespace QB
