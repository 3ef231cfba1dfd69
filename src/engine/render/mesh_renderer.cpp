/*
 * Draws textured triangle meshes whose texture may repeat, by cutting triangles on the repeat
 * lines so that each piece has coordinates within 0..1. Read fills the source arrays and marks
 * them dirty; the next Draw calls Rebuild, which caches the split mesh, its bounding boxes and,
 * for suitable ground, a SurfaceStrip. Draw then takes either fresh pieces from the strip or the
 * cached runs, drops what is off screen and flushes the rest. OpaqueRows reports on the latest
 * Draw, so it is meaningful only after one.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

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
  // One step of Sutherland-Hodgman clipping. The scratch list comes from the caller, and the final
  // swap lets both buffers be reused from cut to cut.
  tmp.clear();
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const MeshVertex& a = poly[i];
    const MeshVertex& b = poly[(i + 1) % n];
    const float da = sign * ((coord == 0 ? a.uv.x : a.uv.y) - bound);
    const float db = sign * ((coord == 0 ? b.uv.x : b.uv.y) - bound);
    if (da >= 0) tmp.push_back(a);
    // The edge crosses the bound here, so da and db differ in sign and the divisor is not zero.
    // With da = 0.5 and db = -1.5 the new vertex sits at t = 0.25.
    if ((da >= 0) != (db >= 0)) tmp.push_back(Mix(a, b, da / (da - db)));
  }
  poly.swap(tmp);
}

// Limits the work and memory one triangle with huge texture coordinates can cause. A 64 by 64
// spread still passes; a larger one leaves the triangle out.
constexpr int kMaxCellsPerTriangle = 4096;

}  // namespace

// Emits each triangle as its own vertices, one convex polygon per texture cell it touches, so
// neighbouring triangles share no output vertices. The output lists are replaced, and an
// incomplete triple at the end of the indices is ignored.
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
      // A triangle with an index out of range is skipped whole, and the rest of the mesh still
      // comes out.
      if (idx < 0 || idx >= nv) {
        ok = false;
        break;
      }
      const auto ui = static_cast<std::size_t>(idx);
      // Short uv or colour lists are allowed: missing entries read as (0,0) and white.
      tri[k] = {vertices[ui].xy(), ui < uv.size() ? uv[ui] : Vec2{}, ui < colors.size() ? colors[ui] : Color::White()};
    }
    if (!ok) continue;
    // World length of one texture repeat along v, for choosing the raster size.
    {
      const Vec2 e1 = tri[1].position - tri[0].position, e2 = tri[2].position - tri[0].position;
      const Vec2 t1 = tri[1].uv - tri[0].uv, t2 = tri[2].uv - tri[0].uv;
      const float det = t1.x * t2.y - t1.y * t2.x;
      // A determinant near zero means the texture coordinates lie on a line, so no length per
      // repeat can be derived from this triangle.
      if (std::fabs(det) > 1e-9f) {
        // Solves the two edges for the world step per unit of v. Edges (4,0) and (0,6) with uv
        // edges (1,0) and (0,2) give (0,3), so a repeat is 3 units long. The largest over the mesh
        // wins, so the raster suits the most stretched part.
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
    // Cells covered along u: 0.2 to 2.5 gives 0, 1 and 2. The epsilon keeps rounding such as
    // 1.000001 from opening an extra sliver cell, and the max gives a triangle with constant u one
    // cell.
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
          // Cuts to the cell's left, right, lower and upper bounds in turn. Fewer than three
          // vertices left means the triangle misses this cell.
          Clip(poly, 0, static_cast<float>(i), 1, tmp);
          if (poly.size() >= 3) Clip(poly, 0, static_cast<float>(i + 1), -1, tmp);
          if (poly.size() >= 3) Clip(poly, 1, static_cast<float>(j), 1, tmp);
          if (poly.size() >= 3) Clip(poly, 1, static_cast<float>(j + 1), -1, tmp);
          if (poly.size() < 3) continue;
        }
        const int base = static_cast<int>(out_v.size());
        for (auto p : poly) {
          // Moves the cell to 0..1, so u = 2.25 in cell 2 becomes 0.25; the clamp absorbs rounding
          // at the cuts.
          p.uv = {Clamp01(p.uv.x - static_cast<float>(i)), Clamp01(p.uv.y - static_cast<float>(j))};
          out_v.push_back(p);
        }
        // A triangle cut by straight lines stays convex, so a fan from its first vertex fills it:
        // five corners give 0-1-2, 0-2-3 and 0-3-4.
        for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k)
          out_i.insert(out_i.end(), {base, base + k, base + k + 1});
      }
    }
  }
  if (world_per_repeat_v) *world_per_repeat_v = repeat > 0 ? repeat : 1;
}

// Derives everything Draw caches from the source arrays. Code that changes those arrays must get
// dirty_ set, or the old mesh continues to be drawn.
void MeshRenderer::Rebuild() {
  SplitRepeats(vertices, uv, colors, triangles, split_vertices_, split_indices_, &world_per_repeat_);
  runs_.clear();
  constexpr std::size_t kPiecesPerRun = 32;
  // Groups 32 triangles, 96 indices, under one box so that Draw can reject them together. A mesh
  // of 100 triangles gives three full runs and one of four.
  for (std::size_t begin = 0; begin < split_indices_.size(); begin += 3 * kPiecesPerRun) {
    Run run{begin, std::min(split_indices_.size(), begin + 3 * kPiecesPerRun), {}, {}};
    // Starts from a real vertex, as a start at zero would stretch the box to the origin.
    run.min = run.max = split_vertices_[static_cast<std::size_t>(split_indices_[begin])].position;
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const Vec2 p = split_vertices_[static_cast<std::size_t>(split_indices_[i])].position;
      run.min = {std::min(run.min.x, p.x), std::min(run.min.y, p.y)};
      run.max = {std::max(run.max.x, p.x), std::max(run.max.y, p.y)};
    }
    runs_.push_back(run);
  }
  uniform_color_ = std::all_of(split_vertices_.begin(), split_vertices_.end(),
                               [&](const MeshVertex& v) { return v.color == split_vertices_.front().color; });
  // The strip works on the source vertices, not the split ones, and its pieces carry a single
  // shade, so a mesh with mixed colours is refused below.
  strip_ = surface_strip ? SurfaceStrip::Of(vertices, uv, triangles) : std::nullopt;
  for (const Color& c : colors)
    if (!(c == colors[0])) strip_.reset();  // one colour only
  dirty_ = false;
}

// Recognises a ground strip: even entries are surface points, each followed by its foot straight
// below or above, with the feet on one level and x not decreasing. Any departure returns nothing,
// and the mesh is then drawn the general way.
std::optional<SurfaceStrip> SurfaceStrip::Of(const std::vector<Vec3>& vertices, const std::vector<Vec2>& uv,
                                             const std::vector<int>& triangles) {
  const std::size_t n = vertices.size();
  if (n < 4 || n % 2 != 0 || uv.size() != n) return std::nullopt;
  SurfaceStrip strip;
  strip.base = vertices[1].y;
  const float side = strip.base < vertices[0].y ? -1.0f : 1.0f;  // where the foot lies
  for (std::size_t k = 0; k + 1 < n; k += 2) {
    const Vec3 top = vertices[k], foot = vertices[k + 1];
    // Compared exactly, since Pieces rebuilds the feet from the one base value.
    if (foot.x != top.x || foot.y != strip.base || side * (foot.y - top.y) < 0) return std::nullopt;
    if (k >= 2 && top.x < vertices[k - 2].x) return std::nullopt;
  }
  // u along x and v along y, each an affine map (ground textured in world space).
  const Vec3 p0 = vertices[0], p1 = vertices[1], p2 = vertices[2];
  const float dy = p1.y - p0.y, dx = p2.x - p0.x;
  if (std::fabs(dy) < 1e-6f || std::fabs(dx) < 1e-6f) return std::nullopt;
  // The map is fitted to the first three vertices and then checked against them all. If x goes
  // from 0 to 2 while u goes from 0 to 1, ux is 0.5.
  strip.ux = (uv[2].x - uv[0].x) / dx;
  strip.vy = (uv[1].y - uv[0].y) / dy;
  strip.u0 = uv[0].x - strip.ux * p0.x;
  strip.v0 = uv[0].y - strip.vy * p0.y;
  // Pieces divides by both slopes to find the repeat lines.
  if (strip.ux == 0 || strip.vy == 0) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 want = strip.Uv(vertices[i].xy());
    if (std::fabs(want.x - uv[i].x) > 1e-3f || std::fabs(want.y - uv[i].y) > 1e-3f) return std::nullopt;
  }
  // The triangles must fill each column and nothing else: the plain strip order.
  if (triangles.size() != (n - 2) * 3) return std::nullopt;
  for (std::size_t t = 0; t < n - 2; ++t) {
    // Triangles come in pairs per column: numbers 2 and 3 both belong to column 1, so their
    // indices must lie in 2..5.
    const int lo = static_cast<int>(t & ~std::size_t{1});
    for (std::size_t k = 0; k < 3; ++k) {
      const int i = triangles[t * 3 + k];
      if (i < lo || i > lo + 3) return std::nullopt;
    }
  }
  return strip;
}

std::optional<SurfaceStrip::Span> SurfaceStrip::SpanOver(const std::vector<Vec3>& vertices, float x_from,
                                                         float x_to) const {
  const std::size_t points = vertices.size() / 2;
  // Binary search, which relies on the order of x that Of has checked.
  const auto point_after = [&](float x) {
    std::size_t lo = 0, hi = points;  // the first point with x > `x`
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (vertices[2 * mid].x > x)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  // Columns c (points c and c + 1) in [first, last] span x_from..x_to, with one more either side.
  const std::size_t from = point_after(std::min(x_from, x_to)), to = point_after(std::max(x_from, x_to));
  if (points < 2 || from >= points || to == 0) return std::nullopt;  // nothing there
  // The test before subtracting keeps the unsigned index from wrapping, and points - 2 is the last
  // column that has a right edge.
  Span span{from >= 2 ? from - 2 : 0, std::min(points - 2, to), 0, 0, 0};
  span.x0 = vertices[2 * span.first].x;
  span.x1 = vertices[2 * span.last + 2].x;
  // The surface's point nearest the feet over these columns: beyond it all is filled.
  const bool feet_below = base < vertices[0].y;
  span.cut = vertices[2 * span.first].y;
  for (std::size_t k = span.first; k <= span.last + 1; ++k)
    span.cut = feet_below ? std::min(span.cut, vertices[2 * k].y) : std::max(span.cut, vertices[2 * k].y);
  return span;
}

// Covers the span with three layers: thin columns under the surface, a block per group down to the
// common cut, and one block from there to the feet. This needs far fewer pieces than splitting
// full-height columns. The span must come from SpanOver on the same vertices.
void SurfaceStrip::Pieces(const std::vector<Vec3>& vertices, const Span& span, Color shade,
                          std::vector<MeshVertex>& out_v, std::vector<int>& out_i) const {
  out_v.clear();
  out_i.clear();
  const bool feet_below = base < vertices[0].y;
  const auto nearer_feet = [&](float a, float b) { return feet_below ? std::min(a, b) : std::max(a, b); };
  const auto cell_x = [&](float u) { return (u - u0) / ux; };
  // A block of solid ground, one quad per repeat of the texture; blocks and columns meet on the
  // very same coordinates (repeat lines, point x, cut levels), so no seam opens between them.
  const auto block = [&](float xa, float xb, float ya, float yb) {
    const float y_lo = std::min(ya, yb), y_hi = std::max(ya, yb);
    if (xb <= xa || y_hi <= y_lo) return;
    std::vector<float> xs{xa}, ys{y_lo};
    const float ua = Uv({xa, 0}).x, ub = Uv({xb, 0}).x;
    // Starts at the first repeat line strictly past the edge: from u = 1.5 to 3.2 the lines are 2
    // and 3. An edge already on a line adds none, which would have made an empty quad.
    for (float u = std::floor(std::min(ua, ub)) + 1; u < std::max(ua, ub); u += 1) xs.push_back(cell_x(u));
    // With a negative slope the lines arrive from right to left, so they are sorted behind the
    // fixed left edge.
    std::sort(xs.begin() + 1, xs.end());
    xs.push_back(xb);
    const float va = Uv({0, y_lo}).y, vb = Uv({0, y_hi}).y;
    for (float v = std::floor(std::min(va, vb)) + 1; v < std::max(va, vb); v += 1) ys.push_back((v - v0) / vy);
    std::sort(ys.begin() + 1, ys.end());
    ys.push_back(y_hi);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
      for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        // The cell's texture coordinates inside 0..1, from its middle's repeat.
        const Vec2 mid = Uv({(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2});
        // Taken from the middle because a corner lies on a repeat line, where rounding could
        // choose the wrong cell.
        const Vec2 cell{std::floor(mid.x), std::floor(mid.y)};
        const int b = static_cast<int>(out_v.size());
        for (const Vec2 p :
             {Vec2{xs[i], ys[j]}, Vec2{xs[i + 1], ys[j]}, Vec2{xs[i + 1], ys[j + 1]}, Vec2{xs[i], ys[j + 1]}}) {
          const Vec2 t = Uv(p) - cell;
          out_v.push_back({p, {Clamp01(t.x), Clamp01(t.y)}, shade});
        }
        out_i.insert(out_i.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
      }
  };
  // Thin columns from the surface down to their group's own cut (a group of neighbouring
  // columns, the surface's point there nearest the feet), with a point added wherever the
  // surface crosses a line where the texture repeats along x, so no column needs cutting there.
  std::vector<Vec3> column_vertices;
  std::vector<Vec2> column_uv;
  std::vector<int> column_triangles;
  const auto add = [&](float x, float y) {
    column_vertices.push_back({x, y, 0});
    column_uv.push_back(Uv({x, y}));
    return static_cast<int>(column_vertices.size()) - 1;
  };
  constexpr std::size_t kGroup = 16;
  // Columns 0 to 39 form groups 0-15, 16-31 and 32-39. A local cut keeps columns short even where
  // the surface falls far away elsewhere in the span.
  for (std::size_t g = span.first; g <= span.last; g += kGroup) {
    const std::size_t end = std::min(span.last + 1, g + kGroup);  // columns [g, end)
    float cut = vertices[2 * g].y;
    // Runs up to and including end, since that point is the right edge of the group's last column.
    for (std::size_t k = g; k <= end; ++k) cut = nearer_feet(cut, vertices[2 * k].y);
    // Fills from the group's cut to the span's. The group holding the span's extreme point has no
    // gap there, and block returns at once.
    block(vertices[2 * g].x, vertices[2 * end].x, cut, span.cut);
    int prev_top = add(vertices[2 * g].x, vertices[2 * g].y), prev_cut = add(vertices[2 * g].x, cut);
    // Adds the quad between the previous edge and this one, then makes this edge the previous one,
    // so neighbours share exact vertices.
    const auto column_to = [&](float x, float y) {
      const int top = add(x, y), low = add(x, cut);
      column_triangles.insert(column_triangles.end(), {prev_top, top, low, prev_top, low, prev_cut});
      prev_top = top;
      prev_cut = low;
    };
    for (std::size_t k = g + 1; k <= end; ++k) {
      const Vec3 a = vertices[2 * k - 2], b = vertices[2 * k];
      const float ua = Uv(a.xy()).x, ub = Uv(b.xy()).x;
      for (float u = std::floor(std::min(ua, ub)) + 1; u < std::max(ua, ub); u += 1) {
        const float x = cell_x(u);
        // Strictly inside, so no column of zero width appears and a vertical step never divides by
        // zero. From (0,2) to (4,4), a line at x = 1 gets height 2.5.
        if (x > a.x && x < b.x) column_to(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
      }
      column_to(b.x, b.y);
    }
  }
  // The columns' pieces go first, then the blocks after them.
  std::vector<MeshVertex> blocks_v;
  std::vector<int> blocks_i;
  // SplitRepeats clears its output lists, so the blocks made so far are moved aside first.
  blocks_v.swap(out_v);
  blocks_i.swap(out_i);
  // Still needed for repeats along v, as the added points deal with u alone. No colours are
  // passed, so the shade is set afterwards.
  SplitRepeats(column_vertices, column_uv, {}, column_triangles, out_v, out_i);
  for (MeshVertex& v : out_v) v.color = shade;
  const int shift = static_cast<int>(out_v.size());
  out_v.insert(out_v.end(), blocks_v.begin(), blocks_v.end());
  // Block indices counted from their own first vertex and now sit behind the columns.
  for (const int i : blocks_i) out_i.push_back(i + shift);
  // Beyond the lowest cut, one block across all the columns down to the feet.
  block(span.x0, span.x1, span.cut, base);
}

std::optional<SurfaceStrip::Span> MeshRenderer::StripOnScreen(const DrawContext& ctx) const {
  if (!strip_ || !ctx.batch_geometry || !ctx.camera) return std::nullopt;
  const Affine2& m = transform().LocalToWorld();
  // Rotation or skew would make the visible x range depend on y, and a zero x scale could not be
  // inverted below.
  if (m.b != 0 || m.c != 0 || m.a == 0) return std::nullopt;
  const float sw = static_cast<float>(ctx.camera->ScreenWidth());
  const float wx0 = ctx.camera->ScreenToWorld({0, 0}).x, wx1 = ctx.camera->ScreenToWorld({sw, 0}).x;
  // Undoes the x placement: with scale 2 and shift 10, world x 30 is local 10. A mirrored object
  // swaps the two ends, which SpanOver sorts out.
  return strip_->SpanOver(vertices, (wx0 - m.tx) / m.a, (wx1 - m.tx) / m.a);
}

// Gives the screen rows this mesh covers from side to side with opaque pixels. It counts just the
// block between the cut and the feet, as the uneven surface above it leaves gaps.
bool MeshRenderer::OpaqueRows(const DrawContext& ctx, float& top, float& bottom) const {
  if (!drew_opaque_ || dirty_) return false;
  const std::optional<SurfaceStrip::Span> span = StripOnScreen(ctx);
  if (!span) return false;
  const Affine2& m = transform().LocalToWorld();
  const Vec2 a = ctx.ToScreen(m.Apply({span->x0, span->cut})), b = ctx.ToScreen(m.Apply({span->x1, strip_->base}));
  // The solid block must reach past both sides of the screen.
  if (std::min(a.x, b.x) > 0 || std::max(a.x, b.x) < static_cast<float>(ctx.camera->ScreenWidth())) return false;
  top = std::min(a.y, b.y);
  bottom = std::max(a.y, b.y);
  return bottom > top;
}

void MeshRenderer::Read(const nlohmann::json& f, LoadContext&) {
  ReadCommon(f);
  texture = f.value("texture", texture);
  texture_pixels = f.value("texturePixels", texture_pixels);
  // Lists are emptied before reading, so an absent field means no data, whereas an absent texture
  // name keeps the current one.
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
  // Reset before the early returns, so a Draw that puts nothing out cannot leave an old answer for
  // OpaqueRows.
  drew_opaque_ = false;
  if (dirty_) Rebuild();
  if (split_indices_.empty()) return;
  if (!looked_up_) {
    // Set before the lookup, so a texture that is not found is not asked for again every frame.
    looked_up_ = true;
    if (!texture.empty()) asset_ = ctx.textures->Get(texture);
  }
  const Affine2& m = transform().LocalToWorld();
  SDL_Texture* tex = nullptr;
  Color tint = color;
  bool white_vertices = false;
  if (asset_) {
    const float scale_y = std::sqrt(m.c * m.c + m.d * m.d);
    // Unless a size is fixed, one repeat is rastered at its height on screen: 2 units at 72 pixels
    // per unit ask for 144 pixels.
    const int px = texture_pixels > 0 ? texture_pixels
                                      : static_cast<int>(std::ceil(world_per_repeat_ * scale_y * ctx.PixelsPerUnit()));
    tex = asset_->At(px);
    if (!tex) return;
    // Blending and colour modulation cost the software renderer dearly: an opaque picture with
    // one opaque colour over the whole mesh is drawn from a copy with the colour baked in.
    const Color c = split_vertices_.front().color * color;
    if (uniform_color_ && asset_->Opaque() && c.a >= 1.0f) {
      SDL_Texture* baked = c == Color::White() ? tex : asset_->Tinted(px, ToSdl(c));
      if (baked) {
        tex = baked;
        // The colour is already in the picture, so tinting again would apply it twice. If no copy
        // could be made, the ordinary tint stays in force.
        tint = Color::White();
        white_vertices = true;
      }
    }
  }
  const float sw = static_cast<float>(ctx.camera->ScreenWidth()), sh = static_cast<float>(ctx.camera->ScreenHeight());
  // A ground strip in a plain (unrotated) placement: only its visible part, as few big pieces.
  // (The software renderer keeps the columns: its texture stepping shifts with the triangles.)
  const std::vector<MeshVertex>* source = &split_vertices_;
  if (const std::optional<SurfaceStrip::Span> span = StripOnScreen(ctx)) {
    strip_->Pieces(vertices, *span, colors.empty() ? Color::White() : colors[0], frame_vertices_, frame_indices_);
    source = &frame_vertices_;
  }
  // Only pieces that touch the screen go to the renderer, and only their vertices are placed.
  const auto off_screen = [&](float x0, float x1, float y0, float y1) {
    return x1 < 0 || x0 > sw || y1 < 0 || y0 > sh;
  };
  ctx.vertices.clear();
  ctx.indices.clear();
  // Only the entries set last time are reset: a course piece has many thousand vertices.
  if (drawn_at_.size() != source->size()) drawn_at_.assign(source->size(), -1);
  // Old entries may exceed a list that has since shrunk, hence the range check.
  for (const int i : placed_)
    if (static_cast<std::size_t>(i) < drawn_at_.size()) drawn_at_[static_cast<std::size_t>(i)] = -1;
  placed_.clear();
  // Places a vertex on first use and remembers where it went in drawn_at_, with -1 for not yet, so
  // shared vertices are transformed once per Draw.
  const auto place = [&](int split_index) {
    int& at = drawn_at_[static_cast<std::size_t>(split_index)];
    if (at < 0) {
      placed_.push_back(split_index);
      const MeshVertex& v = (*source)[static_cast<std::size_t>(split_index)];
      const Vec2 s = ctx.ToScreen(m.Apply(v.position));
      // Texture rows run top-down while v runs up the mesh.
      at = static_cast<int>(ctx.vertices.size());
      ctx.vertices.push_back({{s.x, s.y},
                              white_vertices ? SDL_Color{255, 255, 255, 255} : ToSdl(v.color * tint),
                              {v.uv.x, 1.0f - v.uv.y}});
    }
    return ctx.vertices[static_cast<std::size_t>(at)].position;
  };
  const auto add_visible = [&](const std::vector<int>& idx, std::size_t begin, std::size_t end) {
    for (std::size_t t = begin; t + 2 < end; t += 3) {
      // Corners are placed before the test, so a hidden triangle may leave vertices behind that no
      // index uses.
      const SDL_FPoint a = place(idx[t]), b = place(idx[t + 1]), c = place(idx[t + 2]);
      if (off_screen(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                     std::max({a.y, b.y, c.y})))
        continue;
      for (int k = 0; k < 3; ++k) ctx.indices.push_back(drawn_at_[static_cast<std::size_t>(idx[t + k])]);
    }
  };
  if (source == &frame_vertices_) add_visible(frame_indices_, 0, frame_indices_.size());
  for (const Run& run : runs_) {
    if (source != &split_vertices_) break;
    // All four corners are needed: under rotation the two extremes alone would not bound the box
    // on screen.
    const Vec2 corners[4] = {ctx.ToScreen(m.Apply(run.min)), ctx.ToScreen(m.Apply({run.max.x, run.min.y})),
                             ctx.ToScreen(m.Apply(run.max)), ctx.ToScreen(m.Apply({run.min.x, run.max.y}))};
    if (off_screen(std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                   std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                   std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}),
                   std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y})))
      continue;
    add_visible(split_indices_, run.begin, run.end);
  }
  // Clears those unused vertices when no triangle turned out visible.
  if (ctx.indices.empty()) {
    ctx.vertices.clear();
    return;
  }
  // Baking shows the colour is opaque; the chosen texture has to be so too before other drawing
  // may rely on it.
  drew_opaque_ = white_vertices && DrawContext::IsOpaque(tex);
  ctx.Flush(tex);
}

}  // namespace engine
