/*
 * Applies the fitted parts to a vehicle by turning rows of numbers into changes on its controller,
 * bodies, joints and wheels. Upgrade fetches four rows by vehicle id and passes them to ApplyPart,
 * where the first number of a row picks the kind and the rest are its values. Some values go into
 * the controller's definition, others straight into physics objects. Wheels and the centre of mass
 * are found by name beside this object, under the same parent.
 */
#include "run/upgrade_car.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_material2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/game_context.h"
#include "rules/db_tool_rules.h"
#include "rules/part_rules.h"
#include "run/motor_bicycle.h"
#include "run/my_car_controller.h"
#include "run/stick_collision.h"

namespace run {

namespace {

// A short row reads as 0 for its missing values, and that 0 is applied like any other value.
float At(std::span<const float> n, std::size_t i) { return i < n.size() ? n[i] : 0.0f; }

}  // namespace

void UpgradeCar::Upgrade() {
  controller = gameObject().GetComponent<MyCarController>();
  if (!controller) return;
  spdlog::info("vehicle id: {}", controller->CarID);
  for (int i = 0; i < 4; ++i) {
    game::GameContext& ctx = game::RequireContext(services());
    // Part ids run in blocks of four: vehicle 2 has parts 8 to 11.
    const int part = controller->CarID * 4 + i;
    // Levels fixed in `fittedLevels` take the place of the ones looked up through the context.
    const std::vector<float> n = fittedLevels
                                     ? DBTool::GetPartParam(ctx, part, (*fittedLevels)[static_cast<std::size_t>(i)])
                                     : DBTool::GetPartParam(ctx, part);
    // A part without a row leaves the vehicle's present values as they are.
    if (n.empty()) continue;
    spdlog::info("part id: {}", n[0]);
    ApplyPart(n);
  }
}

void UpgradeCar::ApplyPart(std::span<const float> n) {
  // Looked up here too, so a single row can be applied without Upgrade having run.
  if (!controller) controller = gameObject().GetComponent<MyCarController>();
  if (!controller || n.empty()) return;
  // A reference, so the writes below change the controller's own definition.
  VehicleDef& def = controller->Def();
  auto joints = Joints();
  MotorBicycle* bike = gameObject().GetComponent<MotorBicycle>();
  // The kind is stored as a float and cut to a whole number; one with no case falls to the default
  // and changes nothing.
  switch (static_cast<PartKind>(static_cast<int>(n[0]))) {
    case PartKind::Fuel:
      SetFuelTime(At(n, 1));
      break;
    case PartKind::Engine:
      def.maxSpeed = At(n, 1);
      def.motorSpeed = At(n, 2);
      break;
    case PartKind::Suspension:
      // The row holds damping before frequency, the reverse of the parameter order, so the indices
      // are crossed on purpose.
      if (!joints.empty()) SetSuspension(*joints[0], At(n, 2), At(n, 1));
      break;
    case PartKind::Tyres:
      SetPhysicsMaterial(kTyreBounciness, At(n, 1));
      break;
    case PartKind::Drive:
      def.transmissionRatio = At(n, 1);
      break;
    case PartKind::Weight:
      SetCarGravity(At(n, 1));
      SetMassCenter(At(n, 2));
      break;
    case PartKind::Frame:
      SetCarFrame(At(n, 1));
      break;
    case PartKind::AirControl:
      SetRotationForce(At(n, 1));
      break;
    case PartKind::RearTyre:
      if (auto* w = Sibling("wheel")) SetTireSize(*w, At(n, 1));
      break;
    case PartKind::FrontTyre:
      if (auto* w = Sibling("wheel1")) SetTireSize(*w, At(n, 1));
      break;
    case PartKind::RearHeight:
      SetBackWheelPos(At(n, 1));
      break;
    case PartKind::FrontHeight:
      SetFrontWheelPos(At(n, 1));
      break;
    case PartKind::SeatBack:
      if (bike)
        bike->SetSeatback(At(n, 1));
      else
        spdlog::error("seat back part on a vehicle without a two-wheeler frame");
      break;
    case PartKind::BikeFrame:
      // Checked before the first setter, so a vehicle without the two-wheeler frame is not left
      // half changed.
      if (!bike) {
        spdlog::error("two-wheeler frame part on a vehicle without a two-wheeler frame");
        break;
      }
      SetCarMass(At(n, 1));
      SetCarGravity(At(n, 2));
      SetRotationForce(At(n, 6));
      SetPhysicsMaterial(kTyreBounciness, At(n, 7));
      def.maxMotorTorque = At(n, 8);
      // Values 3 to 5 are the lengths; the numbers around them are mass, gravity, turning force,
      // tyre friction and motor torque.
      bike->SetLength(At(n, 3), At(n, 4), At(n, 5));
      break;
    default:
      break;
  }
}

engine::GameObject* UpgradeCar::Sibling(const char* name) const {
  engine::GameObject* parent = gameObject().Parent();
  return parent ? parent->FindChild(name) : nullptr;
}

// The order matters to callers: joint 0 belongs to "wheel" at the back and joint 1 to "wheel1" at
// the front.
std::vector<engine::WheelJoint2D*> UpgradeCar::Joints() const {
  return gameObject().GetComponents<engine::WheelJoint2D>();
}

// This setter and the four after it do nothing until Upgrade or ApplyPart has found the
// controller.
void UpgradeCar::SetFuelTime(float v) {
  if (controller) controller->Def().fuelTime = v;
}
void UpgradeCar::SetMaxCarSpeed(float v) {
  if (controller) controller->Def().maxSpeed = v;
}
void UpgradeCar::SetMotorSpeed(float v) {
  if (controller) controller->Def().motorSpeed = v;
}
void UpgradeCar::SetMotorTorque(float v) {
  if (controller) controller->Def().maxMotorTorque = v;
}
void UpgradeCar::SetRotationForce(float v) {
  if (controller) controller->Def().RotateForce = v;
}

void UpgradeCar::SetSuspension(engine::WheelJoint2D& joint, float frequency, float dampingRatio) {
  // Starts from a copy of the given joint's settings, so its remaining fields are carried over to
  // the other joints as well.
  engine::JointSuspension2D s = joint.Suspension();
  s.frequency = frequency;
  s.dampingRatio = dampingRatio;
  for (engine::WheelJoint2D* j : Joints()) j->SetSuspension(s);
}

void UpgradeCar::SetPhysicsMaterial(float bounchiness, float friction) {
  // Both wheels share this one material, set on their bodies. Make takes friction first, the
  // reverse of this method's order.
  auto material = engine::PhysicsMaterial2D::Make(friction, bounchiness);
  for (const char* name : {"wheel", "wheel1"}) {
    engine::GameObject* w = Sibling(name);
    if (!w) continue;
    if (auto* rb = w->GetComponent<engine::Rigidbody2D>()) rb->SetSharedMaterial(material);
    // Colliders with a material of their own would ignore the body's.
    for (auto* c : w->GetComponentsInChildren<engine::Collider2D>(true)) c->SetSharedMaterial(nullptr);
  }
}

void UpgradeCar::SetCarGravity(float v) {
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) rb->SetGravityScale(v);
}

// Moves the "COM" object and the body's centre of mass to the same height, keeping x. Without that
// object neither changes.
void UpgradeCar::SetMassCenter(float dy) {
  engine::GameObject* com = Sibling("COM");
  if (!com) return;
  const engine::Vec3 p = com->transform().LocalPosition();
  com->transform().SetLocalPosition({p.x, dy, 0});
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) rb->SetCenterOfMass({p.x, dy});
}

void UpgradeCar::SetCarFrame(float v) {
  // The value replaces the health left, so wear so far is forgotten. At 0 or below a part begins
  // to fall at its next Update.
  for (StickCollision* s : gameObject().GetComponentsInChildren<StickCollision>(true)) s->health = v;
}

void UpgradeCar::SetTireSize(engine::GameObject& wheel, float size) {
  // Sets the scale outright, so applying the same size twice does not make the wheel grow further.
  wheel.transform().SetLocalScale(engine::Vec3{size, size, 1});
}

void UpgradeCar::SetWheelPos(int joint, const char* wheelName, float dy) {
  engine::GameObject* w = Sibling(wheelName);
  auto joints = Joints();
  // Both the wheel and its joint must exist before either is moved. With a single joint, the front
  // call returns here.
  if (!w || joint >= static_cast<int>(joints.size())) return;
  const engine::Vec3 p = w->transform().LocalPosition();
  w->transform().SetLocalPosition({p.x, dy, p.z});
  const engine::Vec2 a = joints[static_cast<std::size_t>(joint)]->Anchor();
  // The anchor moves with the wheel; left at the old height, the joint would pull the wheel back
  // towards it.
  joints[static_cast<std::size_t>(joint)]->SetAnchor({a.x, dy});
}

void UpgradeCar::SetBackWheelPos(float dy) { SetWheelPos(0, "wheel", dy); }
void UpgradeCar::SetFrontWheelPos(float dy) { SetWheelPos(1, "wheel1", dy); }

void UpgradeCar::SetCarMass(float v) {
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) rb->SetMass(v);
}

}  // namespace run
