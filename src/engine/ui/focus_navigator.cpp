#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

bool Centre(const Selectable& s, Vec2& out) { return UiSystem::ScreenCenterOf(s.gameObject(), out); }

// The object a tap at the control's centre would click: the first click handler from the hit up.
const GameObject* ClickTargetAt(const UiSystem& ui, Vec2 p) {
  for (const GameObject* o = ui.Raycast(p); o; o = o->Parent())
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      const Component* c = o->ComponentAt(i);
      if (c && c->IsActiveAndEnabled() && dynamic_cast<const PointerClickHandler*>(c)) return o;
    }
  return nullptr;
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
  std::vector<Selectable*> out;
  for (const Scene* scene : scenes) {
    if (!scene) continue;
    for (Selectable* s : scene->ComponentsOfType<Selectable>()) {
      if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
      if (!dynamic_cast<Button*>(s) && !dynamic_cast<Toggle*>(s)) continue;  // sliders are dragged
      Vec2 c;
      if (!Centre(*s, c) || ClickTargetAt(ui_, c) != &s->gameObject()) continue;
      out.push_back(s);
    }
  }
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
    Settle(candidates);
  }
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
