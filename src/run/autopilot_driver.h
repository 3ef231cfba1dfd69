#pragma once
// Presses a run's pedals by an autopilot policy, frame by frame, for whichever run the scene
// holds: a headless run, or every run a menu script starts. Each new run gets a fresh policy
// whose clock starts with that run.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "run/autopilot.h"

namespace engine {
class Scene;
}

namespace run {

class GamePlay;

class AutopilotDriver {
 public:
  // nullptr with `error` when the policy is unknown or its script cannot be read.
  static std::unique_ptr<AutopilotDriver> Make(const std::string& policy, std::string& error);

  // Presses the pedals (and maybe the boost) for the coming frame of the run in `scene`, if it
  // has one that is still driving. `gameTime` is the scene's game clock.
  void Steer(engine::Scene& scene, double gameTime);

 private:
  explicit AutopilotDriver(std::string policy) : policy_(std::move(policy)) {}
  std::string policy_;
  std::unique_ptr<Autopilot> pilot_;
  engine::Ref<GamePlay> run_;  // the run `pilot_` drives
  double runStart_ = 0;
};

}  // namespace run
