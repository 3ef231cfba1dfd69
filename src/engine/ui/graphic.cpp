#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderable.h"
#include "engine/ui/opaque_cut.h"
#include "engine/ui/ui_json.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

SDL_Color ToSdlRounded(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Vertex Vertex(const Affine2& m, Vec2 p, SDL_Color c, float u, float v) {
  const Vec2 s = m.Apply(p);
  return SDL_Vertex{SDL_FPoint{s.x, s.y}, c, SDL_FPoint{u, v}};
}

TextAnchor AnchorFromName(const std::string& s, TextAnchor fallback) {
  static constexpr const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i) {
    if (s == kNames[i]) return static_cast<TextAnchor>(i);
  }
  return fallback;
}

// What a GPU driver spends on a picture, in pixels of an opaque fill: a blended pixel costs about
// 1.4 of them, and every piece about half a 64 x 64 tile in set-up, partly covered tiles and
// vertices (measured: the lobby hills in 16-pixel columns lose on main-thread time, wide pieces win).
constexpr double kBlendedPixel = 1.4;
// Pictures drawn over fewer window pixels than this are copied whole: working out their pieces
// would cost more at start-up than the pieces save.
constexpr double kCoveredArea = 64 * 1024;
constexpr double kPieceCost = 64 * 32;

// Whether the pieces of `cov` over `screen_area` window pixels cost less than the whole picture.
bool PiecesPay(const TextureCoverage& cov, double screen_area, bool opaque_tint, bool opaque_texture) {
  if (cov.pieces.empty() || cov.width <= 0 || cov.height <= 0) return false;
  const double per_texel = screen_area / (static_cast<double>(cov.width) * cov.height);
  double pieces = 0;
  for (const TextureCoverage::Piece& p : cov.pieces)
    pieces += static_cast<double>(p.rect.w) * p.rect.h * per_texel * (p.opaque && opaque_tint ? 1 : kBlendedPixel) +
              kPieceCost;
  return pieces < screen_area * (opaque_tint && opaque_texture ? 1 : kBlendedPixel);
}

// A gradient that changes by more than this many levels a row is a sharp edge: see DrawGradientPicture.
constexpr int kSteepLevels = 1;

Uint8 Mix(Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); }

bool Upright(const Affine2& m) { return std::fabs(m.b) <= 1e-6f && std::fabs(m.c) <= 1e-6f; }

// Whether GradientBands takes the picture over that rectangle.
bool GradientFits(const TextureCoverage& cov, const Affine2& m, const Rect& r) {
  if (cov.gradient_stops.size() < 2 || cov.height <= 0 || !Upright(m)) return false;
  const Vec2 top_left = m.Apply({r.x, r.y + r.h}), bottom_right = m.Apply({r.x + r.w, r.y});
  return std::fabs(top_left.x) <= 0.01f && bottom_right.x > top_left.x && bottom_right.y > top_left.y;
}

// The bands a vertical gradient picture (every row one colour) shows over an upright rectangle
// that starts at the window's left edge: stops in window rows. Where it changes faster than
// kSteepLevels a row (the sky's edge at the horizon), each row is a flat band over the window
// rows a nearest-sampled copy gives it, so the edge shows the same steps as the copy. False when
// the rectangle is not such.
bool GradientBands(const TextureCoverage& cov, const Affine2& m, const Rect& r,
                   std::vector<TextureCoverage::Stop>& stops, float& top, float& width) {
  if (!GradientFits(cov, m, r)) return false;
  const std::vector<TextureCoverage::Stop>& from = cov.gradient_stops;
  const Vec2 top_left = m.Apply({r.x, r.y + r.h}), bottom_right = m.Apply({r.x + r.w, r.y});
  top = top_left.y;
  width = bottom_right.x;
  const float k = (bottom_right.y - top_left.y) / static_cast<float>(cov.height);
  stops.clear();
  for (std::size_t i = 0; i < from.size(); ++i) {
    const TextureCoverage::Stop& a = from[i];
    stops.push_back({a.y * k, a.color});
    if (i + 1 == from.size()) break;
    const TextureCoverage::Stop& b = from[i + 1];
    const int change =
        std::max({std::abs(a.color.r - b.color.r), std::abs(a.color.g - b.color.g), std::abs(a.color.b - b.color.b)});
    if (static_cast<float>(change) <= kSteepLevels * (b.y - a.y)) continue;
    const auto row_color = [&](int row) {
      const float t = Clamp01((static_cast<float>(row) + 0.5f - a.y) / (b.y - a.y));
      return SDL_Color{Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t), Mix(a.color.b, b.color.b, t), 255};
    };
    // Flat rows from the one holding stop a to the one holding stop b, a step at each row edge.
    const int first = static_cast<int>(std::floor(a.y)), last = static_cast<int>(std::ceil(b.y)) - 1;
    for (int row = first; row < last; ++row) {
      const float edge = static_cast<float>(row + 1) * k;
      stops.push_back({edge, row_color(row)});
      stops.push_back({edge, row_color(row + 1)});
    }
  }
  return true;
}

// The covered rectangles that touch the window area from (x0, y0) to (x1, y1).
bool AnyCovered(const DrawContext& ctx, float x0, float y0, float x1, float y1) {
  return std::any_of(ctx.covered.begin(), ctx.covered.end(), [&](const SDL_Rect& h) {
    return static_cast<float>(h.x)<x1&& static_cast<float>(h.x + h.w)> x0 &&
           static_cast<float>(h.y)<y1&& static_cast<float>(h.y + h.h)> y0;
  });
}

// A gradient picture as shaded bands (see GradientBands), leaving out what later draws cover.
bool DrawGradientPicture(DrawContext& ctx, const TextureCoverage& cov, const Affine2& m, const Rect& r,
                         SDL_Color tint) {
  std::vector<TextureCoverage::Stop> stops;
  float top = 0, width = 0;
  if (!GradientBands(cov, m, r, stops, top, width)) return false;
  if (!ctx.batch && !AnyCovered(ctx, 0, top + stops.front().y, width, top + stops.back().y)) {
    engine::DrawContext world;
    world.sdl = ctx.renderer;
    world.vertices.swap(ctx.vertices);
    world.indices.swap(ctx.indices);
    world.DrawGradient(top, width, stops, tint);
    world.vertices.swap(ctx.vertices);
    world.indices.swap(ctx.indices);
    return true;
  }
  // The same shading as DrawGradient gives each stop, in window rows.
  bool opaque = true;
  for (TextureCoverage::Stop& s : stops) {
    const SDL_Color k = s.color;
    s.color = SDL_Color{static_cast<Uint8>(k.r * tint.r / 255), static_cast<Uint8>(k.g * tint.g / 255),
                        static_cast<Uint8>(k.b * tint.b / 255), static_cast<Uint8>(k.a * tint.a / 255)};
    s.y += top;
    opaque = opaque && s.color.a == 255;
  }
  ctx.vertices.clear();
  ctx.indices.clear();
  AppendBandsAround(stops, width, ctx.covered, ctx.vertices, ctx.indices);
  if (ctx.indices.empty()) return true;
  if (ctx.batch) {
    ctx.batch->Add(nullptr, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, ctx.clip, ctx.vertices.data(),
                   static_cast<int>(ctx.vertices.size()), ctx.indices.data(), static_cast<int>(ctx.indices.size()));
    return true;
  }
  SDL_BlendMode old = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(ctx.renderer, &old);
  SDL_SetRenderDrawBlendMode(ctx.renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(ctx.renderer, nullptr, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()),
                     ctx.indices.data(), static_cast<int>(ctx.indices.size()));
  SDL_SetRenderDrawBlendMode(ctx.renderer, old);
  return true;
}

// Where the texels `q` of a tw x th texture drawn over the local rectangle `r` lie in it (canvas y
// grows upwards, texture v downwards), and their texture coordinates.
struct TexelQuad {
  float u0, v0, u1, v1;  // texture coordinates
  float x0, y0, x1, y1;  // local; y0 is the edge of v0
};
TexelQuad TexelsOn(const SDL_Rect& q, float tw, float th, const Rect& r) {
  TexelQuad t{};
  t.u0 = static_cast<float>(q.x) / tw, t.u1 = static_cast<float>(q.x + q.w) / tw;
  t.v0 = static_cast<float>(q.y) / th, t.v1 = static_cast<float>(q.y + q.h) / th;
  t.x0 = r.x + t.u0 * r.w, t.x1 = r.x + t.u1 * r.w, t.y0 = r.y + (1 - t.v0) * r.h, t.y1 = r.y + (1 - t.v1) * r.h;
  return t;
}

// The filled pieces of a picture over the local rectangle `r` mapped by `m`: the solid ones
// without blending (when the tint is), then the rest blended, each kind as one call. On an
// upright rectangle, rows of a piece that a later opaque draw covers across its width are left out.
void DrawPieces(DrawContext& ctx, SDL_Texture* texture, const TextureCoverage& cov, const Affine2& m, const Rect& r,
                SDL_Color c, const FlatArea* flat) {
  const float tw = static_cast<float>(cov.width), th = static_cast<float>(cov.height);
  const bool upright = Upright(m) && !ctx.covered.empty();
  std::vector<std::pair<float, float>> rows;
  // The texture pixels of `q` over the picture's rectangle.
  const auto add = [&](const SDL_Rect& q, SDL_Color k, bool textured) {
    const auto [u0, v0, u1, v1, x0, y0, x1, y1] = TexelsOn(q, tw, th, r);
    const float s = textured ? 1.0f : 0.0f;
    const int b = static_cast<int>(ctx.vertices.size());
    ctx.vertices.insert(ctx.vertices.end(),
                        {Vertex(m, {x0, y0}, k, u0 * s, v0 * s), Vertex(m, {x1, y0}, k, u1 * s, v0 * s),
                         Vertex(m, {x1, y1}, k, u1 * s, v1 * s), Vertex(m, {x0, y1}, k, u0 * s, v1 * s)});
    ctx.indices.insert(ctx.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  };
  bool flat_inside = false;
  for (const bool opaque : {true, false}) {
    ctx.vertices.clear();
    ctx.indices.clear();
    for (const TextureCoverage::Piece& p : cov.pieces) {
      if ((p.opaque && c.a == 255) != opaque) continue;
      if (flat && !flat_inside) {
        // The piece around the picture's flat inside: its frame from the texture, the inside
        // as a plain colour below.
        const SDL_Rect& f = flat->rect;
        const SDL_Rect& q = p.rect;
        if (f.x >= q.x && f.y >= q.y && f.x + f.w <= q.x + q.w && f.y + f.h <= q.y + q.h) {
          flat_inside = true;
          for (const SDL_Rect& strip :
               {SDL_Rect{q.x, q.y, q.w, f.y - q.y}, SDL_Rect{q.x, f.y + f.h, q.w, q.y + q.h - f.y - f.h},
                SDL_Rect{q.x, f.y, f.x - q.x, f.h}, SDL_Rect{f.x + f.w, f.y, q.x + q.w - f.x - f.w, f.h}})
            if (strip.w > 0 && strip.h > 0) add(strip, c, true);
          continue;
        }
      }
      const auto [u0, v0, u1, v1, x0, y0, x1, y1] = TexelsOn(p.rect, tw, th, r);
      const Vec2 s0 = m.Apply({x0, y0}), s1 = m.Apply({x1, y1});
      if (upright && s1.y > s0.y && s1.x > s0.x && AnyCovered(ctx, s0.x, s0.y, s1.x, s1.y)) {
        RowsLeft(s0.x, s1.x, s0.y, s1.y, ctx.covered, rows);
        for (const auto& [top, bottom] : rows) {
          const float va = v0 + (v1 - v0) * (top - s0.y) / (s1.y - s0.y);
          const float vb = v0 + (v1 - v0) * (bottom - s0.y) / (s1.y - s0.y);
          const int b = static_cast<int>(ctx.vertices.size());
          ctx.vertices.insert(ctx.vertices.end(),
                              {SDL_Vertex{{s0.x, top}, c, {u0, va}}, SDL_Vertex{{s1.x, top}, c, {u1, va}},
                               SDL_Vertex{{s1.x, bottom}, c, {u1, vb}}, SDL_Vertex{{s0.x, bottom}, c, {u0, vb}}});
          ctx.indices.insert(ctx.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        continue;
      }
      add(p.rect, c, true);
    }
    if (ctx.indices.empty()) continue;
    if (ctx.batch) {
      ctx.batch->Add(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, ctx.clip, ctx.vertices.data(),
                     static_cast<int>(ctx.vertices.size()), ctx.indices.data(), static_cast<int>(ctx.indices.size()));
      continue;
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ctx.renderer, texture, ctx.vertices.data(), static_cast<int>(ctx.vertices.size()),
                       ctx.indices.data(), static_cast<int>(ctx.indices.size()));
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (!flat_inside || flat->color.a == 0) return;  // a clear inside shows what is under it
  ctx.vertices.clear();
  ctx.indices.clear();
  add(flat->rect, flat->color, false);
  ctx.batch->Add(nullptr, flat->color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, ctx.clip,
                 ctx.vertices.data(), 4, ctx.indices.data(), 6);
}

// Adds the whole pixels of the local rectangle `r` mapped by the upright `m`.
void AddUpright(const Affine2& m, const Rect& r, const SDL_Rect& clip, std::vector<SDL_Rect>& out) {
  const Vec2 a = m.Apply(r.Min()), b = m.Apply(r.Max());
  const SDL_Rect px =
      WholePixelsInside(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), clip);
  if (px.w > 0 && px.h > 0) out.push_back(px);
}

}  // namespace

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2& m, const Rect& r, Color color, float u0,
              float v0, float u1, float v1) {
  if (!renderer || color.a <= 0) return;
  const SDL_Color c = ToSdlRounded(color);
  // Canvas y grows upwards, texture v downwards: the top edge takes v0.
  const SDL_Vertex v[4] = {Vertex(m, {r.x, r.y + r.h}, c, u0, v0), Vertex(m, {r.x + r.w, r.y + r.h}, c, u1, v0),
                           Vertex(m, {r.x + r.w, r.y}, c, u1, v1), Vertex(m, {r.x, r.y}, c, u0, v1)};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (!texture) {
    // A plain rectangle (a dimming veil) takes the renderer's draw blend mode, which whoever drew
    // last may have left off: set it, so a translucent one blends instead of punching a hole.
    SDL_BlendMode old = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &old);
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, 4, idx, 6);
    SDL_SetRenderDrawBlendMode(renderer, old);
    return;
  }
  // An opaque picture drawn at full alpha replaces the pixels under it: blending would only cost.
  const bool replace = c.a == 255 && engine::DrawContext::IsOpaque(texture);
  if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer, texture, v, 4, idx, 6);
  if (replace) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void DrawQuad(DrawContext& ctx, SDL_Texture* texture, const Affine2& m, const Rect& r, Color color, float u0, float v0,
              float u1, float v1) {
  if (!ctx.batch) return DrawQuad(ctx.renderer, texture, m, r, color, u0, v0, u1, v1);
  if (color.a <= 0) return;
  const SDL_Color c = ToSdlRounded(color);
  const SDL_Vertex v[4] = {Vertex(m, {r.x, r.y + r.h}, c, u0, v0), Vertex(m, {r.x + r.w, r.y + r.h}, c, u1, v0),
                           Vertex(m, {r.x + r.w, r.y}, c, u1, v1), Vertex(m, {r.x, r.y}, c, u0, v1)};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // As DrawQuad above: plain colours and opaque pictures at full alpha replace what is under them.
  const bool replace = c.a == 255 && (!texture || engine::DrawContext::IsOpaque(texture));
  ctx.batch->Add(texture, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, ctx.clip, v, 4, idx, 6);
}

bool DrawContext::Shows(const Affine2& m, const Rect& r) const {
  if (clip.w <= 0 || clip.h <= 0) return true;
  const SDL_Rect box = ScreenBounds(m, r);
  return SDL_HasIntersection(&box, &clip) == SDL_TRUE;
}

void Graphic::ReadGraphic(const nlohmann::json& f) {
  ReadColorField(f, "color", color);
  ReadField(f, "raycastTarget", raycastTarget);
  if (f.contains("alpha")) color.a = f["alpha"].get<float>();
}

void Image::Read(const nlohmann::json& f, LoadContext& ctx) {
  Component::Read(f, ctx);
  ReadGraphic(f);
  ReadField(f, "sprite", spriteRef);
  const std::string t = f.value("imageType", std::string("Simple"));
  type = t == "Filled" ? ImageType::Filled : ImageType::Simple;
  const std::string m = f.value("fillMethod", std::string("Radial360"));
  fillMethod = m == "Horizontal" ? FillMethod::Horizontal
               : m == "Vertical" ? FillMethod::Vertical
                                 : FillMethod::Radial360;
  ReadField(f, "fillAmount", fillAmount);
  ReadField(f, "fillClockwise", fillClockwise);
  ReadField(f, "preserveAspect", preserveAspect);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->size;
  }
}

Image::Plan Image::PlanDraw(const RectTransform& rt, DrawContext& ctx) {
  Plan plan;
  if (!sprite && !spriteRef.empty() && ctx.sprites) sprite = ctx.sprites->Resolve(spriteRef);
  Color c = color;
  c.a *= ctx.alpha;
  if (c.a <= 0) return plan;
  Rect r = rt.LocalRect();
  if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    const float k = std::min(r.w / sprite->size.x, r.h / sprite->size.y);
    const float w = sprite->size.x * k, h = sprite->size.y * k;
    r = Rect{r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
  }
  // A picture out of sight is not even decoded: the cards of a long list wait until they show.
  const Affine2& m = rt.ToScreen();
  if (!ctx.Shows(m, r)) return plan;
  const double area = std::fabs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c) * r.w * r.h;
  const bool large = ctx.pieces && area >= kCoveredArea;
  int rows = 0;  // the window rows the picture's height is drawn over, at its larger scale
  if (ctx.pieces && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    const float k = std::max(std::hypot(m.a, m.b) * r.w / sprite->size.x, std::hypot(m.c, m.d) * r.h / sprite->size.y);
    rows = std::max(1, static_cast<int>(std::ceil(k * sprite->size.y)));
  }
  plan.texture = sprite ? sprite->TextureFor(ctx.renderer, large, rows) : nullptr;
  plan.m = m;
  plan.r = r;
  plan.color = c;
  plan.kind = Plan::Partial;
  if (type != ImageType::Simple && Clamp01(fillAmount) < 1) return plan;
  plan.kind = Plan::Quad;
  if (const TextureCoverage* cov = large && plan.texture ? sprite->Coverage() : nullptr) {
    plan.coverage = cov;
    if (GradientFits(*cov, m, r))
      plan.kind = Plan::Gradient;
    else if (PiecesPay(*cov, area, c.a >= 1, engine::DrawContext::IsOpaque(plan.texture)))
      plan.kind = Plan::Pieces;
  }
  return plan;
}

void Image::AddOpaqueArea(const RectTransform& rt, DrawContext& ctx, std::vector<SDL_Rect>& out) {
  const Plan plan = PlanDraw(rt, ctx);
  if (plan.kind == Plan::None || plan.kind == Plan::Partial || !Upright(plan.m)) return;
  if (ToSdlRounded(plan.color).a != 255) return;
  switch (plan.kind) {
    case Plan::Gradient:
      // Every row of a gradient picture is opaque.
      return AddUpright(plan.m, plan.r, ctx.clip, out);
    case Plan::Pieces: {
      const float tw = static_cast<float>(plan.coverage->width), th = static_cast<float>(plan.coverage->height);
      // The two largest solid pieces (a card's face, a band's solid ground): smaller ones would
      // cut what lies under them into more pieces than they save.
      std::vector<const TextureCoverage::Piece*> solid;
      for (const TextureCoverage::Piece& p : plan.coverage->pieces)
        if (p.opaque) solid.push_back(&p);
      const auto larger = [](const TextureCoverage::Piece* a, const TextureCoverage::Piece* b) {
        return a->rect.w * a->rect.h > b->rect.w * b->rect.h;
      };
      std::sort(solid.begin(), solid.end(), larger);
      if (solid.size() > 2) solid.resize(2);
      for (const TextureCoverage::Piece* piece : solid) {
        const TextureCoverage::Piece& p = *piece;
        const TexelQuad q = TexelsOn(p.rect, tw, th, plan.r);
        AddUpright(plan.m, Rect{q.x0, q.y1, (q.u1 - q.u0) * plan.r.w, (q.v1 - q.v0) * plan.r.h}, ctx.clip, out);
      }
      return;
    }
    case Plan::Quad:
      // Drawn without blending: a plain colour, or an opaque picture (see DrawQuad).
      if (!plan.texture || engine::DrawContext::IsOpaque(plan.texture)) AddUpright(plan.m, plan.r, ctx.clip, out);
      return;
    default:
      return;
  }
}

void Image::Draw(const RectTransform& rt, DrawContext& ctx) {
  const Plan plan = PlanDraw(rt, ctx);
  SDL_Texture* tex = plan.texture;
  const Affine2& m = plan.m;
  const Rect& r = plan.r;
  const Color& c = plan.color;
  switch (plan.kind) {
    case Plan::None:
      return;
    case Plan::Gradient:
      if (DrawGradientPicture(ctx, *plan.coverage, m, r, ToSdlRounded(c))) return;
      break;
    case Plan::Pieces: {
      // The flat inside as a plain colour where that is exactly what the texture shows there:
      // untinted, and gathered (the software renderer keeps its copies).
      const SDL_Color tint = ToSdlRounded(c);
      const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
      const FlatArea* flat = ctx.batch && untinted && sprite->Flat().rect.w > 0 ? &sprite->Flat() : nullptr;
      return DrawPieces(ctx, tex, *plan.coverage, m, r, tint, flat);
    }
    case Plan::Quad:
      return DrawQuad(ctx, tex, m, r, c);
    case Plan::Partial:
      break;
  }
  if (plan.kind != Plan::Partial) return DrawQuad(ctx, tex, m, r, c);
  const float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    DrawQuad(ctx, tex, m, Rect{r.x, r.y, r.w * amount, r.h}, c, 0, 0, amount, 1);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    DrawQuad(ctx, tex, m, Rect{r.x, r.y, r.w, r.h * amount}, c, 0, 1 - amount, 1, 1);
    return;
  }
  // Radial fill from the top, as a fan of triangles from the centre to the rectangle's edge.
  const SDL_Color sc = ToSdlRounded(c);
  const Vec2 centre = r.Center();
  auto edge_point = [&](float angle) {  // angle from "up", clockwise, radians
    const float dx = std::sin(angle), dy = std::cos(angle);
    const float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e9f;
    const float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e9f;
    const float t = std::min(tx, ty);
    return Vec2{centre.x + dx * t, centre.y + dy * t};
  };
  auto uv = [&](Vec2 p) { return SDL_FPoint{(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h}; };
  const float total = amount * 2 * kPi;
  const int steps = std::max(2, static_cast<int>(std::ceil(amount * 96)));
  std::vector<SDL_Vertex> verts;
  verts.reserve(static_cast<std::size_t>(steps) + 2);
  auto push = [&](Vec2 p) {
    const SDL_FPoint t = uv(p);
    verts.push_back(Vertex(m, p, sc, t.x, t.y));
  };
  push(centre);
  for (int i = 0; i <= steps; ++i) {
    const float a = total * static_cast<float>(i) / static_cast<float>(steps);
    push(edge_point(fillClockwise ? a : -a));
  }
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
    idx.insert(idx.end(), {0, i, i + 1});
  }
  if (ctx.batch)
    return ctx.batch->Add(tex, SDL_BLENDMODE_BLEND, ctx.clip, verts.data(), static_cast<int>(verts.size()), idx.data(),
                          static_cast<int>(idx.size()));
  SDL_RenderGeometry(ctx.renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void Text::Read(const nlohmann::json& f, LoadContext& ctx) {
  Component::Read(f, ctx);
  raycastTarget = false;
  ReadGraphic(f);
  ReadField(f, "text", text);
  ReadField(f, "fontSize", fontSize);
  if (f.contains("alignment")) alignment = AnchorFromName(f["alignment"].get<std::string>(), alignment);
  ReadField(f, "wrap", wrap);
  ReadField(f, "outline", outline);
  ReadColorField(f, "outlineColor", outlineColor);
  ReadField(f, "bestFit", bestFit);
  ReadField(f, "minFontSize", minFontSize);
}

text::TextStyle Text::StyleFor(const DrawContext& ctx, float rect_width) const {
  text::TextStyle s;
  s.language = ctx.language;
  s.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.canvas_scale)));
  s.color = SDL_Color{255, 255, 255, 255};  // tinted by the vertex colour when drawn
  s.outline =
      outline > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * ctx.canvas_scale))) : 0;
  s.outline_color = ToSdlRounded(outlineColor);
  s.wrap_width = wrap ? std::max(0, static_cast<int>(rect_width * ctx.canvas_scale)) : 0;
  const int col = static_cast<int>(alignment) % 3;
  s.align = col == 0 ? text::Align::Left : col == 1 ? text::Align::Center : text::Align::Right;
  return s;
}

void Text::Draw(const RectTransform& rt, DrawContext& ctx) {
  if (text.empty() || !ctx.text || ctx.canvas_scale <= 0) return;
  Color c = color;
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  const Rect r = rt.LocalRect();
  text::TextStyle style = StyleFor(ctx, r.w);
  if (outline > 0) {
    // The outline keeps its own colour: draw white glyphs over the outline and tint only the fill.
    style.color = ToSdlRounded(Color{color.r, color.g, color.b, 1});
    c = Color{1, 1, 1, c.a};
  }
  auto same_style = [](const text::TextStyle& a, const text::TextStyle& b) {
    auto eq = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
    return a.language == b.language && a.size == b.size && eq(a.color, b.color) && a.outline == b.outline &&
           eq(a.outline_color, b.outline_color) && a.wrap_width == b.wrap_width && a.align == b.align &&
           a.line_spacing == b.line_spacing;
  };
  text::SurfacePtr surface = drawn_;
  if (!surface || text != drawn_text_ || !same_style(style, drawn_style_)) {
    drawn_text_ = text;
    drawn_style_ = style;
    if (bestFit) {
      // Long translations shrink to fit instead of spilling out of buttons.
      const int fit_w = static_cast<int>(r.w * ctx.canvas_scale), fit_h = static_cast<int>(r.h * ctx.canvas_scale);
      const int min_px = std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize) * ctx.canvas_scale)));
      while (style.size > min_px) {
        const text::TextLayout l = ctx.text->Layout(text, style);
        if (l.width + 2 * style.outline <= fit_w && l.height + 2 * style.outline <= fit_h) break;
        style.size = std::max(min_px, style.size - std::max(1, style.size / 12));
      }
    }
    surface = ctx.text->RenderCached(text, style);
  }
  if (!surface) return;
  if (surface != drawn_ || texture_owner_ != ctx.renderer || !texture_) {
    texture_.reset(SDL_CreateTextureFromSurface(ctx.renderer, surface.get()), SDL_DestroyTexture);
    if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    drawn_ = surface;
    texture_owner_ = ctx.renderer;
  }
  const float w = static_cast<float>(surface->w) / ctx.canvas_scale;
  const float h = static_cast<float>(surface->h) / ctx.canvas_scale;
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
  const float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) / 2 : r.y;
  if (!ctx.Shows(rt.ToScreen(), Rect{x, y, w, h})) return;
  DrawQuad(ctx, texture_.get(), rt.ToScreen(), Rect{x, y, w, h}, c);
}

}  // namespace engine::ui
