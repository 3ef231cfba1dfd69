/*
 * Runs the engine's input, audio and device code without a person, a speaker or a browser. Pointer
 * and key events are injected or passed in as SDL events, then read back as state, which holds
 * until a release, and as edges, which EndFrame clears. The audio test writes its own WAV file,
 * loads it through an AssetStore and reads channel volumes back from SDL_mixer. It picks the sound
 * driver through an environment variable, which the whole process shares, so a changed value has
 * to be put back for later tests.
 */
#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"

namespace engine {
namespace {

TEST(Input, UiTakesPointerEventsFirstAndKeepsThePressItTook) {
  Input input;
  std::vector<PointerEvent::Type> ui_seen, game_seen;
  // The UI takes presses in the left half of the screen.
  input.SetUiPointerHandler([&](const PointerEvent& e) {
    ui_seen.push_back(e.type);
    // The answer counts at the press: x = 100 takes it. At x = 900 the answer is false, yet the
    // move and release of a taken press still come here and not to the game.
    return e.position.x < 640;
  });
  input.AddPointerListener([&](const PointerEvent& e) {
    game_seen.push_back(e.type);
    return false;
  });
  input.InjectPointer({PointerEvent::Type::Down, 0, {100, 100}});
  input.InjectPointer({PointerEvent::Type::Move, 0, {900, 100}});  // dragged out of the button
  input.InjectPointer({PointerEvent::Type::Up, 0, {900, 100}});
  EXPECT_EQ(ui_seen.size(), 3u) << "the press, its move and its release go to the UI";
  EXPECT_TRUE(game_seen.empty());
  EXPECT_FALSE(input.AnyPointerHeld());

  ui_seen.clear();
  // With x = 900 the UI declines, so this press belongs to the game listener up to its release.
  input.InjectPointer({PointerEvent::Type::Down, 0, {900, 300}});
  EXPECT_TRUE(input.PointerHeld(0));
  EXPECT_TRUE(input.PointerDownThisFrame());
  input.InjectPointer({PointerEvent::Type::Move, 0, {950, 310}});
  EXPECT_EQ(input.PointerPosition(0), (Vec2{950, 310}));
  // EndFrame drops the press edge, but the pointer stays held until its Up arrives.
  input.EndFrame();
  EXPECT_FALSE(input.PointerDownThisFrame());
  input.InjectPointer({PointerEvent::Type::Up, 0, {950, 310}});
  EXPECT_EQ(game_seen, (std::vector<PointerEvent::Type>{PointerEvent::Type::Down, PointerEvent::Type::Move,
                                                        PointerEvent::Type::Up}));
  EXPECT_FALSE(input.PointerHeld(0));
}

TEST(Input, KeyEdgesLastOneFrame) {
  Input input;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  input.HandleEvent(e);
  e.key.repeat = 1;  // auto-repeat is not a new press
  input.HandleEvent(e);
  EXPECT_TRUE(input.GetKey(SDL_SCANCODE_RIGHT));
  EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_RIGHT));
  input.EndFrame();
  EXPECT_TRUE(input.GetKey(SDL_SCANCODE_RIGHT));
  EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_RIGHT));
  // Comes after EndFrame, so the release edge belongs to a new frame. GetKeyUp and GetKey then
  // disagree: the edge is set while the held state is already gone.
  input.InjectKey(SDL_SCANCODE_RIGHT, false);
  EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_RIGHT));
  EXPECT_FALSE(input.GetKey(SDL_SCANCODE_RIGHT));
  // The UI may take keys (Esc closing a pop-up) before the game sees them.
  input.SetUiKeyHandler([](SDL_Scancode k, bool) { return k == SDL_SCANCODE_ESCAPE; });
  input.InjectKey(SDL_SCANCODE_ESCAPE, true);
  EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_ESCAPE));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.HandleEvent(quit);
  EXPECT_TRUE(input.QuitRequested());
}

// Builds a minimal PCM WAV: a 44-byte header, then the samples. Integers go out in the machine's
// own byte order, which has to be little-endian for the header to read correctly. The stream
// closes on return, so the file is complete before audio loads it.
void WriteTone(const std::filesystem::path& p) {
  // One second of 440 Hz, mono 16-bit 44100 Hz.
  const int n = 44100;
  std::vector<std::int16_t> s(n);
  for (int i = 0; i < n; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159 * 440 / 44100));
  std::ofstream f(p, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f << "RIFF";
  // RIFF counts what follows its first 8 bytes: 36 header bytes plus 44100 samples of 2 bytes,
  // 88236 in total.
  u32(36 + n * 2);
  f << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  // Bytes per second: 44100 samples × 1 channel × 2 bytes.
  u32(88200);
  u16(2);
  u16(16);
  f << "data";
  u32(n * 2);
  f.write(reinterpret_cast<const char*>(s.data()), n * 2);
}

TEST(Audio, PlaysOnTheDummyDeviceAndStaysQuietWithoutOne) {
  const test_support::ScratchDir scratch("audio");
  const auto& dir = scratch.path();
  std::filesystem::create_directories(dir / "sounds");
  WriteTone(dir / "sounds" / "tone.wav");
  AssetStore assets({dir});
  {
    Audio audio(assets);
    // When no device opens, the playback checks below are skipped and do not fail, unless the
    // dummy driver was asked for.
    const bool open = audio.Init();  // the dummy driver in tests; a machine without sound says false
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") {
      EXPECT_TRUE(open) << "the dummy driver always opens";
    }
    if (open) {
      EXPECT_GE(audio.PlayEffect("sounds/tone"), Audio::kLoopChannels) << "effects never take a loop channel";
      EXPECT_EQ(audio.PlayEffect("sounds/missing"), -1);
      const int loop = audio.StartLoop("sounds/tone", 0.5f, 1.0f);
      EXPECT_GE(loop, 0);
      audio.SetLoopPitch(loop, 1.8f);
      SDL_Delay(60);  // the mixer thread runs the pitched loop
      // A loop's volume reaches its channel under the effects volume, and muting wins.
      audio.SetEffectsVolume(0.5f);
      audio.SetLoopVolume(loop, 1.0f);
      // Passing -1 makes Mix_Volume report the volume without changing it. Loop 1.0 × effects 0.5
      // × 128 gives 64.
      EXPECT_EQ(Mix_Volume(loop, -1), MIX_MAX_VOLUME / 2);
      // Setting the same volume again must still give 64, not 32: the effects volume scales the
      // requested value, not the channel's current one.
      audio.SetLoopVolume(loop, 1.0f);
      EXPECT_EQ(Mix_Volume(loop, -1), MIX_MAX_VOLUME / 2);
      audio.SetEffectsMuted(true);
      // The request is remembered while muted. Unmuting then applies 0.25 × 0.5 × 128 = 16.
      audio.SetLoopVolume(loop, 0.25f);
      EXPECT_EQ(Mix_Volume(loop, -1), 0);
      audio.SetEffectsMuted(false);
      EXPECT_EQ(Mix_Volume(loop, -1), MIX_MAX_VOLUME / 8);
      audio.SetEffectsMuted(true);
      EXPECT_EQ(audio.PlayEffect("sounds/tone"), -1) << "a muted group plays nothing";
      audio.StopLoop(loop);
      // Effects are still muted here, so music starting shows that the two groups are muted
      // separately.
      EXPECT_TRUE(audio.PlayMusic("sounds/tone"));
      audio.SetMusicMuted(true);
      EXPECT_TRUE(audio.MusicMuted());
    }
  }
  {
    // No device at all: every call is accepted and does nothing.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio silent(assets);
    EXPECT_FALSE(silent.Init());
    EXPECT_FALSE(silent.Available());
    EXPECT_EQ(silent.PlayEffect("sounds/tone"), -1);
    EXPECT_EQ(silent.StartLoop("sounds/tone"), -1);
    silent.SetLoopPitch(0, 2);
    silent.StopLoop(0);
    EXPECT_FALSE(silent.PlayMusic("sounds/tone"));
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
}

TEST(Device, LinksOnlyOverHttpAndLanguagesFromLocales) {
  Device d;
  EXPECT_TRUE(d.OpenUrl("https://example.org/game"));
  EXPECT_FALSE(d.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(d.OpenUrl("javascript:alert(1)"));
  // The scheme is accepted in the first case, so this refusal depends on the text after it.
  // Refused links are not recorded either, which leaves one entry in OpenedUrls.
  EXPECT_FALSE(d.OpenUrl("https://x.org/\"; rm -rf ~"));
  EXPECT_EQ(d.OpenedUrls().size(), 1u);
  d.Vibrate();
  EXPECT_EQ(d.Vibrations(), 1);
  // Both separators work, and for Chinese the region or script decides the result. An unknown code
  // falls back to English.
  EXPECT_EQ(Device::LanguageForLocale("zh_CN"), "ChineseSimplified");
  EXPECT_EQ(Device::LanguageForLocale("zh-Hant-TW"), "ChineseTraditional");
  EXPECT_EQ(Device::LanguageForLocale("de_DE"), "German");
  EXPECT_EQ(Device::LanguageForLocale("xx"), "English");
  EXPECT_GT(d.MemoryMiB(), 0);
}

}  // namespace
}  // namespace engine
