/*
 * Draws a row of pips by cloning one template and giving each clone one of four sprite references.
 * Read links the template and the references. Show then grows the row when it is too short and
 * repaints it, so it can be called again with other numbers and reuses the pips in objs.
 */
#include "menu/my_slider.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_json.h"
#include "menu/fields.h"

namespace menu {

void MySlider::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  engine::ui::ReadField(f, "lock_icon", lock_icon);
  engine::ui::ReadField(f, "disable_icon", disable_icon);
  engine::ui::ReadField(f, "enable_icon", enable_icon);
  engine::ui::ReadField(f, "active_icon", active_icon);
  LinkField(f, "img_obj", ctx, img_obj);
}

void MySlider::Show(int mmax, int max, int enable, int curr) {
  if (!img_obj) return;
  // The row grows but never shrinks; surplus pips are switched off below. A copy without an Image
  // still adds an empty entry, so the loop ends.
  while (static_cast<int>(objs.size()) < mmax) {
    // Appended, so that a left-to-right row reads from the first level to the last.
    engine::GameObject& pip = GetScene()->Instantiate(*img_obj, &gameObject());
    pip.SetActive(true);
    objs.emplace_back(pip.GetComponent<engine::ui::Image>());
  }
  auto paint = [](engine::ui::Image* img, const std::string& sprite) {
    if (!img) return;
    img->sprite = nullptr;
    img->spriteRef = sprite;
  };
  for (int i = 0; i < static_cast<int>(objs.size()); ++i) {
    engine::ui::Image* img = objs[static_cast<std::size_t>(i)].Get();
    if (!img) continue;
    img->gameObject().SetActive(i < mmax);
    if (i >= mmax) continue;
    // Later paints override earlier ones, so the order sets the priority. With mmax 5, max 3,
    // enable 1 and curr 1, pip 0 ends enabled, 1 active, 2 disabled, and 3 and 4 locked.
    paint(img, lock_icon);
    if (i < max) paint(img, disable_icon);
    if (i <= enable) paint(img, enable_icon);
    if (i == curr) paint(img, active_icon);
  }
}

}  // namespace menu
