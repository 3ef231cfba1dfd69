/*
 * Supplies drivers that turn a view of the vehicle into a pedal axis and a boost request, one
 * decision per call. MakeAutopilot picks the driver from a policy string; for a script it reads
 * the file and has ParsePedalScript check every row before the driver is built. The idle, gas and
 * balance drivers keep no state, while the script driver remembers its position in the rows and so
 * needs times that do not run backwards between calls.
 */
#include "run/autopilot.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/assets/asset_store.h"

namespace run {
namespace {

class IdlePilot final : public Autopilot {
 public:
  AutopilotCommand Decide(const AutopilotView&) override { return {}; }
};

class GasPilot final : public Autopilot {
 public:
  AutopilotCommand Decide(const AutopilotView&) override { return {1, false}; }
};

// Rides like a careful player: throttle on the ground unless the nose is rearing up too far,
// and in the air rotates the body back towards level, easing off before it overshoots.
class BalancePilot final : public Autopilot {
 public:
  AutopilotCommand Decide(const AutopilotView& v) override {
    if (v.grounded) {
      if (v.tilt > 55.0f) return {-1, false};  // about to go over backwards: brake tips the nose down
      if (v.tilt > 35.0f) return {0, false};
      return {1, false};
    }
    // Aim slightly nose-up for landing; predict a quarter second ahead.
    const float predicted = v.tilt + v.angularVelocity * 0.25f;
    const float target = 5.0f;
    // The dead band runs from -7 to 17 degrees. A tilt of 10 turning at 40 per second predicts 20,
    // so the pilot brakes although the present tilt is still inside the band.
    if (predicted > target + 12.0f) return {-1, false};
    if (predicted < target - 12.0f) return {1, false};
    return {0, false};
  }
};

class ScriptPilot final : public Autopilot {
 public:
  explicit ScriptPilot(std::vector<ScriptRow> rows) : rows_(std::move(rows)) {}
  AutopilotCommand Decide(const AutopilotView& v) override {
    // Takes every row that has come due, since one step can pass several. With rows at 1.0 and 1.2
    // and a call at 1.5, the axis comes from the later row and holds until the next one.
    while (next_ < rows_.size() && rows_[next_].time <= v.time) {
      current_ = rows_[next_];
      // Collects boost over all the rows passed, so a boost in a skipped row is not lost. It is
      // then sent in a single decision.
      boostPending_ = boostPending_ || current_.boost;
      ++next_;
    }
    AutopilotCommand c{current_.axis, boostPending_};
    boostPending_ = false;
    return c;
  }

 private:
  std::vector<ScriptRow> rows_;
  std::size_t next_ = 0;
  ScriptRow current_{};
  bool boostPending_ = false;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseDouble(std::string_view s, double& out) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars accepts "inf" and "nan", so these are refused here; a NaN time would slip through
  // the order check.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// On failure the rows read before the bad line stay in the output, so use them only when the
// result is true.
bool ParsePedalScript(std::string_view text, std::vector<ScriptRow>& rows, std::string& error) {
  rows.clear();
  int lineNo = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
      const auto comma = line.find(',', start);
      cells.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    double t = 0, axis = 0, boost = 0;
    // Cells after the third are ignored.
    if (cells.size() < 2 || !ParseDouble(cells[0], t) || !ParseDouble(cells[1], axis) ||
        (cells.size() > 2 && !ParseDouble(cells[2], boost))) {
      // Only the first physical line may be a header. Blank and # lines are counted too, so a
      // header below a comment is an error.
      if (rows.empty() && lineNo == 1) continue;  // a header line
      error = "script line " + std::to_string(lineNo) + ": expected time,axis[,boost]";
      return false;
    }
    // Equal times are allowed. Falling ones are refused because the script driver stops at the
    // first row still in the future.
    if (!rows.empty() && t < rows.back().time) {
      error = "script line " + std::to_string(lineNo) + ": time goes backwards";
      return false;
    }
    ScriptRow r;
    r.time = t;
    // Snaps to three positions: 0.7 becomes 1, 0.5 becomes 0 and -0.8 becomes -1.
    r.axis = axis > 0.5 ? 1 : (axis < -0.5 ? -1 : 0);
    r.boost = boost > 0.5;
    rows.push_back(r);
  }
  return true;
}

// The error text is written only on failure and not cleared on success, so callers should test the
// returned pointer.
std::unique_ptr<Autopilot> MakeAutopilot(std::string_view policy, std::string& error) {
  if (policy == "idle") return std::make_unique<IdlePilot>();
  if (policy == "gas") return std::make_unique<GasPilot>();
  if (policy == "balance") return std::make_unique<BalancePilot>();
  constexpr std::string_view kScript = "script:";
  if (policy.starts_with(kScript)) {
    const std::string path(policy.substr(kScript.size()));
    const auto text = engine::ReadWholeFile(path);  // nothing for a folder or a missing file
    if (!text) {
      error = "cannot read pedal script " + path + " (not a readable file)";
      return nullptr;
    }
    std::vector<ScriptRow> rows;
    if (!ParsePedalScript(*text, rows, error)) return nullptr;
    return std::make_unique<ScriptPilot>(std::move(rows));
  }
  error = "unknown autopilot policy '" + std::string(policy) + "' (idle, gas, balance, script:FILE)";
  return nullptr;
}

}  // namespace run
