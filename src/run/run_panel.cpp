/*
 * Tracks a panel's opening and closing with two flags and a counter that goes up on each call, so
 * a late completion can tell that it has been overtaken. The callbacks given to the animations
 * first check that the component still exists.
 */
#include "run/run_panel.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "menu/ani_handle.h"

namespace run {

engine::GameObject* RunPanel::FieldObject(std::string_view field) const {
  for (const auto& [name, c] : Fields())
    if (name == field && c) return &c->gameObject();
  return nullptr;
}

void RunPanel::PlayOpen(engine::Component& self, engine::ui::Image* mask, engine::ui::CanvasGroup* group,
                        std::function<void()> onOpened) {
  self.gameObject().SetActive(true);
  shown_ = true;
  opening_ = true;
  // Each opening remembers its own number. Opened (1), closed (2) and opened again (3), the first
  // completion compares 1 with 3 and stops, although opening_ is true again.
  const int count = ++openCount_;
  engine::Ref<engine::Component> alive(&self);
  menu::AniHandle::PlayOpen(mask, group, [this, alive, count, done = std::move(onOpened)] {
    // A close that came during the opening has taken over: this opening is over for nothing.
    if (!alive || count != openCount_ || !opening_) return;
    opening_ = false;
    if (done) done();
  });
}

void RunPanel::PlayClose(engine::Component& self, engine::ui::Image* mask, engine::ui::CanvasGroup* group,
                         std::function<void()> onClosed) {
  opening_ = false;
  shown_ = false;
  ++openCount_;
  engine::Ref<engine::Component> alive(&self);
  menu::AniHandle::PlayClose(mask, group, [alive, done = std::move(onClosed)] {
    if (!alive) return;
    // A given onClosed replaces the hiding, so it has to deactivate the object itself if the panel
    // is to disappear.
    if (done)
      done();
    else
      alive->gameObject().SetActive(false);
  });
}

}  // namespace run
