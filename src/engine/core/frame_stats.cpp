/*
 * Measures the CPU time and spacing of shown frames and reports them as JSON. The constructor
 * takes the first clock readings, and each FrameShown call stores the differences from the
 * previous one. Json leaves out the warm-up samples when there are enough, then computes means,
 * percentiles and rates. Startup time is measured on the boot clock from the process start in
 * /proc, or from static initialisation when that is unusable.
 */
#include "engine/core/frame_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>

namespace engine {

namespace {

double ClockMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Boot-clock milliseconds at which this process started (from /proc; 0 when unknown).
double ProcessStartBootMs() {
  std::ifstream in("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold spaces or ")", so only the last ")"
  // marks its end. Skipping two characters lands on the state field.
  const auto close = all.rfind(')');
  if (close == std::string::npos || close + 2 >= all.size()) return 0;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  // Fields after the name start at 3 (state); starttime is field 22, in clock ticks.
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) return std::stod(field) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return 0;
}

// The earliest moment this file's statics run: a floor when /proc cannot tell.
const double g_static_start_ms = ClockMs(CLOCK_BOOTTIME);

// Takes its own copy to sort and rounds the rank down without interpolating. For 10 values and p
// 0.99 the rank is 8.91, so index 8, the second largest; the median of 4 values is the lower
// middle one.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto last = static_cast<double>(v.size() - 1);
  return v[static_cast<std::size_t>(std::clamp(p * last, 0.0, last))];
}

}  // namespace

double MillisecondsSinceProcessStart() {
  double start = ProcessStartBootMs();
  // The process cannot have started after its own statics ran, so a later or unknown start gives
  // way to that moment.
  if (start <= 0 || start > g_static_start_ms) start = g_static_start_ms;
  return ClockMs(CLOCK_BOOTTIME) - start;
}

double PeakResidentMib() {
  rusage ru{};
  // Linux reports ru_maxrss in KiB, hence the division to MiB.
  return getrusage(RUSAGE_SELF, &ru) == 0 ? static_cast<double>(ru.ru_maxrss) / 1024.0 : 0.0;
}

FrameStats::FrameStats()
    : last_process_cpu_(ClockMs(CLOCK_PROCESS_CPUTIME_ID)),
      last_thread_cpu_(ClockMs(CLOCK_THREAD_CPUTIME_ID)),
      last_wall_(ClockMs(CLOCK_MONOTONIC)) {}

void FrameStats::FrameShown() {
  // Each clock is read once and the same reading ends this frame and starts the next, so no time
  // is lost between samples.
  const double process = ClockMs(CLOCK_PROCESS_CPUTIME_ID), thread = ClockMs(CLOCK_THREAD_CPUTIME_ID),
               wall = ClockMs(CLOCK_MONOTONIC);
  if (frames_ == 0) {
    first_frame_ms_ = MillisecondsSinceProcessStart();
    first_frame_cpu_ms_ = process;  // everything the process did up to its first frame
  } else {
    // The first frame has no predecessor, so n frames give n - 1 samples. Process time adds up all
    // threads and can exceed the wall interval.
    samples_.push_back({process - last_process_cpu_, thread - last_thread_cpu_, wall - last_wall_});
  }
  last_process_cpu_ = process;
  last_thread_cpu_ = thread;
  last_wall_ = wall;
  ++frames_;
}

nlohmann::json FrameStats::Json() const {
  // Steady figures leave out the warm-up, unless the run was too short to have any more.
  const std::size_t skip = samples_.size() > static_cast<std::size_t>(2 * kWarmupFrames) ? kWarmupFrames : 0;
  std::vector<double> process, thread, interval;
  for (std::size_t i = skip; i < samples_.size(); ++i) {
    process.push_back(samples_[i].process_cpu_ms);
    thread.push_back(samples_[i].thread_cpu_ms);
    interval.push_back(samples_[i].interval_ms);
  }
  const auto sum = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
  const auto mean = [&](const std::vector<double>& v) {
    return v.empty() ? 0.0 : sum(v) / static_cast<double>(v.size());
  };
  const auto on_time = std::count_if(interval.begin(), interval.end(), [](double ms) { return ms <= kOnTimeMs; });
  const double wall = sum(interval);
  nlohmann::json j;
  j["frames"] = frames_;
  j["steady_frames"] = interval.size();
  j["frame_cpu_ms_mean"] = mean(process);
  j["frame_cpu_ms_median"] = Percentile(process, 0.5);
  j["frame_cpu_ms_p99"] = Percentile(process, 0.99);
  j["main_thread_cpu_ms_mean"] = mean(thread);
  j["main_thread_cpu_ms_median"] = Percentile(thread, 0.5);
  j["main_thread_cpu_ms_p99"] = Percentile(thread, 0.99);
  j["frame_interval_ms_median"] = Percentile(interval, 0.5);
  j["frame_interval_ms_p99"] = Percentile(interval, 0.99);
  // Frames over total time, not a mean of rates: intervals of 10, 10 and 40 ms give 3 * 1000 / 60
  // = 50.
  j["fps"] = wall > 0 ? static_cast<double>(interval.size()) * 1e3 / wall : 0.0;
  j["on_time_fraction"] = interval.empty() ? 0.0 : static_cast<double>(on_time) / static_cast<double>(interval.size());
  j["first_frame_ms_since_start"] = first_frame_ms_;
  j["cpu_ms_to_first_frame"] = first_frame_cpu_ms_;
  j["peak_rss_mib"] = PeakResidentMib();
  return j;
}

// When the file cannot be opened the stream is in a failed state, the output is dropped and the
// result is false.
bool FrameStats::Write(const std::string& path) const {
  std::ofstream out(path);
  out << Json().dump(1) << "\n";
  return static_cast<bool>(out);
}

}  // namespace engine
