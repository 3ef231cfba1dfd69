#pragma once
// On the main camera: keeps the vehicle body at 30 % of the screen width and half its height,
// and zooms out with speed (orthographic half-height 16 + speed / 10), in close on run end.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"

namespace engine {
class Rigidbody2D;
class Transform;
class GameObject;
class Camera;
}  // namespace engine

namespace run {

class SmoothFollow2D : public engine::ComponentT<SmoothFollow2D> {
 public:
  engine::Vec3 velocity{};
  engine::Ref<engine::GameObject> target;  // the "Body"
  engine::Vec2 position{0.3f, 0.5f};       // viewport point the target is held at
  engine::Ref<engine::Rigidbody2D> carrigidbody2D;
  bool isCloseup = false;
  engine::Ref<engine::Camera> mainCamera;

  // Camera centre that shows `target` at viewport point `viewport` with half-height `size`.
  static engine::Vec2 CameraCentre(engine::Vec2 target, engine::Vec2 viewport, float size, float aspect);
  // One frame of zoom: towards 10 in close-up, else towards 16 + speed * 0.1.
  static float NextSize(float size, float speed, bool closeup);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void LateUpdate() override;
};

}  // namespace run
