// UI costs against baselines measured in the same run (see CMakeLists.txt).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/ui_system.h"

namespace {

// The images and labels add up to 150 items, which is also the number of quads RawQuads draws.
constexpr int kW = 1280, kH = 720, kImages = 120, kLabels = 30;

// An off-screen surface and the software renderer that draws into it, so no window is needed. The
// surface must stay declared first: members are initialised in declaration order and the renderer
// is made from it. Destruction goes the other way round.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// A panel: a grid of 120 small images and 30 labels in a canvas.
nlohmann::json Panel() {
  using nlohmann::json;
  json children = json::array();
  // Fifteen columns by eight rows. Image 17 is in column 2 of row 1, so its position is -800 + 220
  // = -580 and -400 + 100 = -300.
  for (int i = 0; i < kImages; ++i) {
    children.push_back(
        {{"name", "img" + std::to_string(i)},
         {"components", json::array({{{"type", "RectTransform"},
                                      {"anchoredPosition", {-800 + (i % 15) * 110, -400 + (i / 15) * 100}},
                                      {"sizeDelta", {90, 80}}},
                                     {{"type", "Image"}, {"color", {0.2, 0.5, 0.8, 0.9}}}})}});
  }
  // Five columns by six rows. Label 7 is in column 2 of row 1, at 0 and -200, and reads "Coins
  // 7000"; no two labels share a text.
  for (int i = 0; i < kLabels; ++i) {
    children.push_back(
        {{"name", "txt" + std::to_string(i)},
         {"components",
          json::array({{{"type", "RectTransform"},
                        {"anchoredPosition", {-600 + (i % 5) * 300, -300 + (i / 5) * 100}},
                        {"sizeDelta", {280, 60}}},
                       {{"type", "Text"}, {"text", "Coins " + std::to_string(1000 * i)}, {"fontSize", 30}}})}});
  }
  return {{"objects", json::array({{{"name", "Canvas"},
                                    {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
                                    {"children", children}}})}};
}

// The baseline for UiFrame: one plain quad for each image or label of the panel, without layout,
// text or textures. The geometry is built before the loop, so a pass only clears and submits it.
void RawQuads(benchmark::State& state) {
  Target t;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  // The panel's image colour as bytes: 0.2, 0.5, 0.8 and 0.9 times 255, rounded.
  const SDL_Color c{51, 128, 204, 230};
  for (int i = 0; i < kImages + kLabels; ++i) {
    const float x = static_cast<float>(40 + (i % 15) * 80), y = static_cast<float>(40 + (i / 15) * 60);
    // Indices count from the start of the shared vertex array, so each quad is offset by the
    // vertices before it. Quad 2 starts at 8 and gets the triangles 8, 9, 10 and 8, 10, 11.
    const int b = static_cast<int>(v.size());
    v.push_back({{x, y}, c, {0, 0}});
    v.push_back({{x + 60, y}, c, {1, 0}});
    v.push_back({{x + 60, y + 50}, c, {1, 1}});
    v.push_back({{x, y + 50}, c, {0, 1}});
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  for (auto _ : state) {
    SDL_RenderClear(t.renderer);
    // Six indices make one quad, so this issues 150 separate draw calls for each frame.
    for (std::size_t q = 0; q < idx.size(); q += 6)
      SDL_RenderGeometry(t.renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data() + q, 6);
    benchmark::DoNotOptimize(t.surface->pixels);
  }
}

// Loading the scene and creating the text and sprite objects happen once, outside the timing. Each
// pass lays the whole panel out again and then draws it, even though nothing in it has changed.
void UiFrame(benchmark::State& state) {
  Target t;
  engine::ComponentRegistry registry;
  engine::ui::RegisterUiComponents(registry);
  engine::Services services;
  services.components = &registry;
  engine::Scene scene("Bench", services);
  engine::SceneLoader(services).LoadScene(Panel(), scene);
  engine::text::FontLibrary fonts;
  engine::text::TextRenderer text(fonts);
  engine::ui::SpriteStore sprites(nullptr);
  engine::ui::UiSystem ui(text, sprites);
  for (auto _ : state) {
    SDL_RenderClear(t.renderer);
    ui.Layout(scene, kW, kH);
    ui.Draw(t.renderer);
    benchmark::DoNotOptimize(t.surface->pixels);
  }
}

// Mixes Latin text with right-to-left Arabic, so shaping has to handle both directions. The three
// text benchmarks share it to keep their figures comparable.
const std::string kLabel = "Level 12: reach 1,234,567m  ·  مستوى 12";

// The floor for the text benchmarks: the label is rendered once, and each pass only composites the
// finished picture. The target isn't cleared between passes, so from the second one on it already
// holds the text.
void CopyTextPicture(benchmark::State& state) {
  engine::text::FontLibrary fonts;
  engine::text::TextRenderer text(fonts);
  engine::text::TextStyle style;
  auto done = text.Render(kLabel, style);
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, done->w, done->h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (auto _ : state) {
    engine::text::CompositeOver(copy, done.get(), 0, 0);
    benchmark::DoNotOptimize(copy->pixels);
  }
  SDL_FreeSurface(copy);
}

// Asks for a full Render of the same label on each pass; fonts and renderer are created beforehand
// and not timed.
void ShapeText(benchmark::State& state) {
  engine::text::FontLibrary fonts;
  engine::text::TextRenderer text(fonts);
  engine::text::TextStyle style;
  for (auto _ : state) benchmark::DoNotOptimize(text.Render(kLabel, style));
}

// Differs from ShapeText only in calling RenderCached. Label and style stay the same, so every
// pass after the first repeats an earlier request.
void CachedText(benchmark::State& state) {
  engine::text::FontLibrary fonts;
  engine::text::TextRenderer text(fonts);
  engine::text::TextStyle style;
  for (auto _ : state) benchmark::DoNotOptimize(text.RenderCached(kLabel, style));
}

}  // namespace

BENCHMARK(RawQuads);
BENCHMARK(UiFrame);
BENCHMARK(CopyTextPicture);
BENCHMARK(ShapeText);
BENCHMARK(CachedText);
BENCHMARK_MAIN();
