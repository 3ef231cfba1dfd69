#pragma once
// Drawn UI elements: the Graphic base (colour, touch target), pictures and text labels.
#include <SDL_render.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/draw_batch.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

// What a graphic needs to draw itself; filled by the UiSystem for each element.
struct DrawContext {
  SDL_Renderer* renderer = nullptr;
  text::TextRenderer* text = nullptr;
  SpriteStore* sprites = nullptr;
  std::string language = "en";  // BCP-47 tag of the shown language (fonts, line breaks)
  float canvas_scale = 1;       // window pixels per canvas unit
  float alpha = 1;              // product of the canvas groups above
  // The window pixels the element may draw in (its masks and the window); empty: no bound.
  SDL_Rect clip{0, 0, 0, 0};
  // Large pictures go as their filled pieces (the solid ones unblended) and gradients as shaded
  // bands: a GPU driver fills fewer pixels so. The software renderer copies a whole picture
  // faster than it draws triangles, so it keeps the plain copy.
  bool pieces = false;
  // Window rectangles that later draws of this frame fill with opaque pixels: the draw at hand
  // may leave them out. Set with `pieces` only.
  std::span<const SDL_Rect> covered;
  // Where draws are gathered rather than sent one by one (set with `pieces`); null: sent at once.
  DrawBatch* batch = nullptr;
  // Scratch buffers reused between draws.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  // False when the local rectangle `r` mapped by `m` lies wholly outside `clip`: the cards of a
  // list scrolled out of view send nothing to the driver.
  bool Shows(const Affine2& m, const Rect& r) const;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void ReadGraphic(const nlohmann::json& fields);
  virtual void Draw(const RectTransform& rect, DrawContext& ctx) = 0;
  // Adds the window rectangles (whole pixels, inside ctx.clip) that Draw with this context fills
  // with opaque pixels, so that what is drawn before it can leave them out.
  virtual void AddOpaqueArea(const RectTransform& rect, DrawContext& ctx, std::vector<SDL_Rect>& out) {
    (void)rect, (void)ctx, (void)out;
  }
  void SetAlpha(float a) { color.a = a; }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentT<Image, Graphic> {
 public:
  SpritePtr sprite;
  std::string spriteRef;  // "Atlas/Common:car1" or "ui/icons/coin"; resolved when drawn if sprite is empty
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Draw(const RectTransform& rect, DrawContext& ctx) override;
  void AddOpaqueArea(const RectTransform& rect, DrawContext& ctx, std::vector<SDL_Rect>& out) override;
  // The rect takes the sprite's own size.
  void SetNativeSize();
  void SetSprite(SpritePtr s) {
    sprite = std::move(s);
    spriteRef.clear();
  }

 private:
  // How Draw shows the picture with this context; kind None draws nothing.
  struct Plan {
    enum Kind { None, Gradient, Pieces, Quad, Partial } kind = None;
    SDL_Texture* texture = nullptr;
    const TextureCoverage* coverage = nullptr;
    Affine2 m;
    Rect r;
    Color color;
  };
  Plan PlanDraw(const RectTransform& rect, DrawContext& ctx);
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text label. `text` is shown as given; localized labels write it through LocalizedComponent.
class Text : public ComponentT<Text, Graphic> {
 public:
  std::string text;
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // wrap at the rectangle's width
  int outline = 0;   // canvas units
  Color outlineColor = Color::Black();
  bool bestFit = false;  // shrink (down to minFontSize) until the text fits the rectangle
  int minFontSize = 14;

  Text() { raycastTarget = false; }
  Text(const Text& o) = default;
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Draw(const RectTransform& rect, DrawContext& ctx) override;

  // The style the label is drawn with at that scale (tests and the language sheet use it too).
  text::TextStyle StyleFor(const DrawContext& ctx, float rect_width) const;

 private:
  text::SurfacePtr drawn_;
  std::string drawn_text_;  // what drawn_ shows, so an unchanged label skips the cache lookup
  text::TextStyle drawn_style_;
  std::shared_ptr<SDL_Texture> texture_;
  SDL_Renderer* texture_owner_ = nullptr;
};

// Draws `texture` (or a plain colour when nullptr) over the local rectangle `r` mapped by `m`;
// uv gives the part of the texture. Used by Image and Text.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2& m, const Rect& r, Color color, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1);
// The same into the context's batch when it has one.
void DrawQuad(DrawContext& ctx, SDL_Texture* texture, const Affine2& m, const Rect& r, Color color, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1);

}  // namespace engine::ui
