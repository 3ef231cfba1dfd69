#pragma once
// The bar a replay shows instead of the pedals: pause and play, normal and double speed, and a
// skip that runs the rest of the replay at once. The keyboard does the same: space pauses,
// 2 switches the speed, End skips. Hidden while the run is driven.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace run {

class ReplayControls : public engine::ComponentT<ReplayControls> {
 public:
  // Game time per frame while skipping: many physics steps each frame, so a long replay ends
  // within a second or two.
  static constexpr float kSkipFrameSeconds = 5;
  static constexpr float kSkipScale = 300;

  engine::Ref<engine::ui::Button> btn_pause, btn_speed, btn_skip;
  engine::Ref<engine::ui::Text> txt_pause, txt_speed;
  bool paused = false;
  bool fast = false;
  bool skipping = false;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TogglePause();
  void ToggleSpeed();
  void Skip();
  // Ends pause, speed and skip (the replay reached its end).
  void Stop();

 private:
  void Apply();
  float savedMaxDelta_ = -1;  // the clock's frame cap before the skip raised it
};

}  // namespace run
