// Drawing on a software renderer: radial fill, canvas-group alpha, clipping and sibling order.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "ui_fixture.h"

using nlohmann::json;
using namespace engine::ui;

namespace {

struct Canvas2D {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Canvas2D() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  Uint32 At(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
  }
  int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
  int Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
};

json Img(const std::string& name, json rect, json image) {
  image["type"] = "Image";
  return UiObject(name, std::move(rect), json::array({image}));
}

}  // namespace

TEST(UiDraw, RadialFillGroupsClippingAndOrder) {
  json children = json::array({
      // 400x400 centred at (560, 540): a quarter of a clockwise fill from the top is its upper-right square.
      Img("Radial", {{"anchoredPosition", {-400, 0}}, {"sizeDelta", {400, 400}}},
          {{"color", "#FF0000"}, {"imageType", "Filled"}, {"fillAmount", 0.25}}),
      // Green under a half-transparent group over red: drawn later, so on top, at half strength.
      Img("Under", {{"anchoredPosition", {400, 0}}, {"sizeDelta", {200, 200}}}, {{"color", "#FF0000"}}),
      UiObject("Group", {{"anchoredPosition", {400, 0}}, {"sizeDelta", {200, 200}}},
               json::array({{{"type", "CanvasGroup"}, {"alpha", 0.5}}}),
               json::array({Img("Over", {{"stretch", true}}, {{"color", "#00FF00"}})})),
      // A mask 100 wide around a 400 wide image: only the middle shows.
      UiObject("Mask", {{"anchoredPosition", {0, -400}}, {"sizeDelta", {100, 100}}},
               json::array({{{"type", "RectMask"}}}),
               json::array({Img("Wide", {{"sizeDelta", {400, 100}}}, {{"color", "#FF0000"}})})),
  });
  UiFixture f(json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), children)}));
  Canvas2D c;
  ASSERT_NE(c.renderer, nullptr);
  c.Clear();
  f.ui.Draw(c.renderer);

  EXPECT_GT(c.Red(660, 440), 200);  // upper right of the radial image
  EXPECT_LT(c.Red(460, 440), 20);   // upper left
  EXPECT_LT(c.Red(660, 640), 20);   // lower right
  EXPECT_LT(c.Red(460, 640), 20);   // lower left

  EXPECT_NEAR(c.Green(1360, 540), 128, 6);
  EXPECT_NEAR(c.Red(1360, 540), 127, 6);

  EXPECT_GT(c.Red(960, 940), 200);  // inside the mask
  EXPECT_LT(c.Red(1060, 940), 20);  // the image goes on, the mask stops it

  // Radial fill 0 draws nothing; 1 the whole picture.
  f.Get<Image>("Canvas/Radial")->fillAmount = 0;
  c.Clear();
  f.ui.Draw(c.renderer);
  EXPECT_LT(c.Red(660, 440), 20);
  f.Get<Image>("Canvas/Radial")->fillAmount = 1;
  c.Clear();
  f.ui.Draw(c.renderer);
  EXPECT_GT(c.Red(460, 640), 200);
}

TEST(UiDraw, BestFitShrinksLongTextIntoItsBox) {
  json label = UiObject("Label", {{"sizeDelta", {300, 60}}},
                        json::array({{{"type", "Text"},
                                      {"text", "Höchstgeschwindigkeitsbegrenzung erreicht"},
                                      {"fontSize", 48},
                                      {"wrap", false},
                                      {"bestFit", true},
                                      {"minFontSize", 10}}}));
  UiFixture f(
      json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), json::array({label}))}));
  Canvas2D c;
  c.Clear();
  f.ui.Draw(c.renderer);
  // Every lit pixel stays inside the 300 x 60 box centred on the screen.
  int inside = 0, outside = 0;
  for (int y = 0; y < 1080; y += 2) {
    for (int x = 0; x < 1920; x += 2) {
      if (c.Red(x, y) < 100) continue;
      (x >= 810 && x <= 1110 && y >= 510 && y <= 570 ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST(UiDraw, APlainTranslucentRectangleDimsWhatIsUnderIt) {
  // A white backdrop under a pop-up's veil: black at 0.7, no picture.
  json children = json::array({Img("Backdrop", {{"stretch", true}}, {{"color", "#FFFFFF"}}),
                               Img("mask", {{"stretch", true}}, {{"color", {0, 0, 0, 0.7}}})});
  UiFixture f(json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), children)}));
  Canvas2D c;
  c.Clear();
  f.ui.Draw(c.renderer);
  EXPECT_NEAR(c.Red(960, 540), 77, 3);
  EXPECT_NEAR(c.Green(10, 10), 77, 3);

  // Drawn on its own on a renderer whose last user turned blending off, it still blends.
  SDL_SetRenderDrawColor(c.renderer, 255, 255, 255, 255);
  SDL_RenderClear(c.renderer);
  SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
  DrawQuad(c.renderer, nullptr, engine::Affine2{}, Rect{100, 100, 200, 200}, engine::Color{0, 0, 0, 0.5f});
  EXPECT_NEAR(c.Red(200, 200), 128, 3);
  EXPECT_EQ(c.Red(50, 50), 255);
}
