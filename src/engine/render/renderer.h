#pragma once
// Draws the frame over SDL_Renderer in one of three modes:
//   Window     a resizable window (landscape), hardware renderer with a software fallback;
//   Offscreen  the software renderer on a memory surface, no display needed;
//   None       nothing is drawn (simulation only); textures are not made.
// A frame: each camera (by depth) clears its viewport and draws every Renderable of the loaded
// scenes in sorting order; then the overlays (the UI) draw in screen pixels, in their order.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/picture_loader.h"
#include "engine/render/renderable.h"
#include "engine/render/texture_cache.h"

namespace engine {

class AssetStore;
class Scene;
class ComponentRegistry;

enum class RenderMode { Window, Offscreen, None };

struct RenderConfig {
  RenderMode mode = RenderMode::Offscreen;
  int width = 1280;
  int height = 720;
  std::string title = "Crestline";
  bool vsync = true;  // window only
};

class Renderer {
 public:
  explicit Renderer(const AssetStore& assets);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False (with Error()) when the window or renderer cannot be made. SDL video must be
  // initialised by the caller for Window mode.
  bool Init(const RenderConfig& config);
  const std::string& Error() const { return error_; }

  RenderMode Mode() const { return mode_; }
  SDL_Renderer* Sdl() const { return sdl_; }
  SDL_Window* Window() const { return window_; }
  // Output size in pixels (follows window resizes).
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureCache* Textures() { return textures_.get(); }
  // Decodes every picture the frame draws (world and UI); set its cache folder before Init.
  PictureLoader& Pictures() { return pictures_; }

  // Screen-space drawing after the world pass (the UI toolkit); lower order draws first.
  using Overlay = std::function<void(SDL_Renderer* renderer, int width, int height)>;
  int AddOverlay(Overlay draw, int order = 0);
  void RemoveOverlay(int id);

  // Draws one frame of the given scenes (not yet shown; see Present).
  void Render(const std::vector<Scene*>& scenes);
  // Hands what Render queued to the driver now, so it draws while the frame waits for its moment.
  void Flush();
  void Present();
  // Writes the frame last drawn by Render as a PNG.
  bool SaveScreenshot(const std::string& path);
  // Colour of one pixel of the frame last drawn, as 0xAARRGGBB (0 when nothing is drawn).
  std::uint32_t PixelAt(int x, int y) const;
  // Called on a window size change.
  void UpdateSize();

  int LastDrawCalls() const { return last_draw_calls_; }

 private:
  // The frame after a change of scenes: draws it to nowhere to learn its pictures, then
  // rasterises them at once (see TextureCache::BeginBatch).
  void PrepareFrame(const std::vector<Scene*>& scenes);
  void DrawFrame(const std::vector<Scene*>& scenes);

  const AssetStore& assets_;
  RenderMode mode_ = RenderMode::None;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  PictureLoader pictures_;
  std::unique_ptr<TextureCache> textures_;
  bool clear_next_ = false;  // the frame drawn to learn its pictures left a pixel behind
  int width_ = 0, height_ = 0;
  std::string error_;
  struct OverlayEntry {
    int id, order;
    Overlay draw;
  };
  std::vector<OverlayEntry> overlays_;
  int next_overlay_ = 1;
  DrawContext ctx_;
  std::vector<std::pair<int, int>> hidden_;  // per draw of the frame: rows later draws fill
  int last_draw_calls_ = 0;
  void (*gl_flush_)() = nullptr;            // glFlush of an OpenGL renderer: starts the driver drawing
  std::vector<const Scene*> drawn_scenes_;  // the scenes of the last frame: a change frees unused pictures
};

// Registers Camera, SpriteRenderer, MeshRenderer and ParticleSystem.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
