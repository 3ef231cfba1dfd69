/*
 * Resets service slots and passes language changes and shutdown on to whichever services and hooks
 * are set, skipping empty ones.
 */
#include "framework/game_entry_base.h"

#include "framework/qb_config_component.h"
#include "framework/qb_localization.h"

namespace QB {

void GameEntryBase::Init() {
  Base = nullptr;
  Event = nullptr;
  Localization = nullptr;
  Resource = nullptr;
  Scene = nullptr;
  Setting = nullptr;
  Sound = nullptr;
  UI = nullptr;
  Platform = nullptr;
}

void GameEntryBase::SetLanguage(const std::string& language) {
  // The language is set before the dictionary is reloaded, so the reload runs with the new
  // language in place.
  if (Localization) Localization->SetLanguage(language);
  if (QBConfig) QBConfig->LoadDictionary("Default");
}

void GameEntryBase::Shutdown(ShutdownType type) {
  if ((type == ShutdownType::Restart || type == ShutdownType::Quit) && clearUiCaches) clearUiCaches();
  if (shutdown) shutdown(type);
}

}  // namespace QB
