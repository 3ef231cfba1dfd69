#include "engine/render/renderer.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

Renderer::Renderer(const AssetStore& assets) : assets_(assets) {}

Renderer::~Renderer() {
  textures_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Renderer::Init(const RenderConfig& config) {
  mode_ = config.mode;
  width_ = config.width;
  height_ = config.height;
  if (mode_ == RenderMode::None) return true;
  if (mode_ == RenderMode::Offscreen) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
      // SDL would show a software renderer's frames through an OpenGL texture, which on a
      // software GL driver costs a second full-screen pass on its threads and its memory; the
      // window's own framebuffer shows them with a copy. (SDL_FRAMEBUFFER_ACCELERATION=1 still wins.)
      const auto plain_framebuffer = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
      const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      if (wanted && std::string_view(wanted) == "software") plain_framebuffer();
      Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      sdl_ = SDL_CreateRenderer(window_, -1, flags);
      if (!sdl_) {
        plain_framebuffer();
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      }
    }
  }
  if (!sdl_) {
    error_ = std::string("cannot create the renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  UpdateSize();
  textures_ = std::make_unique<TextureCache>(sdl_, assets_, pictures_);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl_, &info) == 0) {
    spdlog::info("renderer: {} {}x{}", info.name, width_, height_);
    ctx_.batch_geometry = std::string_view(info.name) != "software";
    if (std::string_view(info.name).starts_with("opengl"))
      gl_flush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    if (std::string_view(info.name) == "software") {
      textures_->SetSmoothScaling(false);
      if (window_) {
        const Uint32 f = SDL_GetWindowPixelFormat(window_);
        if (f != SDL_PIXELFORMAT_UNKNOWN) textures_->SetOpaqueFormat(f);
      }
    }
  }
  return true;
}

void Renderer::UpdateSize() {
  if (!sdl_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  }
}

int Renderer::AddOverlay(Overlay draw, int order) {
  const int id = next_overlay_++;
  overlays_.push_back({id, order, std::move(draw)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  return id;
}

void Renderer::RemoveOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [&](const auto& o) { return o.id == id; }),
                  overlays_.end());
}

void Renderer::Render(const std::vector<Scene*>& scenes) {
  if (!sdl_) return;
  UpdateSize();
  SDL_RenderSetViewport(sdl_, nullptr);
  // A scene was closed or opened since the last frame: its pictures that no one holds now go,
  // and the new ones are rasterised together on worker threads before the frame is drawn.
  if (!std::equal(scenes.begin(), scenes.end(), drawn_scenes_.begin(), drawn_scenes_.end())) {
    drawn_scenes_.assign(scenes.begin(), scenes.end());
    if (const std::size_t freed = textures_->DropUnused(); freed > 0)
      spdlog::debug("{} pictures no scene uses any more freed", freed);
    PrepareFrame(scenes);
  }
  DrawFrame(scenes);
  textures_->DropPrepared();
}

void Renderer::PrepareFrame(const std::vector<Scene*>& scenes) {
  // The frame is drawn once into a one-pixel viewport, which costs the driver next to nothing,
  // only to learn which pictures it needs; the real frame then starts with a clear, so that
  // pixel never shows.
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderSetViewport(sdl_, &one);
  textures_->BeginBatch();
  DrawFrame(scenes);
  const std::size_t made = textures_->EndBatch();
  SDL_RenderSetViewport(sdl_, nullptr);
  clear_next_ = true;
  if (made > 0) spdlog::debug("{} pictures rasterised together for the frame", made);
}

void Renderer::DrawFrame(const std::vector<Scene*>& scenes) {
  std::vector<Camera*> cameras;
  struct Item {
    Renderable* r;
    float z;
    std::size_t seq;
  };
  std::vector<Item> items;
  for (Scene* s : scenes) {
    for (Camera* c : s->ComponentsOfType<Camera>())
      if (c->IsActiveAndEnabled()) cameras.push_back(c);
    for (Renderable* r : s->ComponentsOfType<Renderable>())
      if (r->IsActiveAndEnabled()) items.push_back({r, r->transform().Position().z, items.size()});
  }
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sorting_layer != b.r->sorting_layer) return a.r->sorting_layer < b.r->sorting_layer;
    if (a.r->order != b.r->order) return a.r->order < b.r->order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });

  ctx_.sdl = sdl_;
  ctx_.textures = textures_.get();
  ctx_.draw_calls = 0;
  // Black where no camera clears. A clear costs a full screen of pixels, so it is left out
  // where a camera's clear or an opaque layer covers the screen anyway.
  const auto full_screen = [&](const Camera* cam) {
    return cam->clear && cam->viewport[0] <= 0 && cam->viewport[1] <= 0 && cam->viewport[2] >= 1 &&
           cam->viewport[3] >= 1;
  };
  if (clear_next_ || std::none_of(cameras.begin(), cameras.end(), full_screen)) {
    clear_next_ = false;
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
  for (Camera* cam : cameras) {
    cam->SetScreenSize(width_, height_);
    const SDL_Rect vp{static_cast<int>(cam->viewport[0] * static_cast<float>(width_)),
                      static_cast<int>(cam->viewport[1] * static_cast<float>(height_)),
                      static_cast<int>(cam->viewport[2] * static_cast<float>(width_)),
                      static_cast<int>(cam->viewport[3] * static_cast<float>(height_))};
    if (cam->clear && !(full_screen(cam) && !items.empty() && items.front().r->CoversViewport())) {
      const SDL_Color bg = ToSdl(cam->background);
      SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, bg.a);
      // Clearing replaces the pixels: no blending (a full-screen blend costs milliseconds in software).
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
      if (vp.x == 0 && vp.y == 0 && vp.w == width_ && vp.h == height_)
        SDL_RenderClear(sdl_);
      else
        SDL_RenderFillRect(sdl_, &vp);
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    // Clip rather than set a viewport, so draw positions stay in whole-screen pixels.
    SDL_RenderSetClipRect(sdl_, &vp);
    ctx_.camera = cam;
    // For each draw, the rows that later opaque draws fill across the width (one run: the
    // longest run their rows make together), so it can leave them out.
    hidden_.assign(items.size(), {0, 0});
    if (ctx_.batch_geometry) {
      std::vector<std::pair<int, int>> later;  // whole rows, sorted, not touching one another
      for (std::size_t i = items.size(); i-- > 0;) {
        int best = 0;
        for (const auto& run : later)
          if (run.second - run.first > best) {
            best = run.second - run.first;
            hidden_[i] = run;
          }
        float top = 0, bottom = 0;
        if (!items[i].r->OpaqueRows(ctx_, top, bottom)) continue;
        // Rows whose every pixel centre lies inside.
        std::pair<int, int> run{static_cast<int>(std::ceil(top)), static_cast<int>(std::floor(bottom))};
        if (run.second <= run.first) continue;
        std::vector<std::pair<int, int>> merged;
        for (const auto& r : later) {
          if (r.second < run.first || r.first > run.second)
            merged.push_back(r);
          else
            run = {std::min(run.first, r.first), std::max(run.second, r.second)};
        }
        merged.push_back(run);
        std::sort(merged.begin(), merged.end());
        later.swap(merged);
      }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      ctx_.hidden_top = hidden_[i].first;
      ctx_.hidden_bottom = hidden_[i].second;
      items[i].r->Draw(ctx_);
    }
    ctx_.hidden_top = ctx_.hidden_bottom = 0;
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
  for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(sdl_, width_, height_);
  last_draw_calls_ = ctx_.draw_calls;
}

void Renderer::Flush() {
  if (!sdl_) return;
  SDL_RenderFlush(sdl_);
  if (gl_flush_) gl_flush_();
}

void Renderer::Present() {
  if (sdl_ && window_) SDL_RenderPresent(sdl_);
}

bool Renderer::SaveScreenshot(const std::string& path) {
  if (!sdl_) {
    error_ = "nothing is drawn without a renderer";
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // Screenshots are opaque whatever the blending left in the alpha channel.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    auto* px = static_cast<Uint32*>(shot->pixels);
    const int stride = shot->pitch / 4;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) px[y * stride + x] |= 0xFF000000u;
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) error_ = std::string("cannot write the screenshot ") + path + ": " + SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

std::uint32_t Renderer::PixelAt(int x, int y) const {
  if (!sdl_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  std::uint32_t px = 0;
  const SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return 0;
  return px;
}

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
