#include "run/background_scroll.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"

float BackgroundScroll::ScrollFor(float cameraX, float speed) { return std::fmod(cameraX * speed, 1.0f); }

void BackgroundScroll::Read(const nlohmann::json& f, engine::LoadContext&) {
  speedx = f.value("speedx", speedx);
  texture = f.value("texture", texture);
  color = engine::ReadColor(f, "color", color);
}

void BackgroundScroll::LateUpdate() {
  if (engine::GameObject* cam = GetScene()->FindWithTag("MainCamera")) scrollX = ScrollFor(cam->transform().Position().x, speedx);
}
