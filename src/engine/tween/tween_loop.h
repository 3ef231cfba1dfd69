#pragma once
// An idle animation set up from data: moves by `move`, turns by `rotate` degrees and scales to
// `scale` over `duration`, looping (yoyo by default) for as long as the object lives.
// Needs the scene's services to carry a TweenScheduler.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class ComponentRegistry;

class TweenLoop : public ComponentT<TweenLoop> {
 public:
  Vec3 move{};
  float rotate = 0;
  float scale = 1;
  double duration = 1;
  Ease ease = Ease::InOutQuad;
  LoopType loop_type = LoopType::Yoyo;
  bool real_time = false;

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<Tween> tweens_;
};

// Ease by name ("Linear", "OutCubic", "OutBounce", "InBack", "InOutElastic", ...); Linear when unknown.
Ease EaseByName(std::string_view name);

void RegisterTweenComponents(ComponentRegistry& registry);

}  // namespace engine
