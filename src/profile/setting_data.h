#pragma once
namespace profile {

// The saved settings (SettingData.json). Field order is the file order.

enum class LanguageType { Chinese = 0, English = 1, Chinese_Hant = 2, None = 3 };

struct SettingData {
  LanguageType language = LanguageType::None;  // stored only
  bool ZhenDongOn = false;                     // vibration
  bool BGMOn = true;                           // music (and the engine sound)
  bool MusicOn = true;                         // sound effects
  bool isSFX = true;
  bool isHaptic = true;
  bool isRateGame = true;
  bool isAdvert = true;
  bool isNewbie = true;
};

}  // namespace profile
