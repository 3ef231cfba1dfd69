/*
 * Plays one-shot clips, one music track and a few pitch-shifted loops through SDL_mixer. Nothing
 * sounds until Init has opened the device. Clips load on first use and stay cached until the
 * destructor. A loop plays a silent chunk on its own reserved channel, where an effect callback
 * overwrites the silence with the resampled source. That callback reads the Loop object by raw
 * pointer, so the effect has to be unregistered before the object is freed.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_store.h"

namespace engine {

namespace {

constexpr int kRate = 44100;

// Clamps to 0..1 and rounds to the nearest mixer step: 0.7 of 128 is 89.6, which becomes 90.
int ToMix(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Replaces the channel's (silent) output with the source clip resampled at the loop's pitch.
void LoopEffect(int, void* stream, int len, void* udata) {
  auto* loop = static_cast<Audio::Loop*>(udata);
  auto* out = static_cast<Sint16*>(stream);
  const int frames_out = len / 4;  // stereo S16
  // Two frames of 4 bytes are the least that can be interpolated. An empty clip would also make
  // frames_in 0, and the modulo below would divide by it.
  if (!loop->source || loop->source->alen < 8) {
    SDL_memset(stream, 0, static_cast<std::size_t>(len));
    return;
  }
  const auto* src = reinterpret_cast<const Sint16*>(loop->source->abuf);
  const int frames_in = static_cast<int>(loop->source->alen / 4);
  // The pitch is read once, so one buffer has one speed. The lower bound keeps the position moving
  // forward.
  const double step = std::clamp(static_cast<double>(loop->pitch.load()), 0.05, 8.0);
  double pos = loop->position;
  for (int i = 0; i < frames_out; ++i) {
    const int a = static_cast<int>(pos);
    // The frame after the last is the first, so the seam is blended too. At position 2.25 the
    // output is 75% of frame 2 and 25% of frame 3.
    const int b = (a + 1) % frames_in;
    const float f = static_cast<float>(pos - a);
    for (int ch = 0; ch < 2; ++ch) {
      const float s = static_cast<float>(src[a * 2 + ch]) * (1 - f) + static_cast<float>(src[b * 2 + ch]) * f;
      out[i * 2 + ch] = static_cast<Sint16>(std::clamp(s, -32768.0f, 32767.0f));
    }
    // The wrap keeps the fraction: with 100 source frames, 99 plus a step of 1.5 gives 100.5 and
    // goes on at 0.5. It repeats because a large step can pass a very short clip more than once.
    pos += step;
    while (pos >= frames_in) pos -= frames_in;
  }
  // Kept for the next callback, which goes on from here without a click between buffers.
  loop->position = pos;
}

}  // namespace

Audio::Audio(const AssetStore& assets) : assets_(assets) {}

// Playback stops and the effects go first, since the callback uses both the loops and the clips.
// Chunks and music are freed while the mixer is still open; the device closes last.
Audio::~Audio() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& l : loops_)
      if (l->channel >= 0) Mix_UnregisterAllEffects(l->channel);
  }
  if (music_) Mix_FreeMusic(music_);
  for (auto& [n, c] : clips_)
    if (c) Mix_FreeChunk(c);
  if (silent_chunk_) Mix_FreeChunk(silent_chunk_);
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Audio::Init() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("no audio: {}", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    spdlog::warn("no audio device: {}", Mix_GetError());
    // Balances the SDL_InitSubSystem above, so a failed Init leaves nothing open and can be tried
    // again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS || channels != 2) {
    spdlog::warn("audio device format not stereo 16-bit; looping sources stay silent");
  }
  Mix_AllocateChannels(kEffectChannels + kLoopChannels);
  Mix_ReserveChannels(kLoopChannels);  // channels 0..3 for loops, never taken by effects
  // SDL_mixer does not copy this buffer, so it must stay allocated and unresized as long as
  // silent_chunk_ is in use.
  silence_.assign(4096, 0);
  silent_chunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
  open_ = true;
  // Volumes and mutes set before the device was open were only stored; they reach the mixer here.
  ApplyVolumes();
  return true;
}

// A failed load is cached as null as well, so a missing name is searched for and logged only once.
Mix_Chunk* Audio::Clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (auto path = assets_.Find(name, {".wav", ".ogg"})) c = Mix_LoadWAV(path->c_str());
  if (!c) spdlog::error("this res not found: {}", name);
  clips_.emplace(std::string(name), c);
  return c;
}

int Audio::PlayEffect(std::string_view name, float volume) {
  if (!open_ || effects_muted_) return -1;
  Mix_Chunk* c = Clip(name);
  if (!c) return -1;
  const int ch = Mix_PlayChannel(-1, c, 0);
  // Set on each play because a channel keeps the volume of its previous clip. ApplyVolumes covers
  // only music and loops, so a running effect keeps this level.
  if (ch >= 0) Mix_Volume(ch, ToMix(volume * effects_volume_));
  return ch;
}

void Audio::StopEffects() {
  if (!open_) return;
  // Channels 4 to 19; the loops on 0 to 3 play on.
  for (int ch = kLoopChannels; ch < kLoopChannels + kEffectChannels; ++ch) Mix_HaltChannel(ch);
}

bool Audio::PlayMusic(std::string_view name, bool loop) {
  if (!open_) return false;
  // The old track ends even when the new one turns out to be missing.
  StopMusic();
  auto path = assets_.Find(name, {".wav", ".ogg"});
  if (!path) {
    spdlog::error("this res not found: {}", name);
    return false;
  }
  music_ = Mix_LoadMUS(path->c_str());
  if (!music_) return false;
  Mix_PlayMusic(music_, loop ? -1 : 1);
  ApplyVolumes();
  return true;
}

void Audio::StopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void Audio::SetMusicMuted(bool muted) {
  music_muted_ = muted;
  ApplyVolumes();
}
// Running effects are cut for good, while loops go on at volume 0 and are heard again on unmuting.
void Audio::SetEffectsMuted(bool muted) {
  effects_muted_ = muted;
  if (muted) StopEffects();
  ApplyVolumes();
}
void Audio::SetMusicVolume(float v) {
  music_volume_ = std::clamp(v, 0.0f, 1.0f);
  ApplyVolumes();
}
void Audio::SetEffectsVolume(float v) {
  effects_volume_ = std::clamp(v, 0.0f, 1.0f);
  ApplyVolumes();
}

void Audio::ApplyVolumes() {
  if (!open_) return;
  Mix_VolumeMusic(music_muted_ ? 0 : ToMix(music_volume_));
  for (auto& l : loops_)
    if (l->channel >= 0) Mix_Volume(l->channel, effects_muted_ ? 0 : ToMix(l->volume * effects_volume_));
}

int Audio::StartLoop(std::string_view name, float volume, float pitch) {
  if (!open_) return -1;
  Mix_Chunk* c = Clip(name);
  if (!c) return -1;
  int channel = -1;
  for (int ch = 0; ch < kLoopChannels; ++ch) {
    // The channel number doubles as the loop's id, so an id is reused after StopLoop. With all
    // four taken, the call returns -1.
    const bool used = std::any_of(loops_.begin(), loops_.end(), [&](const auto& l) { return l->channel == ch; });
    if (!used) {
      channel = ch;
      break;
    }
  }
  if (channel < 0) return -1;
  auto loop = std::make_unique<Loop>();
  loop->source = c;
  loop->pitch = pitch;
  loop->volume = volume;
  loop->channel = channel;
  // Registered before playing, so the first buffer already carries the source. The pointer
  // survives growth of loops_, which moves the unique_ptr and not the Loop.
  Mix_RegisterEffect(channel, LoopEffect, nullptr, loop.get());
  Mix_PlayChannel(channel, silent_chunk_, -1);
  loops_.push_back(std::move(loop));
  ApplyVolumes();
  return channel;
}

void Audio::SetLoopVolume(int id, float volume) {
  // Called every frame by the engine sound: only a changed loop goes to the mixer (each call
  // takes the mixer's lock).
  for (auto& l : loops_) {
    if (l->channel != id || l->volume == volume) continue;
    l->volume = volume;
    if (open_ && l->channel >= 0) Mix_Volume(l->channel, effects_muted_ ? 0 : ToMix(l->volume * effects_volume_));
  }
}

void Audio::SetLoopPitch(int id, float pitch) {
  for (auto& l : loops_)
    if (l->channel == id) l->pitch = pitch;
}

void Audio::StopLoop(int id) {
  if (!open_) return;
  auto it = std::find_if(loops_.begin(), loops_.end(), [&](const auto& l) { return l->channel == id; });
  if (it == loops_.end()) return;
  Mix_HaltChannel(id);
  Mix_UnregisterAllEffects(id);  // waits for the mixer, so the loop can go
  loops_.erase(it);
}

}  // namespace engine
