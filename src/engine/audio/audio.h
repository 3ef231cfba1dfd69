#pragma once
// Sound on SDL2_mixer: one-shot effect clips from a pool of channels, music, and looping sources
// with volume and pitch (the engine sound). Two groups, music and effects, can be muted.
// Without an audio device every call is accepted and does nothing (Available() is false).
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AssetStore;

class Audio {
 public:
  explicit Audio(const AssetStore& assets);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the device; false (and silence) when there is none.
  bool Init();
  bool Available() const { return open_; }

  // Resource names such as "sounds/coin" (.wav or .ogg). Returns the channel or -1.
  int PlayEffect(std::string_view name, float volume = 1);
  void StopEffects();
  bool PlayMusic(std::string_view name, bool loop = true);
  void StopMusic();

  void SetMusicMuted(bool muted);
  void SetEffectsMuted(bool muted);
  bool MusicMuted() const { return music_muted_; }
  bool EffectsMuted() const { return effects_muted_; }
  void SetMusicVolume(float v);
  void SetEffectsVolume(float v);

  // A looping source; pitch 1 plays at the recorded speed, 2 an octave up.
  int StartLoop(std::string_view name, float volume = 1, float pitch = 1);
  void SetLoopVolume(int loop, float volume);
  void SetLoopPitch(int loop, float pitch);
  void StopLoop(int loop);

  static constexpr int kEffectChannels = 16;
  static constexpr int kLoopChannels = 4;

  // Looping source state shared with the mixer thread (public for the mixer callback).
  struct Loop {
    Mix_Chunk* source = nullptr;
    std::atomic<float> pitch{1};
    double position = 0;  // in frames of the source
    int channel = -1;
    float volume = 1;
  };

 private:
  Mix_Chunk* Clip(std::string_view name);
  void ApplyVolumes();

  const AssetStore& assets_;
  bool open_ = false;
  bool music_muted_ = false, effects_muted_ = false;
  float music_volume_ = 1, effects_volume_ = 1;
  std::map<std::string, Mix_Chunk*, std::less<>> clips_;
  Mix_Music* music_ = nullptr;
  std::string music_bytes_;
  std::vector<std::unique_ptr<Loop>> loops_;
  std::vector<unsigned char> silence_;
  Mix_Chunk* silent_chunk_ = nullptr;
};

}  // namespace engine
