#pragma once
// A simulation the scene steps once per fixed step (the physics world).
//
// Order of one fixed step: pending Start hooks, every FixedUpdate hook, then Step(dt) of each
// system in the order added (a system steps its world and then dispatches its events to the
// components' OnCollision/OnTrigger/OnJointBreak hooks), then routines waiting for the next
// physics step resume. Objects destroyed from event hooks are only removed at the end of the
// frame, so no body vanishes while the world is stepping.
namespace engine {

class FixedStepSystem {
 public:
  virtual ~FixedStepSystem() = default;
  virtual void Step(float dt) = 0;
};

}  // namespace engine
