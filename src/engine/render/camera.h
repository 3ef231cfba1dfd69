#pragma once
// Orthographic camera: looks at its object's world x, y; half_height world units from the
// centre to the top of the screen (the visible width follows the screen's aspect).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public ComponentT<Camera> {
 public:
  float half_height = 5.0f;
  Color background{0.45f, 0.7f, 0.95f, 1.0f};
  bool clear = true;
  int depth = 0;  // cameras draw in increasing depth
  // Part of the screen it draws to, 0..1 (x, y from the top-left, width, height).
  float viewport[4] = {0, 0, 1, 1};

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

  // The screen size the conversions use (set by the renderer each frame, pixels).
  void SetScreenSize(int w, int h) {
    screen_w_ = w;
    screen_h_ = h;
  }
  int ScreenWidth() const { return screen_w_; }
  int ScreenHeight() const { return screen_h_; }
  float PixelsPerUnit() const;
  float HalfWidth() const;
  Vec2 Center() const;

  // Screen pixels (origin top-left, y down) <-> world.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  // Viewport (0..1, origin bottom-left like the game code expects) <-> world.
  Vec2 ViewportToWorld(Vec2 viewport) const;
  Vec2 WorldToViewport(Vec2 world) const;

  // The camera tagged "MainCamera" in the scene, else the first camera; nullptr when none.
  static Camera* Main(const Scene& scene);

 private:
  int screen_w_ = 1280, screen_h_ = 720;
};

}  // namespace engine
