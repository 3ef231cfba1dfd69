// What a player sees: screenshots of each course at a few moments of a run (kept under the
// build folder in run-shots/ for a look), checked for the sky above, the ground below and the
// vehicle drawn where the camera holds it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "profile/game_data.h"
#include "scenario_support.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb Pixel(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 px = 0;
  std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class CourseScreenshots : public ::testing::TestWithParam<int> {};

TEST_P(CourseScreenshots, SkyGroundAndVehicle) {
  const int scene = GetParam();
  const auto dir = std::filesystem::path(CRESTLINE_BINARY_DIR) / "run-shots";
  std::filesystem::create_directories(dir);
  auto o = ScenarioOptions(scene, scene == 16 ? 0 : scene % 4, "balance", 21);
  o.shotTimes = {1, 8, 20};
  o.shotPrefix = (dir / ("scene" + std::to_string(scene) + "_")).string();
  o.width = 960;
  o.height = 540;
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.shots.size(), 3u);
  for (const std::string& path : r.shots) {
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    // The top row is sky, the bottom row is ground: they differ clearly.
    const Rgb top = Pixel(s, s->w / 2, 2), bottom = Pixel(s, s->w / 2, s->h - 3);
    EXPECT_FALSE(Near(top, bottom, 30)) << path;
    // Around the vehicle (30 % of the width, half the height) something is drawn that is
    // neither the sky nor the ground far below.
    int other = 0;
    for (int y = s->h / 2 - 30; y < s->h / 2 + 30; y += 3)
      for (int x = s->w * 3 / 10 - 40; x < s->w * 3 / 10 + 40; x += 3) {
        const Rgb p = Pixel(s, x, y);
        if (!Near(p, top, 40) && !Near(p, bottom, 40)) ++other;
      }
    EXPECT_GT(other, 20) << path << ": no vehicle where the camera holds it";
    SDL_FreeSurface(s);
  }
}

INSTANTIATE_TEST_SUITE_P(EachCourse, CourseScreenshots, ::testing::Values(16, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "scene" + std::to_string(i.param); });

}  // namespace
