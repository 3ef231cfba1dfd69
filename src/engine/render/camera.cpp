/*
 * Converts between world units, screen pixels and 0..1 viewport coordinates for an orthographic
 * view. The conversions share one scale, PixelsPerUnit, and the object's current position, so they
 * depend on the screen size having been set for the frame.
 */
#include "engine/render/camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/scene.h"

namespace engine {

void Camera::Read(const nlohmann::json& f, LoadContext&) {
  // "halfHeight" wins over "orthographicSize"; with neither, the present value stays.
  half_height = f.value("halfHeight", f.value("orthographicSize", half_height));
  background = ReadColor(f, "background", background);
  clear = f.value("clear", clear);
  depth = f.value("depth", depth);
  if (auto v = f.find("viewport"); v != f.end() && v->is_array() && v->size() == 4)
    for (int i = 0; i < 4; ++i) viewport[i] = (*v)[static_cast<std::size_t>(i)].get<float>();
}

float Camera::PixelsPerUnit() const {
  const float h = static_cast<float>(screen_h_) * viewport[3];
  // A 720 pixel screen with half height 5 gives 72 pixels per unit. A half height of zero or less
  // yields 1, which keeps the divisions elsewhere finite.
  return half_height > 0 ? h / (2 * half_height) : 1;
}

float Camera::HalfWidth() const {
  const float w = static_cast<float>(screen_w_) * viewport[2];
  return w / (2 * PixelsPerUnit());
}

Vec2 Camera::Center() const { return transform().Position().xy(); }

Vec2 Camera::WorldToScreen(Vec2 w) const {
  const float ppu = PixelsPerUnit();
  const Vec2 c = Center();
  const float cx = static_cast<float>(screen_w_) * (viewport[0] + viewport[2] / 2);
  const float cy = static_cast<float>(screen_h_) * (viewport[1] + viewport[3] / 2);
  // World y runs up and screen y down, hence the minus.
  return {cx + (w.x - c.x) * ppu, cy - (w.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  const float ppu = PixelsPerUnit();
  const Vec2 c = Center();
  const float cx = static_cast<float>(screen_w_) * (viewport[0] + viewport[2] / 2);
  const float cy = static_cast<float>(screen_h_) * (viewport[1] + viewport[3] / 2);
  return {c.x + (s.x - cx) / ppu, c.y - (s.y - cy) / ppu};
}

Vec2 Camera::ViewportToWorld(Vec2 v) const {
  // Viewport (0,0) maps to the bottom-left of the whole screen, not of this camera's own part of
  // it.
  return ScreenToWorld({v.x * static_cast<float>(screen_w_), (1 - v.y) * static_cast<float>(screen_h_)});
}

Vec2 Camera::WorldToViewport(Vec2 w) const {
  const Vec2 s = WorldToScreen(w);
  return {s.x / static_cast<float>(screen_w_), 1 - s.y / static_cast<float>(screen_h_)};
}

Camera* Camera::Main(const Scene& scene) {
  // A tagged object without a camera falls through to the search by type.
  if (GameObject* g = scene.FindWithTag("MainCamera"))
    if (auto* c = g->GetComponent<Camera>()) return c;
  return scene.FindObjectOfType<Camera>();
}

}  // namespace engine
