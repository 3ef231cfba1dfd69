/*
 * Gathers triangle draws into runs that share texture, blend mode and clip, then sends each run as
 * one geometry call. Add looks backwards for a run it can join without changing what ends up on
 * top, or opens a new one; Flush draws the live runs in order and restores the renderer's state.
 * Run slots outlive a flush, so used_, not the size of runs_, says how many are live.
 */
#include "engine/ui/draw_batch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

void DrawBatch::Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& clip, const SDL_Vertex* vertices,
                    int count, const int* indices, int index_count) {
  if (count <= 0 || index_count <= 0) return;
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, vertices[i].position.x);
    x1 = std::max(x1, vertices[i].position.x);
    y0 = std::min(y0, vertices[i].position.y);
    y1 = std::max(y1, vertices[i].position.y);
  }
  SDL_Rect area{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
  // Rounding outwards plus one spare pixel keeps the overlap test cautious: x from 10.2 to 19.5
  // gives a box at 10 with width 11.
  area.w = static_cast<int>(std::ceil(x1)) - area.x + 1;
  area.h = static_cast<int>(std::ceil(y1)) - area.y + 1;
  if (clip.w > 0 && clip.h > 0 && !SDL_IntersectRect(&area, &clip, &area)) return;  // wholly clipped away
  // The latest run it may join: one of the same state that nothing queued since overlaps.
  Run* join = nullptr;
  for (std::size_t i = used_; i-- > 0;) {
    Run& r = runs_[i];
    // State is compared before overlap because triangles appended to a run still draw after those
    // already in it, so overlapping draws of one state may share it.
    if (r.texture == texture && r.blend == blend && SameRect(r.clip, clip)) {
      join = &r;
      break;
    }
    // Joining a run older than this one would put the new draw underneath something it overlaps,
    // so the search ends and a new run is opened.
    if (std::any_of(r.areas.begin(), r.areas.end(), [&](const SDL_Rect& a) { return SDL_HasIntersection(&a, &area); }))
      break;
  }
  if (!join) {
    if (used_ == runs_.size()) runs_.emplace_back();
    join = &runs_[used_++];
    join->texture = texture;
    join->blend = blend;
    join->clip = clip;
    // A reused slot still holds the last batch's data; clear empties it but keeps the vectors'
    // capacity.
    join->vertices.clear();
    join->indices.clear();
    join->areas.clear();
  }
  // Indices are rebased onto the run's shared vertices: with 4 already there, 0, 2, 3 become 4, 6,
  // 7.
  const int base = static_cast<int>(join->vertices.size());
  join->vertices.insert(join->vertices.end(), vertices, vertices + count);
  for (int i = 0; i < index_count; ++i) join->indices.push_back(base + indices[i]);
  join->areas.push_back(area);
}

void DrawBatch::Flush(SDL_Renderer* renderer) {
  if (used_ == 0) return;
  SDL_Rect old_clip;
  SDL_RenderGetClipRect(renderer, &old_clip);
  const SDL_bool had_clip = SDL_RenderIsClipEnabled(renderer);
  SDL_BlendMode old_blend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &old_blend);
  const SDL_Rect* clip_set = nullptr;
  bool clip_known = false;
  for (std::size_t i = 0; i < used_; ++i) {
    const Run& r = runs_[i];
    const SDL_Rect* clip = r.clip.w > 0 && r.clip.h > 0 ? &r.clip : nullptr;
    // The first run sets its clip regardless, since the renderer may hold another one; later runs
    // set it only on a change.
    if (!clip_known || (clip == nullptr) != (clip_set == nullptr) || (clip && !SameRect(*clip, *clip_set))) {
      SDL_RenderSetClipRect(renderer, clip);
      clip_set = clip;
      clip_known = true;
    }
    if (r.texture)
      SDL_SetTextureBlendMode(r.texture, r.blend);
    else
      SDL_SetRenderDrawBlendMode(renderer, r.blend);
    SDL_RenderGeometry(renderer, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                       static_cast<int>(r.indices.size()));
    if (r.texture && r.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  }
  used_ = 0;
  SDL_SetRenderDrawBlendMode(renderer, old_blend);
  SDL_RenderSetClipRect(renderer, had_clip ? &old_clip : nullptr);
}

}  // namespace engine::ui
