/*
 * Races a recorded run beside the player's by simulating it in a scene of its own and mirroring
 * its sprites into this one. Start builds that simulation from the record, Update moves it on by
 * the player's frame time, and LateUpdate copies the resulting poses and works out the gap. If the
 * simulation cannot be built, ghost_ stays null and the later frames do nothing.
 */
#include "run/ghost_car.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "run/game_play.h"
#include "run/ghost_run.h"

namespace run {

GhostCar::GhostCar() = default;
GhostCar::GhostCar(const GhostCar& other) : ComponentT(other), record(other.record) {}
// Defined here because GhostRun is only forward-declared in the header, and unique_ptr needs the
// full type to delete it.
GhostCar::~GhostCar() = default;

std::string GhostCar::GapText(float metres) {
  const long m = std::lround(metres);
  return (m > 0 ? "+" : "") + std::to_string(m) + "m";
}

void GhostCar::Start() {
  std::string error;
  ghost_ = GhostRun::Make(services(), record, error);
  if (!ghost_) {
    spdlog::warn("no ghost in this run: {}", error);
    return;
  }
  // The gap sits under the next-can label, in its style.
  GamePlay* play = GamePlay::Instance(*this);
  if (play && play->fueltext && !gapText) {
    engine::GameObject* hud = play->fueltext->gameObject().Parent();
    engine::GameObject& label = GetScene()->CreateGameObject("GhostGap", hud);
    auto& rect = label.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 0.5f};
    rect.anchoredPosition = {30, -214};
    rect.sizeDelta = {360, 60};
    auto& text = label.AddComponent<engine::ui::Text>(*play->fueltext);
    text.color.a = 0.85f;
    gapText = &text;
  }
}

void GhostCar::Update() {
  if (!ghost_) return;
  ghost_->Advance(time().DeltaTime());
  // Tried again each frame until the ghost's run has a vehicle to copy.
  if (!visual_) BuildVisual();
}

void GhostCar::BuildVisual() {
  engine::GameObject* vehicle = ghost_->Vehicle();
  if (!vehicle) return;
  engine::GameObject& root = GetScene()->CreateGameObject("Ghost");
  visual_ = &root;
  // The lambda takes itself as an argument so it can recurse. Sprites inactive at this moment get
  // no copy, even if they are switched on later.
  auto copy = [&](auto& self, engine::GameObject& from) -> void {
    if (const auto* sprite = from.GetComponent<engine::SpriteRenderer>(); sprite && from.ActiveInHierarchy()) {
      engine::GameObject& shown = GetScene()->CreateGameObject(from.Name(), &root);
      auto& s = shown.AddComponent<engine::SpriteRenderer>();
      s.sprite = sprite->sprite;
      s.atlas = sprite->atlas;
      s.size = sprite->size;
      s.pivot = sprite->pivot;
      s.pivot_set = sprite->pivot_set;
      s.pixels_per_unit = sprite->pixels_per_unit;
      s.flip_x = sprite->flip_x;
      s.flip_y = sprite->flip_y;
      s.sorting_layer = sprite->sorting_layer;
      s.order = sprite->order - 1;  // behind the player's vehicle
      s.color = sprite->color;
      s.color.a *= kAlpha;
      pieces_.push_back({engine::Ref<engine::GameObject>(&from), engine::Ref<engine::GameObject>(&shown)});
    }
    for (std::size_t i = 0; i < from.ChildCount(); ++i) self(self, *from.Child(i));
  };
  copy(copy, *vehicle);
}

void GhostCar::LateUpdate() {
  if (!ghost_) return;
  for (Piece& p : pieces_) {
    if (!p.source || !p.shown) continue;
    const engine::Transform& from = p.source->transform();
    engine::Transform& to = p.shown->transform();
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
    // The copies all hang directly under one root, whatever the depth of their sources, so the
    // source's accumulated scale has to go into the local scale.
    to.SetLocalScale(from.LossyScale());
    p.shown->SetActive(p.source->ActiveInHierarchy());
  }
  GamePlay* mine = GamePlay::Instance(*this);
  GamePlay* theirs = ghost_->Play();
  // Until both vehicles exist, the gap and its label keep their last values.
  if (!mine || !mine->car || !theirs || !theirs->car) return;
  gap = GamePlay::Metres(mine->car->transform().Position().x) - GamePlay::Metres(theirs->car->transform().Position().x);
  if (gapText) gapText->text = GapText(gap);
}

void GhostCar::OnDestroy() {
  // The pieces refer to objects in the ghost's scene, so they go before the run that owns it.
  pieces_.clear();
  ghost_.reset();
}

}  // namespace run
