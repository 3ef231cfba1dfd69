#pragma once
// A ghost: a recorded run driven again in a scene of its own, beside the player's run. It has its
// own physics world, clock and random generator, and no profile folder, screen, sound or input,
// so nothing it does reaches the player's run or the profile. It is driven through its own
// recorded frames as the player's game time reaches them, so both runs move in step.
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "replay/run_record.h"

namespace engine {
class GameObject;
struct Services;
}  // namespace engine

namespace run {

class GamePlay;

class GhostRun {
 public:
  // Builds the record's play scene with the read-only services of `host` (content, templates,
  // component types, the game context); nullptr with `error` when it cannot be built.
  static std::unique_ptr<GhostRun> Make(const engine::Services& host, const replay::RunRecord& record,
                                        std::string& error);

  // `dt` seconds of the player's game time passed: runs the ghost's frames now due.
  void Advance(float dt);

  GamePlay* Play();
  // The ghost's vehicle (its Body's parent: body, wheels, head), or nullptr before it spawned.
  engine::GameObject* Vehicle();
  engine::Scene& GetScene() { return *scene_; }

 private:
  explicit GhostRun(std::uint64_t seed) : random_(seed) {}
  engine::Random random_;
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace run
