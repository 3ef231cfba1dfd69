/*
 * Contacts set a flag and take off health, Update turns lasting contact into wear, and Fall
 * detaches the part once its health is gone. With health 3, one hard knock leaves 2, which two
 * seconds of contact use up.
 */
#include "run/stick_collision.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "menu/audio_manager.h"

namespace run {

void StickCollision::Read(const nlohmann::json& f, engine::LoadContext&) { health = f.value("health", health); }

namespace {
// The part's own collider is the one in the contact; the body also hears its other colliders.
bool Mine(const StickCollision& part, const engine::Collision2D& c) {
  // Compares the objects that own the colliders, so contacts of the body's other colliders do not
  // wear this part.
  return c.otherCollider && &c.otherCollider->gameObject() == &part.gameObject();
}
}  // namespace

void StickCollision::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!Mine(*this, c)) return;
  if (c.relativeVelocity.Length() > kHardKnock) health -= 1;
  isCollision = true;
}

void StickCollision::OnCollisionExit2D(const engine::Collision2D& c) {
  if (Mine(*this, c)) isCollision = false;
}

void StickCollision::Update() {
  // Health at or below zero goes on even without contact, since a knock may have used it up just
  // before the contact ended.
  if (!isCollision && health > 0) return;
  if (isCollision && health > 0) health -= time().DeltaTime();
  if (health <= 0 && !isFall) StartRoutine(Fall());
}

engine::Routine StickCollision::Fall() {
  // Set ahead of the wait, so Update does not start a second fall during the half second.
  isFall = true;
  co_await engine::WaitSeconds(0.5);
  engine::GameObject& part = gameObject();
  engine::Rigidbody2D* carried = nullptr;
  if (auto* c = part.GetComponent<engine::Collider2D>()) carried = c->AttachedRigidbody();
  // Read while the part still hangs on the vehicle, so the loose piece flies on at the body's
  // speed.
  const engine::Vec2 v = carried ? carried->Velocity() : engine::Vec2{};
  part.SetParent(nullptr, true);
  part.SetLayer(kBrokenLayer);
  auto& own = part.AddComponent<engine::Rigidbody2D>();
  own.SetGravityScale(kFallGravity);
  own.SetVelocity(v);
  menu::AudioManager::Vibrate(*this);
}

}  // namespace run
