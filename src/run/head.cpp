/*
 * Ends the run on a hard knock, judged by the load in the neck joint when the ground is touched,
 * not by the collision's own force.
 */
#include "run/head.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joint2d.h"
#include "menu/audio_manager.h"
#include "run/game_play.h"

namespace run {

namespace {
constexpr int kGroundLayer = 8;
}

void Head::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider || collision.collider->gameObject().Layer() != kGroundLayer) return;
  auto* neck = gameObject().GetComponent<engine::FixedJoint2D>();
  if (!neck) return;
  Hit(neck->ReactionForce().Length());
}

void Head::Hit(float force) {
  // A force of exactly kHardHit is still soft, and isHit keeps later knocks from repeating the
  // crash.
  if (force <= kHardHit || isHit) return;
  GamePlay* play = GamePlay::Instance(*this);
  if (play && play->isFirstGame) GetScene()->time().SetTimeScale(1);
  isHit = true;
  if (auto* neck = gameObject().GetComponent<engine::FixedJoint2D>()) {
    // Loosens the neck into a weak, slow spring, so the head wobbles afterwards.
    neck->SetDampingRatio(0.1f);
    neck->SetFrequency(1);
  }
  menu::AudioManager::PlaySound(*this, "sounds/crash");
  if (play) play->GameOver(GamePlay::EndReason::Head);
  menu::AudioManager::Vibrate(*this);
}

}  // namespace run
