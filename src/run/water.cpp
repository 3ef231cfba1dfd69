#include "run/water.h"

#include <nlohmann/json.hpp>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace run {

void Water::Read(const nlohmann::json& f, engine::LoadContext&) { drag = f.value("drag", drag); }

// Called after every physics step a collider stays in the pool; the force acts in the next step.
void Water::OnTriggerStay2D(engine::Collider2D& other) {
  engine::Rigidbody2D* body = other.AttachedRigidbody();
  if (!body || body->BodyType() != engine::RigidbodyType2D::Dynamic) return;
  body->AddForce(body->Velocity() * (-drag * body->Mass()));
}

}  // namespace run
