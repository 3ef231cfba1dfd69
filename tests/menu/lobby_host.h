#pragma once
// The game's menu scene headless, on a profile with coins and gems (or none, a first launch): the
// real scene and panels, driven frame by frame, with pad buttons and keys fed in as a player would
// press them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "support/scratch_dir.h"

#include "app/host.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "menu/ui_manager.h"

namespace test_support {

class LobbyHost : public ::testing::Test {
 protected:
  // The lobby of a later launch, open for each test (a fixture that opens its own overrides this).
  void SetUp() override { Open(); }
  // A later launch on the garage profile, past the first-start loading bar; without the profile,
  // the very first launch, just started.
  void Open(bool withProfile = true) {
    if (withProfile)
      std::filesystem::copy_file(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "tests/scripts/garage/Data.json",
                                 dir / "Data.json");
    Launch();
    if (withProfile) Frames(150);
  }
  // A start of the game on this folder (again, after a Quit, for what it keeps).
  void Launch() {
    app::Options o;
    o.headless = true;
    o.data_dir = dir.path().string();
    o.lang = "English";
    host = std::make_unique<app::Host>(o, app::ContentRoots(o, nullptr), &ctx);
    ASSERT_TRUE(host->Start(engine::RenderMode::None)) << host->Error();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host->loop().Frame(1.0f / 60);
      host->input().EndFrame();
    }
  }
  // One press and release of a pad button, a frame each.
  void Pad(SDL_GameControllerButton b) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.which = 0;
      e.cbutton.button = static_cast<Uint8>(b);
      host->input().HandleEvent(e);
      Frames(1);
    }
  }
  void Key(SDL_Scancode k) {
    host->input().InjectKey(k, true);
    Frames(1);
    host->input().InjectKey(k, false);
    Frames(1);
  }
  engine::Scene& Scene() { return *host->scenes().ActiveScene(); }
  menu::BaseUIForm* Front() { return menu::UIManager::GetInstance(Scene())->BackStackTop(); }

  ScratchDir dir{"lobby-host"};
  game::GameContext ctx;
  std::unique_ptr<app::Host> host;
};

}  // namespace test_support
