#pragma once
// The ghost beside the player's run: drives a GhostRun in step with the run, draws its vehicle
// as a translucent copy of its sprites, and shows the distance gap on the HUD ("+12m" ahead of
// the ghost, "-12m" behind it). Added by the run when there is a ghost to race (run_tape.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "replay/run_record.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace run {

class GhostRun;

class GhostCar : public engine::ComponentT<GhostCar> {
 public:
  static constexpr float kAlpha = 0.45f;

  replay::RunRecord record;  // set before Start
  // Ruler metres the player is ahead of the ghost (negative: behind).
  float gap = 0;
  engine::Ref<engine::ui::Text> gapText;

  GhostCar();
  // A copy races the same record with a ghost of its own.
  GhostCar(const GhostCar& other);
  ~GhostCar() override;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The ghost's own run (nullptr when it could not be built).
  GhostRun* Run() { return ghost_.get(); }
  // The translucent copy of the ghost's vehicle, once it spawned.
  engine::GameObject* Visual() { return visual_.Get(); }
  // The gap as the HUD shows it.
  static std::string GapText(float metres);

 private:
  void BuildVisual();
  struct Piece {
    engine::Ref<engine::GameObject> source;  // in the ghost's scene
    engine::Ref<engine::GameObject> shown;   // in the player's scene
  };
  std::unique_ptr<GhostRun> ghost_;
  engine::Ref<engine::GameObject> visual_;
  std::vector<Piece> pieces_;
};

}  // namespace run
