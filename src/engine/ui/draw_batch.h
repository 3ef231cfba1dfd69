#pragma once
// The UI pass's draws gathered into few driver calls: a draw joins an earlier one of the same
// texture, blending and clip when nothing drawn between them overlaps it, so the pills or round
// buttons of a row go as one call around the icons drawn on them. A GPU driver spends its set-up
// per call and per change of state, not per triangle.
//
// Textures must stay alive until Flush (the UI pass makes every picture's texture before it
// draws the first one).
#include <SDL.h>

#include <vector>

namespace engine::ui {

class DrawBatch {
 public:
  // Queues triangles (indices into `vertices`) with `texture` (null: a plain colour) drawn with
  // `blend` inside `clip` (empty: the whole window).
  void Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& clip, const SDL_Vertex* vertices, int count,
           const int* indices, int index_count);
  // Sends what was queued in order and empties the queue. Textures are left blended and the
  // renderer's draw blend mode and clip as they were.
  void Flush(SDL_Renderer* renderer);
  // Driver calls the queue would make now.
  std::size_t Calls() const { return used_; }

 private:
  struct Run {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> areas;  // what each draw of the run covers, in window pixels
  };
  std::vector<Run> runs_;  // kept between frames for their buffers; the first used_ are live
  std::size_t used_ = 0;
};

}  // namespace engine::ui
