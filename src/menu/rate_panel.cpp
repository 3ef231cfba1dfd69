/*
 * Runs the rating prompt from opening to thanks. Start records that the prompt was shown, wires
 * the buttons and draws the initial stars; each star button then changes star_num through
 * SetStars. Submit picks the reply from star_num and closes the panel through Hide, which the
 * close and mask buttons call directly.
 */
#include "menu/rate_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_json.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/ani_handle.h"
#include "menu/canvas_panel.h"
#include "menu/fields.h"
#include "menu/tips_panel.h"

#ifndef CRESTLINE_STORE_PAGE
// Used when the build defines no page of its own.
#define CRESTLINE_STORE_PAGE "https://play.google.com/store/apps/details?id=com.crestline.game"
#endif

namespace menu {

const char* RatePanel::StorePage() { return CRESTLINE_STORE_PAGE; }

RatePanel* RatePanel::Show(engine::Scene& scene) { return ShowUnderCanvas<RatePanel>(scene, kPath); }

void RatePanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "btn_submit", ctx, btn_submit);
  LinkField(f, "btn_close", ctx, btn_close);
  LinkField(f, "btn_mask", ctx, btn_mask);
  LinkField(f, "btn_star1", ctx, btn_star1);
  LinkField(f, "btn_star2", ctx, btn_star2);
  LinkField(f, "btn_star3", ctx, btn_star3);
  LinkField(f, "btn_star4", ctx, btn_star4);
  LinkField(f, "btn_star5", ctx, btn_star5);
  LinkField(f, "img_stars", ctx, img_stars);
  LinkField(f, "mask", ctx, mask);
  LinkField(f, "canvasGroup", ctx, canvasGroup);
  engine::ui::ReadField(f, "grey_star", grey_star);
  engine::ui::ReadField(f, "shinny_star", shinny_star);
}

void RatePanel::Start() {
  // Shown once in the profile's life: closing it unrated does not bring it back.
  if (engine::Preferences* prefs = services().preferences) prefs->SetInt("openRate", 1);
  AniHandle::PlayOpen(mask.Get(), canvasGroup.Get());
  engine::Ref<RatePanel> self(this);
  // Skips buttons that are not linked, and runs the handler only while the panel still exists.
  auto bind = [self](engine::ui::Button* b, auto fn) {
    if (b)
      b->onClick.AddListener([self, fn] {
        if (self) fn(*self);
      });
  };
  engine::ui::Button* stars[] = {btn_star1.Get(), btn_star2.Get(), btn_star3.Get(), btn_star4.Get(), btn_star5.Get()};
  // The star number is captured by value, one per button: btn_star3 sits at index 2 and calls
  // SetStars(3).
  for (int i = 0; i < 5; ++i) bind(stars[i], [n = i + 1](RatePanel& p) { p.SetStars(n); });
  bind(btn_submit.Get(), [](RatePanel& p) { p.Submit(); });
  bind(btn_close.Get(), [](RatePanel& p) { p.Hide(); });
  bind(btn_mask.Get(), [](RatePanel& p) { p.Hide(); });
  // Paints the pictures from the starting value, so they match star_num before the first click.
  SetStars(star_num);
}

void RatePanel::SetStars(int stars) {
  // Clamping keeps star_num within 0 to 5 whatever the caller passes. A value of 3 lights pictures
  // 0, 1 and 2 and greys the rest.
  star_num = std::clamp(stars, 0, 5);
  for (std::size_t i = 0; i < img_stars.size(); ++i) {
    engine::ui::Image* img = img_stars[i].Get();
    if (!img) continue;
    img->sprite = nullptr;
    img->spriteRef = static_cast<int>(i) < star_num ? shinny_star : grey_star;
  }
}

void RatePanel::Submit() {
  // Once the panel is closing, another click on submit must not open a second message.
  if (hiding_) return;
  engine::Scene* scene = GetScene();
  if (!scene) return;
  // Any other count, including 0 when no star was chosen, gets the plain thanks.
  if (star_num == 5) {
    game::GameContext* game = game::ContextOf(services());
    engine::Device* device = services().device;
    // The callback captures the device and not the panel, because Hide below starts the panel's
    // destruction and the answer may come later.
    TipsPanel::Show(*scene, localization::Text(game, "致谢"), [device] {
      if (device) device->OpenUrl(StorePage());
    });
  } else {
    TipsPanel::Show(*scene, std::string("Thanks!"));
  }
  Hide();
}

void RatePanel::Hide() {
  if (hiding_) return;
  // Set before the animation starts, so later calls to Hide or Submit return early.
  hiding_ = true;
  CloseAndDestroy(gameObject(), mask.Get(), canvasGroup.Get());
}

}  // namespace menu
