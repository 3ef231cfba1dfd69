/*
 * Keeps one picture in step with the toggle on the same object. Awake settles which picture that
 * is and subscribes to changes, OnEnable repaints from the toggle's present state, and both paths
 * end in Show.
 */
#include "menu/my_toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_json.h"
#include "menu/fields.h"

namespace menu {

void MyToggle::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  engine::ui::ReadField(f, "on_sprite", on_sprite);
  engine::ui::ReadField(f, "off_sprite", off_sprite);
  LinkField(f, "target", ctx, target);
}

void MyToggle::Awake() {
  if (!target) target = gameObject().GetComponent<engine::ui::Image>();
  auto* toggle = gameObject().GetComponent<engine::ui::Toggle>();
  if (!toggle) return;
  // The listener is not removed in this class, so it holds a Ref and tests it before calling Show.
  engine::Ref<MyToggle> self(this);
  toggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->Show(on);
  });
}

void MyToggle::OnEnable() {
  if (auto* toggle = gameObject().GetComponent<engine::ui::Toggle>()) Show(toggle->IsOn());
}

void MyToggle::Show(bool on) {
  if (!target) return;
  target->sprite = nullptr;
  target->spriteRef = on ? on_sprite : off_sprite;
}

}  // namespace menu
