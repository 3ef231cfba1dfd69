#pragma once
// Patches on the course surface, each a trigger: clay doubles the fuel burn while something is
// in it; lava shows sparks where it is touched and does not hurt.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace run {

class Clay : public engine::ComponentT<Clay> {
 public:
  static constexpr float kFactor = 2;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

class Lava : public engine::ComponentT<Lava> {
 public:
  engine::Ref<engine::ParticleSystem> effect;  // the scene object "Effect", found on first contact

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Follow(engine::Collider2D& other);
};

}  // namespace run
