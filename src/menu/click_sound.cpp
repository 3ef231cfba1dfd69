/*
 * Hooks the press event of the button on the same object; the handler tests its reference first,
 * so a press after this component has gone plays nothing.
 */
#include "menu/click_sound.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_json.h"
#include "menu/audio_manager.h"

namespace menu {

void ClickSound::Read(const nlohmann::json& f, engine::LoadContext&) { engine::ui::ReadField(f, "sound", sound); }

void ClickSound::Awake() {
  auto* button = gameObject().GetComponent<engine::ui::Button>();
  if (!button) return;
  engine::Ref<ClickSound> self(this);
  button->onPress.AddListener([self] {
    if (self) AudioManager::PlaySound(*self, self->sound);
  });
}

}  // namespace menu
