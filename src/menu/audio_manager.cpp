/*
 * Brings the saved switches and volumes to the engine's audio and device. Playing, vibrating and
 * applying settings end in the same file-local Play, Buzz and Apply whether or not the scene has a
 * manager, so a call behaves alike in both cases. Play and Buzz look their switch up at the call,
 * while the mixer keeps its mutes and volumes until Apply runs again. The one state kept between
 * calls, apart from the clip name, is whether this manager started the music.
 */
#include "menu/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/platform/device.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_json.h"
#include "game/game_context.h"
#include "profile/game_data.h"

namespace menu {
namespace {

// Null means there is no game context or no settings in it. The pointer leads into the game's own
// data, so callers use it at once and don't keep it.
const profile::SettingData* Settings(const engine::Services& services) {
  const game::GameContext* game = game::ContextOf(services);
  return game && game->gameData.settingData ? &*game->gameData.settingData : nullptr;
}

float StoredVolume(const engine::Services& services, std::string_view key) {
  if (!services.preferences) return 1;
  // A stored value outside the range is pulled in on reading: 1.7 counts as 1, -0.2 as 0.
  return std::clamp(services.preferences->GetFloat(key, 1.0f), 0.0f, 1.0f);
}

// Mutes and volumes from the settings; without settings nothing is muted.
void Apply(const engine::Services& services) {
  engine::Audio* audio = services.audio;
  if (!audio) return;
  const profile::SettingData* s = Settings(services);
  audio->SetMusicMuted(s && !s->BGMOn);
  audio->SetEffectsMuted(s && !s->MusicOn);
  audio->SetMusicVolume(StoredVolume(services, AudioManager::kMusicVolumeKey));
  audio->SetEffectsVolume(StoredVolume(services, AudioManager::kSoundVolumeKey));
}

void Play(const engine::Services& services, std::string_view clip) {
  if (!services.audio || clip.empty()) return;
  if (const profile::SettingData* s = Settings(services); s && !s->MusicOn) return;
  services.audio->PlayEffect(clip);
}

void Buzz(const engine::Services& services) {
  const profile::SettingData* s = Settings(services);
  // Missing settings leave effects on but vibration off: here the settings must exist and have the
  // switch on.
  if (services.device && s && s->ZhenDongOn) services.device->Vibrate();
}

void StoreVolume(const engine::Component& c, std::string_view key, float volume) {
  if (engine::Preferences* prefs = c.services().preferences) prefs->SetFloat(key, std::clamp(volume, 0.0f, 1.0f));
  // Storing alone would not be heard; Apply reads the value back and hands it to the mixer.
  Apply(c.services());
}

}  // namespace

AudioManager* AudioManager::Of(engine::Scene& scene) {
  // Effects play on pickups and knocks: the scene's kept list, not a walk of the whole tree.
  for (AudioManager* m : scene.ComponentsOfType<AudioManager>())
    if (!m->IsDestroyPending()) return m;
  return nullptr;
}

void AudioManager::Read(const nlohmann::json& f, engine::LoadContext&) { engine::ui::ReadField(f, "bgm", bgm); }

void AudioManager::Start() {
  // Mutes and volumes go in before the clip starts, so music that is switched off isn't heard for
  // a moment.
  SettingChange();
  if (!bgm.empty() && services().audio) playing_music_ = services().audio->PlayMusic(bgm);
}

void AudioManager::OnDestroy() {
  // The flag keeps a manager that started no music from stopping what something else plays.
  if (playing_music_ && services().audio) services().audio->StopMusic();
}

void AudioManager::SettingChange() { Apply(services()); }
void AudioManager::PlaySound(std::string_view clip) { Play(services(), clip); }
void AudioManager::Vibrate() { Buzz(services()); }

void AudioManager::PlaySound(const engine::Component& c, std::string_view clip) {
  engine::Scene* scene = c.GetScene();
  if (AudioManager* m = scene ? Of(*scene) : nullptr) return m->PlaySound(clip);
  Play(c.services(), clip);
}

void AudioManager::Vibrate(const engine::Component& c) {
  engine::Scene* scene = c.GetScene();
  if (AudioManager* m = scene ? Of(*scene) : nullptr) return m->Vibrate();
  Buzz(c.services());
}

void AudioManager::SettingChange(const engine::Component& c) { Apply(c.services()); }

float AudioManager::MusicVolume(const engine::Component& c) { return StoredVolume(c.services(), kMusicVolumeKey); }
float AudioManager::SoundVolume(const engine::Component& c) { return StoredVolume(c.services(), kSoundVolumeKey); }
void AudioManager::SetMusicVolume(const engine::Component& c, float v) { StoreVolume(c, kMusicVolumeKey, v); }
void AudioManager::SetSoundVolume(const engine::Component& c, float v) { StoreVolume(c, kSoundVolumeKey, v); }

}  // namespace menu
