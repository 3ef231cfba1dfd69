#pragma once
// The random draws of the progression rules (daily tasks, the day's challenge, the discounted car).
// The game plugs in its one seedable generator; SeededDice is a self-contained one for tools and
// tests.
#include <cstdint>
#include <random>
#include <vector>

namespace rules {

class Dice {
 public:
  virtual ~Dice() = default;
  // A uniform integer from 0 to n - 1; n is at least 1.
  virtual int Below(int n) = 0;
};

class SeededDice : public Dice {
 public:
  explicit SeededDice(uint64_t seed = 1) : engine_(seed) {}
  int Below(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

 private:
  std::mt19937_64 engine_;
};

// Answers from a fixed list (wrapping around), to pin a draw in a test.
class ListDice : public Dice {
 public:
  explicit ListDice(std::initializer_list<int> values) : values_(values) {}
  int Below(int n) override {
    if (values_.empty()) return 0;
    int v = values_[next_++ % values_.size()];
    return ((v % n) + n) % n;
  }

 private:
  std::vector<int> values_;
  std::size_t next_ = 0;
};

}  // namespace rules
