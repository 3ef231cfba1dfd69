#pragma once
// Pickups laid out along the course: coins, fuel cans and gems, taken by driving through their
// trigger. A coin object has two child pictures: child 0 the coin, child 1 its value.
#include <array>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace run {

class Items : public engine::ComponentT<Items> {
 public:
  enum class Type { Coin = 0, Fuel = 1, Diamond = 2 };
  static constexpr float kRise = 5;            // units the item floats up when taken
  static constexpr double kRiseSeconds = 1.1;  // then it is gone

  Type type = Type::Coin;
  int num = 0;  // amount of a coin or gem

  bool Taken() const { return taken_; }
  // The vehicle drove through: the item rises, fades and pays once.
  void Take();

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // A collider of the vehicle: tagged "Player" itself or part of a body tagged "Player".
  static bool IsPlayer(const engine::Collider2D& c);

 private:
  bool taken_ = false;
};

// The coin's pictures for a doubled run.
class Coin : public engine::ComponentT<Coin> {
 public:
  std::string icon;                   // picture of the doubled coin (child 0)
  std::array<std::string, 4> number;  // value pictures for 10, 50, 200 and 1000 (child 1)

  // 5 -> 10, 25 -> 50, 100 -> 200, 500 -> 1000 with their value pictures; other amounts stay.
  void Double();
  // The doubled amount of a coin worth `num` (the amount itself when it has none).
  static int Doubled(int num);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace run
