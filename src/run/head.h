#pragma once
// The driver's head, held to the body by a fixed joint. A hard knock against the ground ends the
// run at once (no fuel glide); softer touches do nothing.
#include "engine/core/component.h"

namespace run {

class Head : public engine::ComponentT<Head> {
 public:
  static constexpr float kHardHit = 5;  // newtons of joint reaction force

  bool isHit = false;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  // The reaction force `force` of the neck joint when the ground is touched.
  void Hit(float force);
};

}  // namespace run
