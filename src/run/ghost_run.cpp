/*
 * Runs a recorded run in a private scene, without touching the player's. Make loads the record's
 * scene with a reduced set of services and puts the record on its tape; Advance then steps that
 * scene by hand, and the vehicle can be read from it once it has spawned.
 */
#include "run/ghost_run.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "run/game_play.h"
#include "run/run_tape.h"
#include "tables/scene_table.h"

namespace run {

// On failure this returns null with the reason in error, and the half-built ghost is freed on the
// way out.
std::unique_ptr<GhostRun> GhostRun::Make(const engine::Services& host, const replay::RunRecord& record,
                                         std::string& error) {
  std::unique_ptr<GhostRun> ghost(new GhostRun(record.seed));
  // Only what is read-only or the ghost's own: no shared clock, random generator, folder,
  // preferences, screen, sound, input, tweens or scene switching.
  engine::Services s;
  s.assets = host.assets;
  s.components = host.components;
  s.templates = host.templates;
  s.game = host.game;
  // The generator lives inside the heap-allocated ghost, so this pointer stays good when the
  // unique_ptr is handed to the caller.
  s.random = &ghost->random_;
  ghost->scene_ = std::make_unique<engine::Scene>("ghost", s);
  ghost->scene_->SetBuildIndex(record.scene);
  const std::string resource = scenes::SceneResource(record.scene);
  std::vector<std::string> errors;
  if (resource.empty() || !engine::SceneLoader(s).LoadSceneResource(resource, *ghost->scene_, &errors)) {
    error = "the ghost's scene " + std::to_string(record.scene) + " cannot be built" +
            (errors.empty() ? std::string() : ": " + errors.front());
    return nullptr;
  }
  GamePlay* play = GamePlay::Instance(*ghost->scene_);
  if (!play) {
    error = "the ghost's scene has no run";
    return nullptr;
  }
  RunTape* tape = play->tape ? play->tape.Get() : play->gameObject().GetComponent<RunTape>();
  if (!tape) tape = &play->gameObject().AddComponent<RunTape>();
  tape->Play(record);
  // The flag keeps LoadTape from hiding the pedals for the replay bar, and HandOverResults from
  // opening the results panel.
  tape->ghost = true;
  return ghost;
}

void GhostRun::Advance(float dt) {
  engine::Time& t = scene_->time();
  // The ghost's own tape plays its recorded frames as the player's game time reaches them.
  auto frame = [&] {
    while (t.NextFixedStep()) scene_->RunFixedStep(t.FixedDeltaTime());
    t.EndFixedSteps();
    scene_->RunUpdate();
    scene_->RunLateUpdate();
    scene_->RunEndOfFrame();
  };
  t.BeginFrame(dt);
  frame();
  // One call can owe several logic frames; each runs its own fixed steps before its updates.
  while (t.HasNextLogicFrame()) {
    t.BeginLogicFrame();
    frame();
  }
}

GamePlay* GhostRun::Play() { return GamePlay::Instance(*scene_); }

engine::GameObject* GhostRun::Vehicle() {
  GamePlay* play = Play();
  if (!play || !play->car) return nullptr;
  // The parent is preferred so that parts placed beside the car object are copied too.
  return play->car->Parent() ? play->car->Parent() : play->car.Get();
}

}  // namespace run
