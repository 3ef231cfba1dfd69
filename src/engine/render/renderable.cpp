#include "engine/render/renderable.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/render/camera.h"

namespace engine {

Vec2 DrawContext::ToScreen(Vec2 world) const { return camera->WorldToScreen(world); }
float DrawContext::PixelsPerUnit() const { return camera->PixelsPerUnit(); }

void DrawContext::Flush(SDL_Texture* texture) {
  if (!vertices.empty() && !indices.empty()) {
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++draw_calls;
  }
  vertices.clear();
  indices.clear();
}

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

int Renderable::SortingLayerValue(std::string_view name) {
  if (name == "Background") return -100;
  if (name == "Foreground") return 100;
  if (name == "Effects") return 200;
  if (name == "Overlay") return 300;
  return 0;
}

void Renderable::ReadCommon(const nlohmann::json& f) {
  if (auto v = f.find("sortingLayer"); v != f.end()) {
    if (v->is_number_integer()) sorting_layer = v->get<int>();
    else if (v->is_string()) sorting_layer = SortingLayerValue(v->get<std::string>());
  }
  order = f.value("order", order);
  color = ReadColor(f, "color", color);
}

}  // namespace engine
