#pragma once
// Small helpers for physics tests: a scene stepped at the fixed step and a component that
// counts the physics hooks it receives.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_store.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace engine::test {

// A scene that reads the shipped content (the layer matrix among it).
inline std::unique_ptr<Scene> ContentScene(const char* name = "Test") {
  static AssetStore assets({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  Services services;
  services.assets = &assets;
  return std::make_unique<Scene>(name, services);
}

inline void StepFrames(Scene& scene, int steps) {
  for (int i = 0; i < steps; ++i) {
    scene.RunFixedStep(0.02f);
    scene.RunEndOfFrame();
  }
}

class HookRecorder : public ComponentT<HookRecorder> {
 public:
  int enter = 0, stay = 0, exit = 0;
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int breaks = 0;
  float breakForce = 0;
  Collision2D firstEnter;
  std::string lastOther;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (enter++ == 0) firstEnter = c;
    lastOther = c.gameObject().Name();
  }
  void OnCollisionStay2D(const Collision2D&) override { ++stay; }
  void OnCollisionExit2D(const Collision2D&) override { ++exit; }
  void OnTriggerEnter2D(Collider2D& o) override {
    ++triggerEnter;
    lastOther = o.gameObject().Name();
  }
  void OnTriggerStay2D(Collider2D&) override { ++triggerStay; }
  void OnTriggerExit2D(Collider2D&) override { ++triggerExit; }
  void OnJointBreak2D(float f) override {
    ++breaks;
    breakForce = f;
  }
};

}  // namespace engine::test
