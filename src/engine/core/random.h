#pragma once
// The game's one random generator: every random choice goes through it, so a run can be
// replayed from its seed and its input.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed), seed_(seed) {}
  void Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  std::uint64_t GetSeed() const { return seed_; }

  // Whole number in [min, max_exclusive); min when the range is empty.
  int Range(int min, int max_exclusive);
  // Real number in [min, max].
  float Range(float min, float max);
  // Real number in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  bool Chance(float probability) { return Value() < probability; }
  std::uint64_t Bits() { return engine_(); }

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_;
};

}  // namespace engine
