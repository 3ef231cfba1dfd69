#pragma once
// Fuel cans thin out as the course repeats: in the k-th copy of the course piece (0 the first)
// the cans lie (1 + growth)^k times as far apart as authored, by keeping that share of them
// evenly along the way, so however well a vehicle drives, the tank runs dry in the end. With
// growth 0 every can stays.
namespace run {

class FuelCanSpacing {
 public:
  explicit FuelCanSpacing(float growth = 0) : growth_(growth) {}

  // Whether the next can along the course, in the copy `piece`, stays.
  bool Keep(int piece);

 private:
  float growth_;
  float share_ = 0;  // of a can owed so far: one is kept each time it reaches a whole can
};

}  // namespace run
