/*
 * Prepares a UI form, follows its opening and closing, and connects callbacks to controls found by
 * path. InitForm makes sure the form has its canvas, group and rectangle and adjusts for the
 * screen cutout when asked. OnOpen subscribes to framework notifications and refreshes the texts,
 * and OnClose ends the subscription. While the form is open, a language notification refreshes the
 * texts again and an orientation notification goes to OnOrientationChanged. The registry and its
 * slots may be empty, and the steps that need them are then skipped.
 */
#include "framework/ugui_form_base.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/event_pool.h"
#include "framework/game_entry_base.h"
#include "framework/localizable_text.h"
#include "framework/platform_component_base.h"
#include "framework/qb_constant.h"
#include "framework/qb_localization.h"

namespace QB {

namespace {

// Moves the top edge of a rectangle by `dy` canvas units (up for positive), the bottom staying.
void MoveTopEdge(engine::ui::RectTransform& rect, float dy) {
  rect.sizeDelta.y += dy;
  rect.anchoredPosition.y += dy * (1 - rect.pivot.y);
}

// Returns the control at the path, or null. With `add`, a missing object or a missing control is
// created on the way.
template <class Control>
Control* FindOrAddControl(engine::GameObject& form, std::string_view path, bool add) {
  engine::GameObject* target = form.FindChild(path);
  if (!target && add) {
    const auto slash = path.rfind('/');
    // Only the last step of the path can be created: for "Panel/Buttons/Ok", "Panel/Buttons" must
    // already exist or the result is null.
    engine::GameObject* parent = slash == std::string_view::npos ? &form : form.FindChild(path.substr(0, slash));
    if (!parent) return nullptr;
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    target = &parent->AddChild(engine::GameObject::Create(name));
    target->AddComponent<engine::ui::RectTransform>();
  }
  if (!target) return nullptr;
  if (auto* control = target->GetComponent<Control>()) return control;
  if (!add) return nullptr;
  auto& control = target->AddComponent<Control>();
  control.transition = engine::ui::Transition::None;
  return &control;
}

}  // namespace

// The collected texts and the last language are not taken over, because those pointers lead to the
// source form's children. The copy gathers its own on its first Localization.
UGuiFormBase::UGuiFormBase(const UGuiFormBase& o)
    : ComponentT<UGuiFormBase>(o),
      IsBangsHeight(o.IsBangsHeight),
      mBangsHeight(o.mBangsHeight),
      IsLeave(o.IsLeave),
      IsIphoneXDevice(o.IsIphoneXDevice),
      OriginalDepth(o.OriginalDepth),
      registry_(o.registry_) {}

// A field that is missing or of the wrong type leaves the present value in place.
void UGuiFormBase::Read(const nlohmann::json& fields, engine::LoadContext& ctx) {
  engine::Component::Read(fields, ctx);
  if (auto it = fields.find("IsBangsHeight"); it != fields.end() && it->is_boolean()) IsBangsHeight = it->get<bool>();
  if (auto it = fields.find("mBangsHeight"); it != fields.end() && it->is_number()) mBangsHeight = it->get<float>();
}

// Without a renderer, or with a square screen, the answer is false.
bool UGuiFormBase::IsPortrait() const {
  const engine::Renderer* r = services().renderer;
  return r && r->Height() > r->Width();
}

void UGuiFormBase::InitForm() {
  engine::GameObject& form = gameObject();
  auto* canvas = form.GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = &form.AddComponent<engine::ui::Canvas>();
  // The sort order is noted here as the canvas holds it when the form is prepared.
  OriginalDepth = canvas->sortOrder;
  if (!form.GetComponent<engine::ui::CanvasGroup>()) form.AddComponent<engine::ui::CanvasGroup>();
  auto* rect = form.GetComponent<engine::ui::RectTransform>();
  if (!rect) rect = &form.AddComponent<engine::ui::RectTransform>();
  rect->Stretch();
  if (!IsBangsHeight) return;
  // This must run before the background step below, which relies on the device flag set here.
  OpeniPhoneX(*rect);
  // Both spellings of the background's name are accepted, and a form without one is left as it is.
  engine::GameObject* bg = form.FindChild("bgImage");
  if (!bg) bg = form.FindChild("BgImage");
  if (bg)
    if (auto* bgRect = bg->GetComponent<engine::ui::RectTransform>()) SetiPhoneXBg(*bgRect);
}

void UGuiFormBase::OpeniPhoneX(engine::ui::RectTransform& rect) {
  // In landscape the method leaves before asking the bridge, so the device flag keeps its earlier
  // value.
  if (!IsPortrait()) return;
  IsIphoneXDevice = registry_ && registry_->Platform && registry_->Platform->IsIphoneX();
  if (IsIphoneXDevice) MoveTopEdge(rect, -mBangsHeight);
}

// Applies the cutout height with the opposite sign to the form's: a height of 80 gives -80 for the
// form and 80 for the background.
void UGuiFormBase::SetiPhoneXBg(engine::ui::RectTransform& rect) {
  if (IsIphoneXDevice) MoveTopEdge(rect, mBangsHeight);
}

void UGuiFormBase::OnOpen() {
  engine::Vec3 p = transform().LocalPosition();
  p.z = 0;
  transform().SetLocalPosition(p);
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->alpha = 1;
  IsLeave = false;
  // The handler captures this form, so OnClose has to run before the form is destroyed. The form's
  // address is also the key by which the subscription is removed.
  if (registry_ && registry_->Event)
    registry_->Event->Subscribe(QBConstant::Notification::EID_UI_BASE, this, [this](const void*, const QBEventArgs& e) {
      if (e.EventType == QBConstant::Notification::LANGUAGE) {
        Localization();
      } else if (e.EventType == QBConstant::Notification::ORIENTATION) {
        // The pointer form of any_cast gives null for user data of another type, so such an event
        // is ignored instead of throwing.
        if (const auto* o = std::any_cast<Orientation>(&e.UserData)) OnOrientationChanged(*o);
      }
    });
  // Catches up with a language change that happened while the form was closed and not subscribed.
  Localization();
}

void UGuiFormBase::OnClose() {
  if (registry_ && registry_->Event) registry_->Event->Unsubscribe(QBConstant::Notification::EID_UI_BASE, this);
}

void UGuiFormBase::Localization() {
  const std::string language = registry_ && registry_->Localization ? registry_->Localization->Language() : "";
  // The second condition lets the first call through even when the language is empty and so equals
  // the initial last language.
  if (language == last_language_ && texts_collected_) return;
  last_language_ = language;
  if (!texts_collected_) {
    // The texts are gathered once and kept as plain pointers. One added to the form later is not
    // in the list until ReLocalization is called for it, and a listed text must outlive its use
    // here.
    texts_ = gameObject().GetComponentsInChildren<LocalizableText>(true);
    texts_collected_ = true;
  }
  for (LocalizableText* text : texts_) text->RefreshText();
}

// Refreshes at once, whatever the language, and lists the text a single time, so later language
// changes reach it too.
void UGuiFormBase::ReLocalization(LocalizableText& text) {
  if (std::find(texts_.begin(), texts_.end(), &text) == texts_.end()) texts_.push_back(&text);
  text.RefreshText();
}

// Returns true only when the callback was attached. The control is looked up first, so with `add`
// it may be created even if the callback is empty and the answer is false.
bool UGuiFormBase::AddButtonListener(std::string_view path, std::function<void()> callback, bool add) {
  auto* button = FindOrAddControl<engine::ui::Button>(gameObject(), path, add);
  if (!button || !callback) return false;
  button->onClick.AddListener(std::move(callback));
  return true;
}

// Follows the same rules as AddButtonListener, with the slider's new value passed to the callback.
bool UGuiFormBase::AddSliderListener(std::string_view path, std::function<void(float)> callback, bool add) {
  auto* slider = FindOrAddControl<engine::ui::Slider>(gameObject(), path, add);
  if (!slider || !callback) return false;
  slider->onValueChanged.AddListener(std::move(callback));
  return true;
}

// Follows the same rules as AddButtonListener, with the toggle's new state passed to the callback.
bool UGuiFormBase::AddToggleListener(std::string_view path, std::function<void(bool)> callback, bool add) {
  auto* toggle = FindOrAddControl<engine::ui::Toggle>(gameObject(), path, add);
  if (!toggle || !callback) return false;
  toggle->onValueChanged.AddListener(std::move(callback));
  return true;
}

}  // namespace QB
