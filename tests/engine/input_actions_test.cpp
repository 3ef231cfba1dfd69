/*
 * Checks the way from raw input to game actions. SDL events and injected keys go into Input, which
 * combines the key bindings with the state of each pad and answers Held and Pressed for an Action.
 * Held lasts as long as the key or button is down, while Pressed belongs to one frame and is
 * cleared by EndFrame, so the tests call EndFrame wherever a new frame should begin. The binding
 * tests cover conflicts and the stored JSON; the pad tests use made-up events first and a virtual
 * SDL device last.
 */
#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <SDL.h>

#include <string>

#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"

namespace engine {
namespace {

// Input tells pads apart by the instance id in which. The state field stays zero even for a press,
// so the event type alone says whether the button went down or up.
SDL_Event PadButtonEvent(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// SDL triggers run from 0 to 32767; sticks use the negative half as well.
SDL_Event PadAxisEvent(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

TEST(KeyBindings, RebindAndResetWithKeysBoundTwiceRefused) {
  KeyBindings b;
  // An empty text means success. The new key replaces the one in that slot, so Right, a default
  // key of gas, no longer drives it.
  EXPECT_EQ(b.Bind(Action::Gas, 0, SDL_SCANCODE_UP), "");
  EXPECT_TRUE(b.IsBound(Action::Gas, SDL_SCANCODE_UP));
  EXPECT_FALSE(b.IsBound(Action::Gas, SDL_SCANCODE_RIGHT));

  // Each message names the cause, including the action that already holds the key. B is free, so
  // the last row fails only because the slots are 0 and 1.
  struct Refusal {
    Action action;
    int slot;
    SDL_Scancode key;
    const char* message;
  } refusals[] = {
      {Action::Brake, 0, SDL_SCANCODE_UP, "Up is already bound to gas"},     // another driving action
      {Action::Gas, 1, SDL_SCANCODE_UP, "Up is already bound to gas"},       // the same action's other slot
      {Action::Boost, 0, SDL_SCANCODE_F11, "F11 is kept for fullscreen"},    // the game's own key
      {Action::Boost, 0, SDL_SCANCODE_UNKNOWN, "that key cannot be bound"},  // nothing
      {Action::Boost, 2, SDL_SCANCODE_B, "no such key slot"},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(b.Bind(r.action, r.slot, r.key), r.message);
  }
  EXPECT_EQ(b.KeysOf(Action::Brake), KeyBindings::DefaultKeys(Action::Brake)) << "a refused key changes nothing";
  // Menus are another group: the arrows steer the focus there and the car on the road.
  EXPECT_EQ(b.Bind(Action::Up, 0, SDL_SCANCODE_UP), "");

  b.Reset(Action::Gas);
  EXPECT_EQ(b.KeysOf(Action::Gas), KeyBindings::DefaultKeys(Action::Gas));
}

TEST(KeyBindings, SurviveARestartThroughThePreferences) {
  test_support::ScratchDir dir("bindings");
  {
    // This scope is the first launch. Its objects are destroyed before the same folder is opened
    // again, so the second Input can learn the keys only from what was stored.
    WritableFolder folder(dir.path());
    Preferences prefs(folder);
    Input input;
    ASSERT_EQ(input.Bindings().Bind(Action::Boost, 0, SDL_SCANCODE_B), "");
    // The emptied slot must survive as well: D, the default there, may not come back on loading.
    input.Bindings().Clear(Action::Gas, 1);
    prefs.SetString(KeyBindings::kPreferenceKey, input.Bindings().ToJson());
  }
  WritableFolder folder(dir.path());
  Preferences prefs(folder);
  Input input;
  input.Bindings().FromJson(prefs.GetString(KeyBindings::kPreferenceKey));
  EXPECT_TRUE(input.Bindings().IsBound(Action::Boost, SDL_SCANCODE_B));
  EXPECT_FALSE(input.Bindings().IsBound(Action::Boost, SDL_SCANCODE_SPACE));
  EXPECT_FALSE(input.Bindings().IsBound(Action::Gas, SDL_SCANCODE_D));

  // The rebound key drives the action; the old one no longer does.
  input.InjectKey(SDL_SCANCODE_B, true);
  EXPECT_TRUE(input.Held(Action::Boost));
  EXPECT_TRUE(input.Pressed(Action::Boost));
  input.EndFrame();
  EXPECT_FALSE(input.Pressed(Action::Boost));
  // B is let go first, so Space is the only key down when Boost is asked for.
  input.InjectKey(SDL_SCANCODE_B, false);
  input.InjectKey(SDL_SCANCODE_SPACE, true);
  EXPECT_FALSE(input.Held(Action::Boost));
}

TEST(KeyBindings, StoredSetsFromOtherVersionsKeepWhatTheyCan) {
  // Each row is loaded into fresh bindings and names one key that must be bound afterwards. In the
  // first, brake takes Right, a default key of gas, which works because the same set moves gas to
  // Up. In the rows with "boost": 5 the value is not a list, so Boost keeps Space.
  struct Case {
    const char* stored;
    Action action;
    SDL_Scancode expect_bound;
  } cases[] = {
      // A later version with an action this one does not know, and a key moved between actions.
      {R"({"version": 7, "keys": {"jump": ["J"], "gas": ["Up"], "brake": ["Right", ""]}})", Action::Brake,
       SDL_SCANCODE_RIGHT},
      {R"({"version": 7, "keys": {"jump": ["J"], "gas": ["Up"]}})", Action::Gas, SDL_SCANCODE_UP},
      // Actions the stored set lacks keep their defaults.
      {R"({"version": 1, "keys": {"gas": ["Up"]}})", Action::Boost, SDL_SCANCODE_SPACE},
      // Unknown key names and wrong shapes are skipped, never fatal.
      {R"({"version": 1, "keys": {"gas": ["NoSuchKey", "W"], "boost": 5}})", Action::Gas, SDL_SCANCODE_W},
      {R"({"version": 1, "keys": {"gas": ["NoSuchKey", "W"], "boost": 5}})", Action::Boost, SDL_SCANCODE_SPACE},
      // A key stored twice in one group goes to the first action (in the actions' order) only.
      {R"({"keys": {"gas": ["Up"], "brake": ["Up", "S"]}})", Action::Brake, SDL_SCANCODE_S},
      // Not JSON at all: every default.
      {"{{ not json", Action::Gas, SDL_SCANCODE_RIGHT},
  };
  for (const Case& c : cases) {
    KeyBindings b;
    b.FromJson(c.stored);
    EXPECT_TRUE(b.IsBound(c.action, c.expect_bound)) << c.stored;
  }
  KeyBindings b;
  b.FromJson(R"({"keys": {"gas": ["Up"], "brake": ["Up", "S"]}})");
  // The table shows that brake keeps S; this shows that it lost Up, which gas had already taken.
  EXPECT_FALSE(b.IsBound(Action::Brake, SDL_SCANCODE_UP));
}

TEST(Gamepads, ButtonsTriggersAndStickDriveTheActions) {
  Input input;
  constexpr SDL_JoystickID pad = 3;
  // 30000 counts as pressed and 5000 as released, so a trigger need not return to 0 to let go.
  input.HandleEvent(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  EXPECT_TRUE(input.Held(Action::Gas));
  EXPECT_TRUE(input.Pressed(Action::Gas));
  input.EndFrame();
  input.HandleEvent(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000));  // let off past the threshold
  EXPECT_FALSE(input.Held(Action::Gas));

  // Three buttons go down within one frame, and each press must be seen without an EndFrame
  // between them.
  input.HandleEvent(PadButtonEvent(pad, SDL_CONTROLLER_BUTTON_X, true));
  EXPECT_TRUE(input.Pressed(Action::Boost));
  input.HandleEvent(PadButtonEvent(pad, SDL_CONTROLLER_BUTTON_START, true));
  EXPECT_TRUE(input.Pressed(Action::Pause));
  input.HandleEvent(PadButtonEvent(pad, SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(input.Held(Action::Gas) && input.Held(Action::Confirm)) << "A is gas on the road and confirm in menus";
  input.EndFrame();

  // SDL's vertical axis is negative upward, so -32000 is a stick pushed up.
  input.HandleEvent(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_LEFTY, -32000));
  EXPECT_TRUE(input.Pressed(Action::Up));
  input.EndFrame();
  // A held stick keeps sending slightly different values. Only crossing the threshold is a press,
  // or the menu focus would run on with every event.
  input.HandleEvent(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_LEFTY, -31000));
  EXPECT_FALSE(input.Pressed(Action::Up)) << "a stick held over stays one press";
  // The stick is still up here; the horizontal axis is followed on its own and gives its own
  // press.
  input.HandleEvent(PadAxisEvent(pad, SDL_CONTROLLER_AXIS_LEFTX, 32000));
  EXPECT_TRUE(input.Pressed(Action::Right));
}

TEST(Gamepads, TwoPadsMergeAndAnUnpluggedPadLetsGo) {
  Input input;
  input.HandleEvent(PadButtonEvent(1, SDL_CONTROLLER_BUTTON_B, true));
  input.HandleEvent(PadButtonEvent(2, SDL_CONTROLLER_BUTTON_B, true));
  // The state is kept for each pad, so a release on pad 1 does not undo the button held on pad 2.
  input.HandleEvent(PadButtonEvent(1, SDL_CONTROLLER_BUTTON_B, false));
  EXPECT_TRUE(input.Held(Action::Brake)) << "the other pad still holds it";
  // No button-up event comes for an unplugged pad, so the removal itself must release what it
  // held. For this event SDL puts the instance id in which.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 2;
  input.HandleEvent(removed);
  EXPECT_FALSE(input.Held(Action::Brake));
}

// A real device through SDL's game-controller layer: a virtual pad plugged in, pressed, rumbled
// and pulled out again.
int rumble_calls = 0;

TEST(Gamepads, VirtualPadIsHotPluggedReadAndRumbled) {
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  Input input;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // With this type and the full counts of axes and buttons, SDL treats the device as a game
  // controller whose button numbers match the SDL_CONTROLLER_BUTTON values used below.
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  // SDL takes a plain function pointer, so the lambda cannot capture and the counter lives outside
  // the test.
  desc.Rumble = [](void*, Uint16, Uint16) {
    ++rumble_calls;
    return 0;
  };
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  // Plugging, pressing and unplugging reach Input only through this step: the update queues SDL's
  // events and the loop hands them over.
  const auto pump = [&] {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.HandleEvent(e);
  };
  pump();
  ASSERT_EQ(input.Pads().Count(), 1);

  // SDL finds a joystick by instance id only once it is open, so a result here also shows that
  // Input opened the pad when it appeared.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
  pump();
  EXPECT_TRUE(input.Pressed(Action::Pause));

  EXPECT_TRUE(input.Pads().Rumble(100));
  EXPECT_EQ(rumble_calls, 1);

  // Start is still down when the pad is pulled out, so Pause has to be released along with it.
  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_EQ(input.Pads().Count(), 0);
  EXPECT_FALSE(input.Held(Action::Pause));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace engine
