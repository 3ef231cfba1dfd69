/*
 * Opens, fills and closes the privacy page. Show makes the copy under the canvas, Start wires both
 * closing buttons and plays the opening animation, and OnEnable aligns the text for the current
 * language. Either button leads to Close, which animates the panel out and destroys it.
 */
#include "menu/privacy_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/ani_handle.h"
#include "menu/canvas_panel.h"
#include "menu/fields.h"

namespace menu {

PrivacyPanel* PrivacyPanel::Show(engine::Scene& scene) { return ShowUnderCanvas<PrivacyPanel>(scene, kPath); }

void PrivacyPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "ShowRect", ctx, ShowRect);
  LinkField(f, "btn_close", ctx, btn_close);
  LinkField(f, "btn_mask", ctx, btn_mask);
  LinkField(f, "mask", ctx, mask);
  LinkField(f, "canvasGroup", ctx, canvasGroup);
}

void PrivacyPanel::Start() {
  engine::Ref<PrivacyPanel> self(this);
  for (engine::ui::Button* b : {btn_close.Get(), btn_mask.Get()})
    if (b)
      b->onClick.AddListener([self] {
        if (self) self->Close();
      });
  AniHandle::PlayOpen(mask.Get(), canvasGroup.Get());
}

void PrivacyPanel::OnEnable() {
  if (!ShowRect) return;
  // The paragraphs are translated labels; a right-to-left language reads them from the right.
  const game::GameContext* game = game::ContextOf(services());
  // Without a game context or localization the text is aligned to the left. The language is read
  // at each activation, so a change made while the page was inactive is picked up.
  const bool rtl =
      game && game->localization && game->localization->CurrentLanguage() == localization::LanguageEnum::Arabic;
  for (engine::ui::Text* t : ShowRect->gameObject().GetComponentsInChildren<engine::ui::Text>())
    t->alignment = rtl ? engine::ui::TextAnchor::UpperRight : engine::ui::TextAnchor::UpperLeft;
  ShowRect->SetNormalizedPosition({0, 1});  // a page shown again starts at its top
}

void PrivacyPanel::Close() {
  // Either button can be clicked again during the closing animation; the flag lets the first click
  // alone start it. It is not reset, as the object is about to be destroyed.
  if (closing_) return;
  closing_ = true;
  CloseAndDestroy(gameObject(), mask.Get(), canvasGroup.Get());
}

}  // namespace menu
