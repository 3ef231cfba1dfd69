/*
 * Checks that WindowMode handles F11 and resize events and keeps the result in Preferences for the
 * next start. The first scope plays one run of the program; the rest reopens the same folder as a
 * second run, asks for the start size and restores full screen. Events are built by hand and
 * passed straight to HandleEvent, so no SDL event loop is needed.
 */
#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <SDL.h>

#include "app/window_mode.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"

namespace {

// Empty braces zero the whole event, so fields left unset, such as the key repeat count, read as
// 0.
SDL_Event F11() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_F11;
  return e;
}

SDL_Event Resized(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_RESIZED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

TEST(WindowMode, F11AndTheSizeAreKeptForTheNextStart) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the dummy driver in tests
  test_support::ScratchDir dir("window");
  {
    engine::WritableFolder folder(dir.path());
    engine::Preferences prefs(folder);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    app::WindowMode mode(prefs, window);
    EXPECT_FALSE(mode.HandleEvent(Resized(1600, 900))) << "a resize still reaches the game";
    EXPECT_TRUE(mode.HandleEvent(F11()));
    EXPECT_TRUE(mode.Fullscreen());
    // Sent after F11 on purpose: the size read back below must still be 1600x900.
    mode.HandleEvent(Resized(1920, 1080));  // the full-screen size is not the window's
    SDL_DestroyWindow(window);
  }
  engine::WritableFolder folder(dir.path());
  engine::Preferences prefs(folder);
  EXPECT_EQ(prefs.GetInt(app::WindowMode::kFullscreenKey), 1);
  // StartSize changes w and h in place, so the values set here are the fallback when nothing
  // usable is kept.
  int w = 1280, h = 720;
  app::WindowMode::StartSize(prefs, /*size_given=*/false, w, h);
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 900);
  w = 800, h = 600;
  app::WindowMode::StartSize(prefs, /*size_given=*/true, w, h);
  EXPECT_EQ(w, 800) << "--size wins";

  // Kept sizes nobody could use are ignored.
  for (auto [kw, kh] : {std::pair{10, 10}, std::pair{100000, 900}, std::pair{-5, 700}}) {
    // The pairs are too small, too wide and negative. w and h are reset in each round so that an
    // earlier result cannot hide a failure.
    prefs.SetInt(app::WindowMode::kWidthKey, kw);
    prefs.SetInt(app::WindowMode::kHeightKey, kh);
    w = 1280, h = 720;
    app::WindowMode::StartSize(prefs, false, w, h);
    EXPECT_EQ(w, 1280) << kw << "x" << kh;
  }

  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
  app::WindowMode again(prefs, window);
  // The stored flag is still 1 from the first run, so this goes to full screen without a key
  // press, and the F11 below leaves it again and stores 0.
  again.Restore();
  EXPECT_TRUE(again.Fullscreen());
  again.HandleEvent(F11());
  EXPECT_FALSE(again.Fullscreen());
  EXPECT_EQ(prefs.GetInt(app::WindowMode::kFullscreenKey), 0);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
