#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

bool Centre(const Selectable& s, Vec2& out) { return UiSystem::ScreenCenterOf(s.gameObject(), out); }

// The object a touch at a point would reach: the first handler of that kind from the hit up
// (a click for buttons and toggles, a drag for sliders).
template <class Handler>
const GameObject* TargetAt(const UiSystem& ui, Vec2 p) {
  for (const GameObject* o = ui.Raycast(p); o; o = o->Parent())
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      const Component* c = o->ComponentAt(i);
      if (c && c->IsActiveAndEnabled() && dynamic_cast<const Handler*>(c)) return o;
    }
  return nullptr;
}

bool Tappable(const UiSystem& ui, const Selectable& s, Vec2 centre) {
  if (dynamic_cast<const Slider*>(&s)) return TargetAt<DragHandler>(ui, centre) == &s.gameObject();
  if (dynamic_cast<const Button*>(&s) || dynamic_cast<const Toggle*>(&s))
    return TargetAt<PointerClickHandler>(ui, centre) == &s.gameObject();
  return false;
}

// The nearest scrolling list a control lies in (a scroll view or a page list), if any.
struct List {
  ScrollRect* scroll = nullptr;
  PageList* pages = nullptr;
  const Component* Which() const { return scroll ? static_cast<const Component*>(scroll) : pages; }
  SDL_Rect View() const {
    if (scroll) return scroll->ViewBounds();
    return pages ? pages->ViewBounds() : SDL_Rect{0, 0, 0, 0};
  }
};
List ListOf(const Selectable& s) {
  for (GameObject* o = s.gameObject().Parent(); o; o = o->Parent()) {
    if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled()) return {scroll, nullptr};
    if (auto* pages = o->GetComponent<PageList>(); pages && pages->IsActiveAndEnabled()) return {nullptr, pages};
  }
  return {};
}

// The step of a slider moved by the pad or the keys: a tenth of its range, whole numbers at least one.
float SliderStep(const Slider& s) {
  const float step = (s.maxValue - s.minValue) / 10;
  return s.wholeNumbers ? std::max(1.0f, std::round(step)) : step;
}

Vec2 Unit(FocusNavigator::Direction d) {
  switch (d) {
    case FocusNavigator::Direction::Up:
      return {0, -1};
    case FocusNavigator::Direction::Down:
      return {0, 1};
    case FocusNavigator::Direction::Left:
      return {-1, 0};
    case FocusNavigator::Direction::Right:
      break;
  }
  return {1, 0};
}

bool LooksLikeBack(const std::string& name) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"close", "back", "return", "exit", "cancel", "resume"})
    if (n.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

std::vector<Selectable*> FocusNavigator::Candidates(const std::vector<Scene*>& scenes) const {
  // A control scrolled out of its list's view counts too, while the list itself is in reach
  // (some control of it could be tapped): moving the focus there scrolls it into view.
  struct Seen {
    Selectable* control;
    const Component* hidden_in;  // the list, when only its scrolling hides the control
  };
  std::vector<Seen> seen;
  std::set<const Component*> lists_in_reach;
  for (const Scene* scene : scenes) {
    if (!scene) continue;
    for (Selectable* s : scene->ComponentsOfType<Selectable>()) {
      if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
      Vec2 c;
      if (!Centre(*s, c)) continue;
      const List list = ListOf(*s);
      if (Tappable(ui_, *s, c)) {
        seen.push_back({s, nullptr});
        if (list.Which()) lists_in_reach.insert(list.Which());
        continue;
      }
      const SDL_Rect view = list.View();
      const SDL_Point p{static_cast<int>(c.x), static_cast<int>(c.y)};
      if (list.Which() && !SDL_PointInRect(&p, &view)) seen.push_back({s, list.Which()});
    }
  }
  std::vector<Selectable*> out;
  for (const Seen& s : seen)
    if (!s.hidden_in || lists_in_reach.count(s.hidden_in)) out.push_back(s.control);
  return out;
}

Selectable* FocusNavigator::Settle(const std::vector<Selectable*>& candidates) {
  if (candidates.empty()) {
    focused_ = nullptr;
    return nullptr;
  }
  Selectable* now = focused_.Get();
  if (!now || std::find(candidates.begin(), candidates.end(), now) == candidates.end()) {
    // Where the focus was (a panel closed over it, or it went away), else reading order.
    now = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
      Vec2 c;
      Centre(*s, c);
      const float score = has_last_ ? (c - last_center_).Length() : c.y * 4 + c.x;
      if (score < best) {
        best = score;
        now = s;
      }
    }
    focused_ = now;
    BringIntoView(*now);
  }
  if (Vec2 c; Centre(*now, c)) {
    last_center_ = c;
    has_last_ = true;
  }
  return now;
}

void FocusNavigator::Move(const std::vector<Scene*>& scenes, Direction d) {
  const std::vector<Selectable*> candidates = Candidates(scenes);
  Selectable* from = Settle(candidates);
  visible_ = true;
  if (!from) return;
  if (auto* slider = dynamic_cast<Slider*>(from); slider && (d == Direction::Left || d == Direction::Right)) {
    const float step = SliderStep(*slider) * (d == Direction::Left ? -1.0f : 1.0f);
    slider->SetValue(slider->Value() + step);
    return;
  }
  Vec2 origin;
  Centre(*from, origin);
  const Vec2 dir = Unit(d);
  // Ahead: the nearest along the direction, sideways distance counting double. None ahead: wrap
  // round to the far side, nearest the same line.
  Selectable* ahead = nullptr;
  Selectable* wrap = nullptr;
  float best_ahead = std::numeric_limits<float>::max(), best_wrap = std::numeric_limits<float>::max();
  for (Selectable* s : candidates) {
    if (s == from) continue;
    Vec2 c;
    Centre(*s, c);
    const Vec2 delta = c - origin;
    const float along = delta.x * dir.x + delta.y * dir.y;
    const float side = std::fabs(delta.x * dir.y - delta.y * dir.x);
    if (along > 1) {
      if (const float score = along + 2 * side; score < best_ahead) {
        best_ahead = score;
        ahead = s;
      }
    } else if (along < -1) {
      if (const float score = along + 2 * side; score < best_wrap) {
        best_wrap = score;
        wrap = s;
      }
    }
  }
  if (Selectable* next = ahead ? ahead : wrap) {
    focused_ = next;
    BringIntoView(*next);
    Settle(candidates);
  }
}

void FocusNavigator::BringIntoView(Selectable& s) {
  // The nearest list around it moves; a page list goes to the page that holds it.
  const List list = ListOf(s);
  if (list.pages) list.pages->ShowPageOf(s.gameObject());
  if (const auto* rt = s.gameObject().GetComponent<RectTransform>(); rt && list.scroll)
    list.scroll->ScrollIntoView(*rt);
}

bool FocusNavigator::Confirm(const std::vector<Scene*>& scenes) {
  Selectable* s = Settle(Candidates(scenes));
  visible_ = true;
  if (!s) return false;
  if (auto* b = dynamic_cast<Button*>(s)) {
    b->Press();
  } else if (auto* t = dynamic_cast<Toggle*>(s)) {
    t->SetIsOn(!t->IsOn());
  }
  return true;
}

bool FocusNavigator::Back(const std::vector<Scene*>& scenes) {
  const std::vector<Selectable*> candidates = Candidates(scenes);
  // The last in tree order is the one drawn in front.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    if (auto* b = dynamic_cast<Button*>(*it); b && LooksLikeBack(b->gameObject().Name())) {
      b->Press();
      return true;
    }
  return false;
}

void FocusNavigator::Update(const std::vector<Scene*>& scenes, const Input& input) {
  const bool enabled = !enabled_ || enabled_();
  // The frame the game hands the actions back (a run paused by Esc or Start) still holds the
  // press that did it: it must not also press a button of the panel just shown.
  const bool just_enabled = enabled && !was_enabled_;
  was_enabled_ = enabled;
  if (!enabled || just_enabled) return;
  if (input.Pressed(Action::Up)) Move(scenes, Direction::Up);
  if (input.Pressed(Action::Down)) Move(scenes, Direction::Down);
  if (input.Pressed(Action::Left)) Move(scenes, Direction::Left);
  if (input.Pressed(Action::Right)) Move(scenes, Direction::Right);
  if (input.Pressed(Action::Confirm)) Confirm(scenes);
  if (input.Pressed(Action::Back)) Back(scenes);
}

void FocusNavigator::Draw(SDL_Renderer* renderer) const {
  if (!renderer || !Visible()) return;
  const Selectable* s = focused_.Get();
  const auto* rt = s->gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const SDL_Rect box = ScreenBounds(rt->ToScreen(), rt->LocalRect());
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // A dark edge under a bright ring reads on light and dark art alike.
  for (int i = 0; i < 6; ++i) {
    const int grow = 2 + i;
    if (i < 2)
      SDL_SetRenderDrawColor(renderer, 30, 24, 48, 200);
    else
      SDL_SetRenderDrawColor(renderer, 255, 214, 40, 255);
    const SDL_Rect ring{box.x - grow, box.y - grow, box.w + 2 * grow, box.h + 2 * grow};
    SDL_RenderDrawRect(renderer, &ring);
  }
}

}  // namespace engine::ui
