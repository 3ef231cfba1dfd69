/*
 * Lets the vehicle collect items along the course and raises coin amounts for a doubled run. A
 * trigger contact that belongs to the player leads to Take, which shuts the item's colliders,
 * starts its farewell animation and credits the current GamePlay at once. Coin works on the Items
 * component of the same object, rewriting its num, so doubling has to happen before the item is
 * taken to affect the payment.
 */
#include "run/items.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "menu/audio_manager.h"
#include "run/game_play.h"
#include "run/run_effects.h"

namespace run {

namespace {

constexpr int kPlain[4] = {5, 25, 100, 500};
constexpr int kDoubled[4] = {10, 50, 200, 1000};

}  // namespace

void Items::Read(const nlohmann::json& f, engine::LoadContext&) {
  // "type" names the component in scene data, so the item's own type is "itemType" there.
  if (f.contains("itemType")) {
    const auto& t = f["itemType"];
    if (t.is_number_integer())
      type = static_cast<Type>(t.get<int>());
    else if (t.is_string()) {
      const std::string s = t.get<std::string>();
      // Any other text falls back to Coin.
      type = s == "Fuel" ? Type::Fuel : s == "Diamond" ? Type::Diamond : Type::Coin;
    }
  }
  num = f.value("num", num);
}

bool Items::IsPlayer(const engine::Collider2D& c) {
  if (c.gameObject().CompareTag("Player")) return true;
  const engine::Rigidbody2D* body = c.AttachedRigidbody();
  return body && body->gameObject().CompareTag("Player");
}

void Items::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!taken_ && IsPlayer(other)) Take();
}

void Items::Take() {
  if (taken_) return;
  taken_ = true;
  // With its colliders off, the item can't touch the vehicle again while it floats away.
  for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(false);

  engine::TweenScheduler& tw = run::Tweens(*this);
  engine::GameObject& self = gameObject();
  const engine::Vec3 p = self.transform().Position();
  // The object lives until the rise ends at 1.1 seconds. The children's tweens finish earlier, the
  // fade at 0.5 + 0.5 = 1 second and the punch at 0.25 + 0.5 = 0.75, so none outlasts its target.
  tw.Move(self, {p.x, p.y + kRise, p.z}, kRiseSeconds).SetEase(engine::Ease::OutCubic).OnComplete([this, &self] {
    Destroy(self);
  });
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::GameObject& child = *self.Child(i);
    if (auto* sprite = child.GetComponent<engine::SpriteRenderer>()) {
      tw.To<float>(
            sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0.0f, 0.5)
          .SetDelay(0.5);
    }
    tw.PunchScale(child, {0.5f, 0.5f, 0.5f}, 0.5, 2, 1).SetDelay(0.25);
  }

  // Payment doesn't wait for the animation. Without a GamePlay the sound still plays, but nothing
  // is credited.
  GamePlay* play = GamePlay::Instance(*this);
  switch (type) {
    case Type::Coin:
      menu::AudioManager::PlaySound(*this, "sounds/coin");
      if (play) play->AddCoin(num);
      break;
    case Type::Fuel:
      menu::AudioManager::PlaySound(*this, "sounds/fuel");
      if (play) play->FullFuel();
      break;
    case Type::Diamond:
      menu::AudioManager::PlaySound(*this, "sounds/gem");
      if (play) play->AddDiamond(num);
      break;
  }
}

void Coin::Read(const nlohmann::json& f, engine::LoadContext&) {
  icon = f.value("icon", icon);
  if (f.contains("number") && f["number"].is_array()) {
    for (std::size_t i = 0; i < number.size() && i < f["number"].size(); ++i)
      number[i] = f["number"][i].get<std::string>();
  }
}

int Coin::Doubled(int num) {
  // The two tables are matched by index: 25 sits at index 1 and gives 50, while 30 is not listed
  // and comes back unchanged.
  for (int i = 0; i < 4; ++i)
    if (kPlain[i] == num) return kDoubled[i];
  return num;
}

void Coin::Double() {
  engine::GameObject& self = gameObject();
  // The coin picture changes before the amount is looked at, so a coin with an unlisted amount
  // gets it too.
  if (engine::GameObject* face = self.Child(0)) {
    if (auto* s = face->GetComponent<engine::SpriteRenderer>(); s && !icon.empty()) s->SetSprite(icon);
  }
  Items* item = self.GetComponent<Items>();
  if (!item) return;
  for (int i = 0; i < 4; ++i) {
    // No doubled amount is itself a plain one, so a second call finds no match and leaves num
    // alone.
    if (item->num != kPlain[i]) continue;
    item->num = kDoubled[i];
    if (engine::GameObject* value = self.Child(1)) {
      if (auto* s = value->GetComponent<engine::SpriteRenderer>(); s && !number[static_cast<std::size_t>(i)].empty())
        s->SetSprite(number[static_cast<std::size_t>(i)]);
    }
    return;
  }
}

}  // namespace run
