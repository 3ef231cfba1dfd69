/*
 * Collision callbacks note whether the wheel touches something and where, and Update turns that
 * into dust, using the body's speed to switch it and the wheel motor's sign to aim it. Start finds
 * the effect, the body and the joint once; without an effect Update does nothing, and without a
 * body the dust does not start.
 */
#include "run/tire_effect.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"

namespace run {

void TireEffect::Read(const nlohmann::json& f, engine::LoadContext&) { id = f.value("id", id); }

void TireEffect::Start() {
  engine::Scene& scene = *GetScene();
  if (engine::GameObject* o = scene.Find("LuntaiEffect" + std::to_string(id)))
    ps = o->GetComponent<engine::ParticleSystem>();
  engine::GameObject* parent = gameObject().Parent();
  // The body beside this wheel comes first, so with several vehicles in the scene a wheel follows
  // its own; the scene search serves a wheel with no parent.
  engine::GameObject* body = parent ? parent->FindChild("Body") : scene.Find("Body");
  if (!body) return;
  rigid2D = body->GetComponent<engine::Rigidbody2D>();
  const auto joints = body->GetComponents<engine::WheelJoint2D>();
  // An id with no matching joint leaves `wheel` empty, and Update then takes the motor speed as 0.
  if (id >= 0 && static_cast<std::size_t>(id) < joints.size()) wheel = joints[static_cast<std::size_t>(id)];
}

void TireEffect::OnCollisionEnter2D(const engine::Collision2D&) { isGround = true; }

void TireEffect::OnCollisionStay2D(const engine::Collision2D& c) {
  // The point is kept for Update, which runs apart from the collision callbacks.
  if (c.contactCount > 0) contact = c.contacts[0].point;
}

void TireEffect::OnCollisionExit2D(const engine::Collision2D&) { isGround = false; }

void TireEffect::Update() {
  if (!ps) return;
  if (isGround && rigid2D && rigid2D->Velocity().Length() > kDustSpeed) {
    engine::Transform& t = ps->gameObject().transform();
    t.SetPosition({contact.x, contact.y, -2});
    // At zero motor speed neither branch below applies, so the dust keeps its last direction.
    const float speed = wheel ? wheel->Motor().motorSpeed : 0;
    if (speed < 0)
      angles = {-50, -90, 0};
    else if (speed > 0)
      angles = {-140, -90, 0};
    // In the side view the dust leaves backwards and up (driving forward) or forwards and up.
    t.SetRotation(angles.x == -50 ? 140.0f : 40.0f);
    // Play is called only on a stopped effect, so a running stream is not started again each
    // frame.
    if (!ps->IsEmitting()) ps->Play();
  } else if (ps->IsEmitting()) {
    ps->Stop();
  }
}

}  // namespace run
