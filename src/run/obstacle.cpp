/*
 * Handles what happens when course objects are knocked over: the hit is counted in GamePlay's
 * racing data, a sound plays, and the object stops colliding, is drawn behind the ground and is
 * destroyed after a delay. An Obstacle reacts to the player touching it, a Tree segment to its own
 * joint breaking, which also brings down the segments above it.
 */
#include "run/obstacle.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "menu/audio_manager.h"
#include "run/game_play.h"
#include "run/items.h"
#include "run/run_effects.h"

namespace run {

void Obstacle::Read(const nlohmann::json& f, engine::LoadContext&) {
  ObstacleType = f.value("ObstacleType", ObstacleType);
  isDestroy = f.value("isDestroy", isDestroy);
}

void Obstacle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // isDestroy doubles as the "already hit" mark, so further contacts neither count nor start new
  // timers. An obstacle loaded with it set never reacts.
  if (isDestroy || !collision.collider || !Items::IsPlayer(*collision.collider)) return;
  isDestroy = true;
  if (ObstacleType == kTombstone) {
    if (GamePlay* play = GamePlay::Instance(*this)) ++play->racingData.hitTomb;
  }
  menu::AudioManager::PlaySound(*this, "sounds/crash");
  engine::GameObject& self = gameObject();
  // The second timer starts inside the first: colliders go off 2 seconds after the hit, and the
  // object is removed 3 seconds later, at 5.
  After(kColliderOff, [this, &self] {
    for (engine::Collider2D* c : self.GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    run::DrawBehindGround(self);
    After(kGone, [this, &self] { Destroy(self); });
  });
}

void Tree::OnJointBreak2D(float) {
  engine::GameObject& segment = gameObject();
  engine::GameObject* tree = segment.Parent();
  if (!tree) return;
  // A segment already falling (its collider off) breaking loose again counts nothing more.
  for (engine::BoxCollider2D* box : segment.GetComponents<engine::BoxCollider2D>())
    if (!box->Enabled()) return;
  const int s = segment.SiblingIndex();
  bool atBase = false;
  // Children are ordered from the bottom up, so a break at index 2 of 5 fells 2, 3 and 4 and
  // leaves 0 and 1 standing.
  for (std::size_t i = static_cast<std::size_t>(s); i < tree->ChildCount(); ++i) {
    engine::GameObject& part = *tree->Child(i);
    if (!part.GetComponent<Tree>()) continue;  // the crown picture and such stay with the tree
    for (engine::BoxCollider2D* box : part.GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    run::DrawBehindGround(part);
    // Index 1 is reached only by a break at 0 or 1, so a break higher up is not counted as a
    // felled tree.
    if (i == 1) atBase = true;
  }
  for (std::size_t i = static_cast<std::size_t>(s); i < tree->ChildCount(); ++i) {
    engine::GameObject* part = tree->Child(i);
    if (!part->GetComponent<Tree>()) continue;
    // A Ref is captured and tested later because the part may already have been destroyed when the
    // timer fires.
    engine::Ref<engine::GameObject> ref = part;
    After(kGone, [this, ref] {
      if (ref) Destroy(*ref);
    });
  }
  menu::AudioManager::PlaySound(*this, "sounds/break");
  if (!atBase) return;
  if (GamePlay* play = GamePlay::Instance(*this)) ++play->racingData.hitTree;
  // Every timer here fires in the same frame as this segment's own removal, so this segment can own them.
  engine::Ref<engine::GameObject> whole = tree;
  After(kGone, [this, whole] {
    if (whole) Destroy(*whole);
  });
}

}  // namespace run
