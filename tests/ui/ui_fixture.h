/*
 * Turns a JSON array of objects into a live scene that has already been laid out, so a test can
 * look up components and draw or click straight away. The constructor registers the UI components,
 * loads the objects and runs one frame; further frames come from calling Frame. UiObject builds
 * the nested JSON that the constructor takes.
 */
#pragma once
// A scene built from JSON with the UI components registered, laid out for a 1920x1080 window.
#include <SDL.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/text/font_library.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/ui_system.h"

// Members initialise in declaration order and some are built from earlier ones: services from
// registry, scene from services, text from fonts, ui from text and sprites. Keep that order when
// adding or moving fields.
struct UiFixture {
  engine::ComponentRegistry registry;
  engine::Services services;
  engine::Scene scene;
  engine::text::FontLibrary fonts;
  engine::text::TextRenderer text{fonts};
  engine::ui::SpriteStore sprites{nullptr};
  engine::ui::UiSystem ui{text, sprites};
  int w = 1920, h = 1080;
  std::vector<std::string> errors;

  explicit UiFixture(const nlohmann::json& objects) : services(MakeServices(registry)), scene("UiTest", services) {
    engine::SceneLoader loader(services);
    loader.LoadScene(nlohmann::json{{"objects", objects}}, scene, &errors);
    // A frame of zero seconds gives every test a finished layout without advancing time.
    Frame(0);
  }
  static engine::Services MakeServices(engine::ComponentRegistry& r) {
    engine::ui::RegisterUiComponents(r);
    engine::Services s;
    // The services keep the registry's address, so the registry has to outlive them.
    s.components = &r;
    return s;
  }
  // One frame of `dt` seconds of real time: hooks, then layout.
  void Frame(float dt) {
    scene.time().BeginFrame(dt);
    scene.RunUpdate();
    scene.RunLateUpdate();
    // Layout follows both update hooks, so what they change is placed within the same frame.
    ui.Layout(scene, w, h);
    scene.RunEndOfFrame();
  }
  engine::GameObject* Find(const std::string& path) { return scene.Find(path); }
  template <class T>
  T* Get(const std::string& path) {
    auto* o = Find(path);
    // Null means either no object at the path or an object without a T.
    return o ? o->GetComponent<T>() : nullptr;
  }
};

// {"name": n, "components": [...], "children": [...]} with a RectTransform of these fields first.
inline nlohmann::json UiObject(const std::string& name, nlohmann::json rect,
                               nlohmann::json components = nlohmann::json::array(),
                               nlohmann::json children = nlohmann::json::array()) {
  rect["type"] = "RectTransform";
  nlohmann::json comps = nlohmann::json::array({rect});
  for (auto& c : components) comps.push_back(c);
  return {{"name", name}, {"components", comps}, {"children", children}};
}
