/*
 * Zooms the camera by the body's speed, then places it so that the body lands on the chosen
 * viewport point. The camera and the body are looked up until found, and frames before that change
 * nothing. The zoom is kept in the camera's own half-height, so each frame eases on from the last.
 */
#include "run/smooth_follow_2d.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"

namespace run {

engine::Vec2 SmoothFollow2D::CameraCentre(engine::Vec2 t, engine::Vec2 viewport, float size, float aspect) {
  // With size 10, aspect 2 and viewport x 0.3, the centre lies 8 units right of the target;
  // viewport y 0.5 adds no offset.
  const float halfW = size * aspect;
  return {t.x - (viewport.x - 0.5f) * 2 * halfW, t.y - (viewport.y - 0.5f) * 2 * size};
}

float SmoothFollow2D::NextSize(float size, float speed, bool closeup) {
  if (closeup) return size + (10 - size) * 0.05f;
  // A fifth of the gap is closed per call: at speed 40 the goal is 20, so 16 becomes 16.8.
  return size + (16 + speed * 0.1f - size) * 0.2f;
}

void SmoothFollow2D::Read(const nlohmann::json& f, engine::LoadContext&) {
  position = engine::ReadVec2(f, "position", position);
}

void SmoothFollow2D::LateUpdate() {
  if (!mainCamera) {
    mainCamera = engine::Camera::Main(*GetScene());
    if (!mainCamera) return;
  }
  if (!target) {
    target = GetScene()->Find("Body");
    if (!target) return;
    carrigidbody2D = target->GetComponent<engine::Rigidbody2D>();
  }
  engine::Camera& cam = *mainCamera;
  const float speed = carrigidbody2D ? carrigidbody2D->Velocity().Length() : 0.0f;
  // The size is set before the centre is worked out; the old size would move the body off its
  // viewport point during a zoom.
  cam.half_height = NextSize(cam.half_height, speed, isCloseup);
  const float aspect = cam.ScreenHeight() > 0
                           ? static_cast<float>(cam.ScreenWidth()) / static_cast<float>(cam.ScreenHeight())
                           : 16.0f / 9.0f;
  const engine::Vec3 t = target->transform().Position();
  const engine::Vec2 c = CameraCentre(t.xy(), position, cam.half_height, aspect);
  engine::Transform& camTransform = cam.transform();
  const engine::Vec3 p = camTransform.Position();
  camTransform.SetPosition({c.x, c.y, p.z});
}

}  // namespace run
