#pragma once
// What the run's own panels (pause, results, boost offer) share: the dimming mask and the
// content group with the standard open and close animations on real time, whether the opening
// is over, and the objects of their fields by name for scripts (engine::ui::ScriptPanel).
// These panels belong to the play scene; the menu's panel manager never sees them.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui_script.h"

namespace engine {
class Component;
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace run {

class RunPanel : public engine::ui::ScriptPanel {
 public:
  bool OpenDone() const override { return shown_ && !opening_; }
  engine::GameObject* FieldObject(std::string_view field) const override;
  bool Opening() const { return opening_; }

 protected:
  using Field = std::pair<std::string_view, const engine::Component*>;
  // The panel's fields as the code names them (buttons, texts, pictures); null ones are skipped.
  virtual std::vector<Field> Fields() const = 0;

  // Shows `self`'s object and plays the open animation; `onOpened` runs once it is over, unless
  // a close came first.
  void PlayOpen(engine::Component& self, engine::ui::Image* mask, engine::ui::CanvasGroup* group,
                std::function<void()> onOpened = {});
  // Plays the close animation; `onClosed` (by default: hide `self`'s object) runs at its end.
  void PlayClose(engine::Component& self, engine::ui::Image* mask, engine::ui::CanvasGroup* group,
                 std::function<void()> onClosed = {});

 private:
  bool shown_ = false;
  bool opening_ = false;
  int openCount_ = 0;  // which opening an open completion belongs to
};

}  // namespace run
