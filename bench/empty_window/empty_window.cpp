// empty_window: opens a 1280x720 window with the renderer the game would get, clears it and
// presents it at 60 fps (paced as the game paces its window) for --seconds T, and writes the same frame figures as the
// game's
// --bench FILE. Nothing else: whatever the game costs above this is the game's own.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/frame_pacer.h"
#include "engine/core/frame_stats.h"

int main(int argc, char** argv) {
  double seconds = 10;
  std::string bench;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds") {
      seconds = std::atof(argv[i + 1]);
    } else if (a == "--bench") {
      bench = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: empty_window [--seconds T] [--bench FILE]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty_window: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "empty_window: cannot open the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("renderer: %s\n", info.name);

  // Paced like the game's window loop: draw, hand it to the driver, wait for the moment, show.
  engine::FramePacer pacer(60);
  auto gl_flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
  if (std::string_view(info.name).rfind("opengl", 0) != 0) gl_flush = nullptr;
  engine::FrameStats stats;
  const auto begin = std::chrono::steady_clock::now();
  for (bool running = true; running;) {
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    if (gl_flush) gl_flush();
    pacer.WaitForNextFrame();
    SDL_RenderPresent(renderer);
    stats.FrameShown();
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() >= seconds) break;
  }
  nlohmann::json j = stats.Json();
  j["mode"] = "window";
  j["renderer"] = info.name;
  if (!bench.empty()) {
    if (FILE* f = std::fopen(bench.c_str(), "w")) {
      std::fputs((j.dump(1) + "\n").c_str(), f);
      std::fclose(f);
    } else {
      std::fprintf(stderr, "empty_window: cannot write %s\n", bench.c_str());
      return 1;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
