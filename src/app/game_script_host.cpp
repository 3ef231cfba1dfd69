/*
 * Runs script steps that name panels, fields and scenes instead of screen positions. RunExtra
 * matches the command, looks its target up afresh in the loaded scenes, and then checks it,
 * touches it or runs frames until a condition holds. The wait steps share WaitUntil, which
 * advances the game itself, so objects can come and go during a wait. Each step reports success as
 * an empty string and failure as a message; commands not handled here go on to the engine's host.
 */
#include "app/game_script_host.h"

#include "engine/platform/clipboard.h"

#include <charconv>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clipboard.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tween.h"

namespace app {
namespace {

using engine::GameObject;

// Searches depth first: an object's own components come before its children, and one child's whole
// subtree before the next child. An inactive or dying object hides everything below it. The type
// is compared by its registered name.
engine::Component* FindInTree(const GameObject& o, std::string_view type, const engine::ComponentRegistry& reg) {
  if (!o.ActiveInHierarchy() || o.IsDestroyPending()) return nullptr;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    engine::Component* c = o.ComponentAt(i);
    if (c && c->Enabled() && !c->IsDestroyPending() && reg.NameOf(*c) == type) return c;
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (engine::Component* c = FindInTree(*o.Child(i), type, reg)) return c;
  return nullptr;
}

// A UI animation still runs on the object or below it.
bool Animating(const GameObject& o) {
  if (auto* tw = o.GetComponent<engine::ui::UiTweener>(); tw && tw->Running()) return true;
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (Animating(*o.Child(i))) return true;
  return false;
}

// Looks below `o` only, never at `o` itself, and also finds inactive objects. The whole subtree of
// one child is searched before its next sibling.
GameObject* FindNamed(const GameObject& o, std::string_view name) {
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    GameObject* ch = o.Child(i);
    if (ch->Name() == name) return ch;
    if (GameObject* found = FindNamed(*ch, name)) return found;
  }
  return nullptr;
}

// The whole text must be a number that is not negative: "1.5" passes, while "2s" stops before the
// end and "-1" fails the range test.
bool ParseNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out >= 0;
}

// Whole numbers only: "3" passes, but "3.0" is refused because parsing stops at the point.
bool ParseIndex(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

// Each number is the argument count of the command. RunExtra indexes the arguments without
// checking their size, so a count must cover the highest index its branch reads.
std::vector<engine::ui::ScriptCommand> GameScriptHost::ExtraCommands() const {
  return {{"wait-form", 2},  {"expect-form", 1},  {"expect-no-form", 1}, {"click-field", 2}, {"expect-field-text", 3},
          {"wait-scene", 2}, {"expect-scene", 1}, {"close-ad", 1},       {"skip-ad", 1},     {"clipboard", 1}};
}

engine::Component* GameScriptHost::FindActive(std::string_view type) const {
  for (engine::Scene* scene : scenes_.Scenes())
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
      if (engine::Component* c = FindInTree(*scene->Root(i), type, components_)) return c;
  return nullptr;
}

bool GameScriptHost::FormReady(std::string_view name) const {
  engine::Component* c = FindActive(name);
  if (!c) return false;
  // A ScriptPanel reports the end of its opening itself; any other component counts as ready once
  // no UiTweener on its object or below it is running.
  if (auto* panel = dynamic_cast<engine::ui::ScriptPanel*>(c)) return panel->OpenDone();
  return !Animating(c->gameObject());
}

std::string GameScriptHost::FieldObject(const std::string& type, const std::string& field, GameObject*& out) const {
  engine::Component* c = FindActive(type);
  if (!c) return "no active " + type;
  out = nullptr;
  if (auto* panel = dynamic_cast<engine::ui::ScriptPanel*>(c)) out = panel->FieldObject(field);
  // Forms that do not list their fields: the object named like the field below the form.
  if (!out) out = FindNamed(c->gameObject(), field);
  // Reached when neither the panel's own lookup nor the search by name gave an object, so success
  // always leaves `out` set.
  if (!out) return type + " has no field " + field;
  return {};
}

GameObject* GameScriptHost::ShownAdView() const {
  for (engine::Scene* scene : scenes_.Scenes())
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      GameObject* root = scene->Root(i);
      // The root is tested by itself because FindNamed starts at the children.
      GameObject* view = root->Name() == kAdViewName ? root : FindNamed(*root, kAdViewName);
      if (view && view->ActiveInHierarchy() && !view->IsDestroyPending()) return view;
    }
  return nullptr;
}

// The condition is tested before the clock, so zero seconds still gives it one chance without
// running a frame. A quit request ends the wait as false too.
bool GameScriptHost::WaitUntil(double seconds, const std::function<bool()>& done) {
  const double until = RealTime() + seconds;
  while (!done()) {
    // The small margin absorbs rounding in the clock: with `until` at 2.5, a time of 2.4999999999
    // already counts as reached instead of costing one more frame.
    if (RealTime() + 1e-9 >= until || QuitRequested()) return false;
    RunFrames(1);
  }
  return true;
}

std::string GameScriptHost::RunExtra(const engine::ui::ScriptStep& s) {
  const std::vector<std::string>& a = s.args;
  if (s.command == "wait-form") {
    double seconds = 0;
    if (!ParseNumber(a[1], seconds)) return "wait-form needs a number of seconds, not " + a[1];
    if (!WaitUntil(seconds, [&] { return FormReady(a[0]); })) return a[0] + " was not shown within " + a[1] + " s";
    return {};
  }
  // The simulated platform's video view: wait for it, then press its close (watched) or skip button.
  if (s.command == "close-ad" || s.command == "skip-ad") {
    double seconds = 0;
    if (!ParseNumber(a[0], seconds)) return s.command + " needs a number of seconds, not " + a[0];
    if (!WaitUntil(seconds, [&] { return ShownAdView() != nullptr; })) return "no ad was shown within " + a[0] + " s";
    const std::string path = s.command == "close-ad" ? "Node/CloseButton" : "Node/SkipButton";
    // Looking the view up again cannot give null here: the wait has just seen it, and no frame has
    // run since.
    GameObject* button = ShownAdView()->FindChild(path);
    if (!button) return "the ad view has no " + path;
    return engine::ui::TouchAt(*this, *button, std::string(kAdViewName) + "/" + path, engine::ui::TouchSteps::Click);
  }
  if (s.command == "expect-form") return FormReady(a[0]) ? std::string() : a[0] + " is not shown";
  // Stricter than the opposite of expect-form: a panel still playing its opening animation is
  // already found here, so during that time both checks fail.
  if (s.command == "expect-no-form") return FindActive(a[0]) ? a[0] + " is shown" : std::string();
  if (s.command == "click-field") {
    GameObject* o = nullptr;
    if (auto err = FieldObject(a[0], a[1], o); !err.empty()) return err;
    return engine::ui::TouchAt(*this, *o, a[0] + "." + a[1], engine::ui::TouchSteps::Click);
  }
  if (s.command == "expect-field-text") {
    GameObject* o = nullptr;
    if (auto err = FieldObject(a[0], a[1], o); !err.empty()) return err;
    auto* t = o->GetComponent<engine::ui::Text>();
    // The field may hold a button whose label sits on a child, so the text is searched below the
    // object when it has none itself.
    if (!t) t = o->GetComponentInChildren<engine::ui::Text>(true);
    if (!t) return a[0] + "." + a[1] + " has no text";
    if (t->text != a[2]) return a[0] + "." + a[1] + " shows \"" + t->text + "\", expected \"" + a[2] + "\"";
    return {};
  }
  if (s.command == "wait-scene" || s.command == "expect-scene") {
    int index = 0;
    if (!ParseIndex(a[0], index)) return s.command + " needs a scene index, not " + a[0];
    // Must return before the seconds are read, since expect-scene has only one argument.
    if (s.command == "expect-scene")
      return scenes_.ActiveIndex() == index ? std::string()
                                            : "the active scene is " + std::to_string(scenes_.ActiveIndex());
    // Waiting for a scene means waiting until its first frame has been drawn: a step after it
    // meets the scene as the player first sees it, not half woken.
    auto there = [&] { return scenes_.ActiveIndex() == index && scenes_.ActiveFrames() > 0; };
    double seconds = 0;
    if (!ParseNumber(a[1], seconds)) return "wait-scene needs a number of seconds, not " + a[1];
    if (!WaitUntil(seconds, there))
      return "scene " + a[0] + " was not active within " + a[1] + " s (it is " + std::to_string(scenes_.ActiveIndex()) +
             ")";
    return {};
  }
  // What the player copied elsewhere, for a paste in the game.
  if (s.command == "clipboard") {
    engine::Scene* scene = scenes_.ActiveScene();
    // Without an active scene there are no services to ask, which is reported like a missing
    // clipboard.
    engine::Clipboard* clipboard = scene ? scene->services().clipboard : nullptr;
    if (!clipboard) return "the game has no clipboard";
    return clipboard->SetText(a[0]) ? std::string() : "the clipboard did not take the text";
  }
  return EngineScriptHost::RunExtra(s);
}

}  // namespace app
