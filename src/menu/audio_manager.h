#pragma once
// The sound of a scene: its music, the effects every screen plays, and vibration, each following
// its switch in the saved settings (BGMOn music, MusicOn effects, ZhenDongOn vibration) and the
// music and effects volumes of the stored preferences. One per scene; the live one is found
// through the scene (Of), and the static helpers fall back on the settings alone where a scene
// has none.
//
// The effect "sources" are the mixer's effect channels: a clip plays on the first free one, and
// muting the effects mutes the ones already playing too.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace menu {

class AudioManager : public engine::ComponentT<AudioManager> {
 public:
  // Preference keys of the volumes (0..1, 1 when never set).
  inline static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
  inline static constexpr std::string_view kSoundVolumeKey = "SoundVolume";

  std::string bgm;  // the music clip of the scene ("sounds/music_menu"), may be empty

  // The live manager of `scene`, or nullptr.
  static AudioManager* Of(engine::Scene& scene);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;
  void OnDestroy() override;

  // Applies the switches and the volumes to the music and the effects.
  void SettingChange();
  // Plays `clip` unless the effects are switched off.
  void PlaySound(std::string_view clip);
  // A short vibration when vibration is switched on (on the desktop the device only logs it).
  void Vibrate();

  // The same through the scene of `c`, also where the scene has no manager.
  static void PlaySound(const engine::Component& c, std::string_view clip);
  static void Vibrate(const engine::Component& c);
  static void SettingChange(const engine::Component& c);

  static float MusicVolume(const engine::Component& c);
  static float SoundVolume(const engine::Component& c);
  // Stores a volume (clamped to 0..1) and applies it.
  static void SetMusicVolume(const engine::Component& c, float volume);
  static void SetSoundVolume(const engine::Component& c, float volume);

 private:
  bool playing_music_ = false;
};

}  // namespace menu
