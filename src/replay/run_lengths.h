#pragma once
// A long sequence kept run-length coded: a run of equal values is one span, so a minute of a
// run's steps or frames is a few hundred entries rather than thousands, and any one of them is
// still found quickly.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace replay {

template <class Value>
class RunLengths {
 public:
  struct Span {
    Value value{};
    std::uint32_t count = 0;
    bool operator==(const Span&) const = default;
  };

  // Adds the next value; it joins the last span when equal, unless `joins` is false.
  void Push(const Value& value, bool joins = true) {
    if (joins && !spans_.empty() && spans_.back().value == value &&
        spans_.back().count < std::numeric_limits<std::uint32_t>::max()) {
      ++spans_.back().count;
      ++count_;
      return;
    }
    AppendSpan({value, 1});
  }
  // Appends a decoded span; false when it is empty.
  bool AppendSpan(Span span) {
    if (span.count == 0) return false;
    starts_.push_back(count_);
    spans_.push_back(span);
    count_ += span.count;
    return true;
  }
  // The value at `index` (0-based); Value{} past the end.
  Value At(std::uint64_t index) const {
    if (index >= count_) return {};
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
    return spans_[static_cast<std::size_t>(it - starts_.begin()) - 1].value;
  }
  std::uint64_t Count() const { return count_; }
  const std::vector<Span>& Spans() const { return spans_; }

  bool operator==(const RunLengths& o) const { return spans_ == o.spans_; }

 private:
  std::vector<Span> spans_;
  std::vector<std::uint64_t> starts_;  // first index of each span, for At()
  std::uint64_t count_ = 0;
};

}  // namespace replay
