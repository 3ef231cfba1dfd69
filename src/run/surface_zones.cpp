/*
 * Trigger callbacks that act on shared objects: clay writes the fuel factor of GamePlay, and lava
 * moves and switches a single particle effect of the scene. Neither keeps count of what is inside.
 */
#include "run/surface_zones.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "menu/audio_manager.h"
#include "run/game_play.h"

namespace run {

void Clay::OnTriggerEnter2D(engine::Collider2D&) {
  GamePlay* play = GamePlay::Instance(*this);
  if (!play) return;
  // The factor is set, not multiplied, so entering a second patch leaves it at 2.
  play->fuel_factor = kFactor;
  menu::AudioManager::Vibrate(*this);
}

// Any collider leaving ends the slow burn, even while another one is still inside.
void Clay::OnTriggerExit2D(engine::Collider2D&) {
  if (GamePlay* play = GamePlay::Instance(*this)) play->fuel_factor = 1;
}

// The lookup is repeated on later contacts until the effect is found; its own z is kept, so its
// depth does not change.
void Lava::Follow(engine::Collider2D& other) {
  if (!effect) {
    engine::GameObject* o = GetScene()->Find("Effect");
    if (o) effect = o->GetComponent<engine::ParticleSystem>();
    if (!effect) return;
  }
  const engine::Vec3 p = other.gameObject().transform().Position();
  engine::Transform& t = effect->gameObject().transform();
  t.SetPosition({p.x, p.y, t.Position().z});
}

void Lava::OnTriggerEnter2D(engine::Collider2D& other) {
  // Moved before it plays, so the sparks start at the point of entry and not at the last place.
  Follow(other);
  if (effect) effect->Play();
}

void Lava::OnTriggerStay2D(engine::Collider2D& other) { Follow(other); }

void Lava::OnTriggerExit2D(engine::Collider2D&) {
  if (effect) effect->Stop();
}

}  // namespace run
