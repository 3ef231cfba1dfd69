/*
 * Builds an object's looping animation from JSON fields and ties it to the object's lifetime. Read
 * fills the settings, Start turns those that differ from identity into scheduler tweens and keeps
 * their handles in tweens_, and OnDestroy kills the tweens through those handles. Read has to run
 * before Start, which looks at the settings once.
 */
#include "engine/tween/tween_loop.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/services.h"

namespace engine {

// The match is exact and case-sensitive: "OutQuad" is found, while "outquad" falls through to
// Linear.
Ease EaseByName(std::string_view n) {
  static constexpr std::pair<std::string_view, Ease> kNames[] = {
      {"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic},   {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint},         {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint},   {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
      {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
      {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
      {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce}, {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
      {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},
  };
  for (const auto& [name, e] : kNames)
    if (name == n) return e;
  return Ease::Linear;
}

void TweenLoop::Read(const nlohmann::json& f, LoadContext&) {
  move = ReadVec3(f, "move", move);
  rotate = f.value("rotate", rotate);
  scale = f.value("scale", scale);
  duration = f.value("duration", duration);
  // A missing or non-string ease keeps the current one; an unknown string selects Linear.
  if (f.contains("ease") && f["ease"].is_string()) ease = EaseByName(f["ease"].get<std::string>());
  // A missing field or any string but "restart" gives yoyo, whatever loop_type held before.
  loop_type = f.value("loop", std::string("yoyo")) == "restart" ? LoopType::Restart : LoopType::Yoyo;
  real_time = f.value("realTime", real_time);
}

void TweenLoop::Start() {
  TweenScheduler* tw = services().tweens;
  if (!tw) return;
  GameObject& o = gameObject();
  const Transform& t = transform();
  // Targets are relative to the pose at Start: a local scale of 2 with scale 1.5 aims at 3. An
  // identity setting makes no tween.
  if (move != Vec3{}) tweens_.push_back(tw->LocalMove(o, t.LocalPosition() + move, duration));
  if (rotate != 0) tweens_.push_back(tw->Rotate(o, t.LocalRotation() + rotate, duration));
  if (scale != 1) tweens_.push_back(tw->Scale(o, t.LocalScale() * scale, duration));
  for (auto& x : tweens_) x.SetEase(ease).SetLoops(-1, loop_type).SetRealTime(real_time);
}

void TweenLoop::OnDestroy() {
  // The loops have no end of their own, so they are stopped with the object.
  for (auto& x : tweens_) x.Kill();
}

void RegisterTweenComponents(ComponentRegistry& registry) { registry.Register<TweenLoop>("TweenLoop"); }

}  // namespace engine
