#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

MeshVertex Mix(const MeshVertex& a, const MeshVertex& b, float t) {
  return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

// Keeps the part of `poly` where sign * (coord - bound) >= 0 (coord 0 = u, 1 = v).
void Clip(std::vector<MeshVertex>& poly, int coord, float bound, float sign, std::vector<MeshVertex>& tmp) {
  tmp.clear();
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const MeshVertex& a = poly[i];
    const MeshVertex& b = poly[(i + 1) % n];
    const float da = sign * ((coord == 0 ? a.uv.x : a.uv.y) - bound);
    const float db = sign * ((coord == 0 ? b.uv.x : b.uv.y) - bound);
    if (da >= 0) tmp.push_back(a);
    if ((da >= 0) != (db >= 0)) tmp.push_back(Mix(a, b, da / (da - db)));
  }
  poly.swap(tmp);
}

constexpr int kMaxCellsPerTriangle = 4096;

}  // namespace

void SplitRepeats(const std::vector<Vec3>& vertices, const std::vector<Vec2>& uv, const std::vector<Color>& colors,
                  const std::vector<int>& triangles, std::vector<MeshVertex>& out_v, std::vector<int>& out_i,
                  float* world_per_repeat_v) {
  out_v.clear();
  out_i.clear();
  float repeat = 0;
  std::vector<MeshVertex> poly, tmp;
  const int nv = static_cast<int>(vertices.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    MeshVertex tri[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const int idx = triangles[t + static_cast<std::size_t>(k)];
      if (idx < 0 || idx >= nv) {
        ok = false;
        break;
      }
      const auto ui = static_cast<std::size_t>(idx);
      tri[k] = {vertices[ui].xy(), ui < uv.size() ? uv[ui] : Vec2{}, ui < colors.size() ? colors[ui] : Color::White()};
    }
    if (!ok) continue;
    // World length of one texture repeat along v, for choosing the raster size.
    {
      const Vec2 e1 = tri[1].position - tri[0].position, e2 = tri[2].position - tri[0].position;
      const Vec2 t1 = tri[1].uv - tri[0].uv, t2 = tri[2].uv - tri[0].uv;
      const float det = t1.x * t2.y - t1.y * t2.x;
      if (std::fabs(det) > 1e-9f) {
        const Vec2 dpdv = (e2 * t1.x - e1 * t2.x) / det;
        repeat = std::max(repeat, dpdv.Length());
      }
    }
    float umin = tri[0].uv.x, umax = umin, vmin = tri[0].uv.y, vmax = vmin;
    for (const auto& p : tri) {
      umin = std::min(umin, p.uv.x);
      umax = std::max(umax, p.uv.x);
      vmin = std::min(vmin, p.uv.y);
      vmax = std::max(vmax, p.uv.y);
    }
    constexpr float eps = 1e-5f;
    const int i0 = static_cast<int>(std::floor(umin + eps)),
              i1 = std::max(i0 + 1, static_cast<int>(std::ceil(umax - eps)));
    const int j0 = static_cast<int>(std::floor(vmin + eps)),
              j1 = std::max(j0 + 1, static_cast<int>(std::ceil(vmax - eps)));
    const bool single = (i1 - i0) == 1 && (j1 - j0) == 1;
    if (!single && static_cast<long>(i1 - i0) * (j1 - j0) > kMaxCellsPerTriangle) continue;
    for (int i = i0; i < i1; ++i) {
      for (int j = j0; j < j1; ++j) {
        poly.assign(tri, tri + 3);
        if (!single) {
          Clip(poly, 0, static_cast<float>(i), 1, tmp);
          if (poly.size() >= 3) Clip(poly, 0, static_cast<float>(i + 1), -1, tmp);
          if (poly.size() >= 3) Clip(poly, 1, static_cast<float>(j), 1, tmp);
          if (poly.size() >= 3) Clip(poly, 1, static_cast<float>(j + 1), -1, tmp);
          if (poly.size() < 3) continue;
        }
        const int base = static_cast<int>(out_v.size());
        for (auto p : poly) {
          p.uv = {Clamp01(p.uv.x - static_cast<float>(i)), Clamp01(p.uv.y - static_cast<float>(j))};
          out_v.push_back(p);
        }
        for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k)
          out_i.insert(out_i.end(), {base, base + k, base + k + 1});
      }
    }
  }
  if (world_per_repeat_v) *world_per_repeat_v = repeat > 0 ? repeat : 1;
}

void MeshRenderer::Rebuild() {
  SplitRepeats(vertices, uv, colors, triangles, split_vertices_, split_indices_, &world_per_repeat_);
  runs_.clear();
  constexpr std::size_t kPiecesPerRun = 32;
  for (std::size_t begin = 0; begin < split_indices_.size(); begin += 3 * kPiecesPerRun) {
    Run run{begin, std::min(split_indices_.size(), begin + 3 * kPiecesPerRun), {}, {}};
    run.min = run.max = split_vertices_[static_cast<std::size_t>(split_indices_[begin])].position;
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const Vec2 p = split_vertices_[static_cast<std::size_t>(split_indices_[i])].position;
      run.min = {std::min(run.min.x, p.x), std::min(run.min.y, p.y)};
      run.max = {std::max(run.max.x, p.x), std::max(run.max.y, p.y)};
    }
    runs_.push_back(run);
  }
  dirty_ = false;
}

void MeshRenderer::Read(const nlohmann::json& f, LoadContext&) {
  ReadCommon(f);
  texture = f.value("texture", texture);
  texture_pixels = f.value("texturePixels", texture_pixels);
  vertices.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  if (auto v = f.find("vertices"); v != f.end() && v->is_array())
    for (const auto& p : *v) vertices.push_back(ReadVec3(p));
  if (auto v = f.find("uv"); v != f.end() && v->is_array())
    for (const auto& p : *v) uv.push_back(ReadVec2(p));
  if (auto v = f.find("colors"); v != f.end() && v->is_array())
    for (const auto& p : *v) colors.push_back(ReadColor(p));
  if (auto v = f.find("triangles"); v != f.end() && v->is_array())
    for (const auto& p : *v)
      if (p.is_number_integer()) triangles.push_back(p.get<int>());
  dirty_ = true;
  looked_up_ = false;
}

void MeshRenderer::Draw(DrawContext& ctx) {
  if (dirty_) Rebuild();
  if (split_indices_.empty()) return;
  if (!looked_up_) {
    looked_up_ = true;
    if (!texture.empty()) asset_ = ctx.textures->Get(texture);
  }
  const Affine2& m = transform().LocalToWorld();
  SDL_Texture* tex = nullptr;
  Color tint = color;
  bool white_vertices = false;
  if (asset_) {
    const float scale_y = std::sqrt(m.c * m.c + m.d * m.d);
    const int px = texture_pixels > 0 ? texture_pixels
                                      : static_cast<int>(std::ceil(world_per_repeat_ * scale_y * ctx.PixelsPerUnit()));
    tex = asset_->At(px);
    if (!tex) return;
    // Blending and colour modulation cost the software renderer dearly: an opaque picture with
    // one opaque colour over the whole mesh is drawn from a copy with the colour baked in.
    bool uniform = true;
    for (const auto& v : split_vertices_)
      if (!(v.color == split_vertices_.front().color)) {
        uniform = false;
        break;
      }
    const Color c = split_vertices_.front().color * color;
    if (uniform && asset_->Opaque() && c.a >= 1.0f) {
      SDL_Texture* baked = c == Color::White() ? tex : asset_->Tinted(px, ToSdl(c));
      if (baked) {
        tex = baked;
        tint = Color::White();
        white_vertices = true;
      }
    }
  }
  // Only pieces that touch the screen go to the renderer, and only their vertices are placed.
  const float sw = static_cast<float>(ctx.camera->ScreenWidth()), sh = static_cast<float>(ctx.camera->ScreenHeight());
  const auto off_screen = [&](float x0, float x1, float y0, float y1) {
    return x1 < 0 || x0 > sw || y1 < 0 || y0 > sh;
  };
  ctx.vertices.clear();
  ctx.indices.clear();
  drawn_at_.assign(split_vertices_.size(), -1);
  const auto place = [&](int split_index) {
    int& at = drawn_at_[static_cast<std::size_t>(split_index)];
    if (at < 0) {
      const MeshVertex& v = split_vertices_[static_cast<std::size_t>(split_index)];
      const Vec2 s = ctx.ToScreen(m.Apply(v.position));
      // Texture rows run top-down while v runs up the mesh.
      at = static_cast<int>(ctx.vertices.size());
      ctx.vertices.push_back({{s.x, s.y},
                              white_vertices ? SDL_Color{255, 255, 255, 255} : ToSdl(v.color * tint),
                              {v.uv.x, 1.0f - v.uv.y}});
    }
    return ctx.vertices[static_cast<std::size_t>(at)].position;
  };
  for (const Run& run : runs_) {
    const Vec2 corners[4] = {ctx.ToScreen(m.Apply(run.min)), ctx.ToScreen(m.Apply({run.max.x, run.min.y})),
                             ctx.ToScreen(m.Apply(run.max)), ctx.ToScreen(m.Apply({run.min.x, run.max.y}))};
    if (off_screen(std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                   std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                   std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}),
                   std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y})))
      continue;
    for (std::size_t t = run.begin; t + 2 < run.end; t += 3) {
      const SDL_FPoint a = place(split_indices_[t]), b = place(split_indices_[t + 1]), c = place(split_indices_[t + 2]);
      if (off_screen(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                     std::max({a.y, b.y, c.y})))
        continue;
      for (int k = 0; k < 3; ++k) ctx.indices.push_back(drawn_at_[static_cast<std::size_t>(split_indices_[t + k])]);
    }
  }
  if (ctx.indices.empty()) {
    ctx.vertices.clear();
    return;
  }
  ctx.Flush(tex);
}

}  // namespace engine
