/*
 * Fits the bicycle's front fork and seat back to given lengths. SetLength spreads the fork over as
 * many pieces as it needs and ties the joint on `dot` to the last one in use; SetSeatback resizes
 * picture and collider together so that they keep matching.
 */
#include "run/motor_bicycle.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace run {

void MotorBicycle::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("fork1", nlohmann::json()), fork1);
  ctx.Link(f.value("fork2", nlohmann::json()), fork2);
  ctx.Link(f.value("fork3", nlohmann::json()), fork3);
  ctx.Link(f.value("wheel", nlohmann::json()), wheel);
  ctx.Link(f.value("dot", nlohmann::json()), dot);
  forkLength = f.value("forkLength", forkLength);
  seatbackLength = f.value("seatbackLength", seatbackLength);
  segment = f.value("segment", segment);
  count = f.value("count", count);
}

void MotorBicycle::SetLength(float mass, float gravity, float fl) {
  forkLength = fl;
  // With a segment of 12, a length of 20 takes two pieces scaled to 10 each. Three is the limit,
  // so beyond 36 the pieces stretch past a segment: 48 gives three of 16.
  count = fl <= segment ? 1 : (fl <= 2 * segment ? 2 : 3);
  engine::GameObject* pieces[3] = {fork1.Get(), fork2.Get(), fork3.Get()};
  engine::Rigidbody2D* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* piece = pieces[i];
    if (!piece) continue;
    const bool used = i < count;
    piece->SetActive(used);
    if (!used) continue;
    piece->transform().SetLocalScale(engine::Vec3{forkLength / static_cast<float>(count), 1.5f, 1.0f});
    if (auto* rb = piece->GetComponent<engine::Rigidbody2D>()) {
      rb->SetMass(mass);
      rb->SetGravityScale(gravity);
      // Ends up as the body of the furthest active piece that has one.
      last = rb;
    }
  }
  if (dot) {
    if (auto* joint = dot->GetComponent<engine::FixedJoint2D>()) joint->SetConnectedBody(last);
  }
}

void MotorBicycle::SetSeatback(float sl) {
  seatbackLength = sl;
  engine::GameObject* seat = gameObject().FindChild("seatback");
  if (!seat) return;
  if (auto* sprite = seat->GetComponent<engine::SpriteRenderer>()) sprite->size = {0.6f, sl};
  if (auto* box = seat->GetComponent<engine::BoxCollider2D>()) {
    box->SetSize({0.6f, sl});
    // Shifting the box up by half its height keeps its lower edge at the seat's origin: a length
    // of 2 spans 0 to 2.
    box->SetOffset({0.0f, sl * 0.5f});
  }
}

}  // namespace run
