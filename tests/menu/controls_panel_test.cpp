// The controls page as a player uses it: opened from the settings with the pad, a key rebound
// by pressing its slot and then the new key, a key bound twice refused with a message, a reset,
// and the bindings still there at the next start.
#include <gtest/gtest.h>

#include "menu/lobby_host.h"

#include "app/ui_layer.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "localization/localized_manager.h"
#include "menu/controls_panel.h"
#include "menu/header.h"
#include "menu/setting_panel.h"

namespace {

using engine::Action;

class ControlsPage : public test_support::LobbyHost {
 protected:
  menu::ControlsPanel* OpenByPad() {
    menu::Header* header = Scene().FindObjectOfType<menu::Header>();
    EXPECT_NE(header, nullptr);
    if (!header || !header->btn_setting) return nullptr;
    host->ui()->Focus().Focus(header->btn_setting.Get());
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(40);
    auto* settings = dynamic_cast<menu::SettingPanel*>(Front());
    EXPECT_NE(settings, nullptr) << "the settings open from the header";
    if (!settings || !settings->btn_controls) return nullptr;
    host->ui()->Focus().Focus(settings->btn_controls.Get());
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(40);
    return dynamic_cast<menu::ControlsPanel*>(Front());
  }
  engine::ui::Button* KeySlot(menu::ControlsPanel& panel, Action a, int slot) {
    engine::GameObject* row = panel.gameObject().FindChild("Content/Rows/" + std::string(engine::ActionName(a)));
    engine::GameObject* b = row ? row->FindChild("btn_key" + std::to_string(slot)) : nullptr;
    return b ? b->GetComponent<engine::ui::Button>() : nullptr;
  }
  std::string Message(menu::ControlsPanel& panel) { return panel.txt_message ? panel.txt_message->text : "?"; }
};

TEST_F(ControlsPage, ARebindHoldsRefusesAKeyBoundTwiceAndSurvivesARestart) {
  menu::ControlsPanel* panel = OpenByPad();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->KeyText(Action::Gas, 0), "Right");

  ASSERT_NE(KeySlot(*panel, Action::Gas, 0), nullptr);
  KeySlot(*panel, Action::Gas, 0)->Press();
  EXPECT_TRUE(panel->Waiting());
  Key(SDL_SCANCODE_UP);
  EXPECT_FALSE(panel->Waiting());
  EXPECT_EQ(panel->KeyText(Action::Gas, 0), "Up");
  EXPECT_EQ(Message(*panel), "");

  // Up now drives: the brake may not have it too, and the refusal says who has it.
  KeySlot(*panel, Action::Brake, 1)->Press();
  Key(SDL_SCANCODE_UP);
  EXPECT_EQ(Message(*panel), "Up is already bound to Gas");
  EXPECT_EQ(panel->KeyText(Action::Brake, 1), "A");
  KeySlot(*panel, Action::Boost, 0)->Press();
  Key(SDL_SCANCODE_F11);
  EXPECT_EQ(Message(*panel), "That key cannot be bound");
  KeySlot(*panel, Action::Boost, 0)->Press();
  Key(SDL_SCANCODE_ESCAPE);  // calls the wait off
  EXPECT_EQ(panel->KeyText(Action::Boost, 0), "Space");

  host.reset();
  Launch();
  Frames(150);
  EXPECT_TRUE(host->input().Bindings().IsBound(Action::Gas, SDL_SCANCODE_UP)) << "kept in the preferences";
  EXPECT_FALSE(host->input().Bindings().IsBound(Action::Gas, SDL_SCANCODE_RIGHT));
}

TEST_F(ControlsPage, ResetBringsTheDefaultsBackAndTakesThemFromWhoeverHadThem) {
  menu::ControlsPanel* panel = OpenByPad();
  ASSERT_NE(panel, nullptr);
  KeySlot(*panel, Action::Boost, 1)->Press();
  Key(SDL_SCANCODE_B);
  KeySlot(*panel, Action::Gas, 0)->Press();
  Key(SDL_SCANCODE_UP);
  KeySlot(*panel, Action::Gas, 0)->Press();
  Key(SDL_SCANCODE_UP);  // the key it already has: nothing to refuse
  EXPECT_EQ(Message(*panel), "");
  // Right is free now: give it to boost, then reset gas, which wants Right back.
  KeySlot(*panel, Action::Boost, 1)->Press();
  Key(SDL_SCANCODE_RIGHT);
  panel->ResetAction(Action::Gas);
  EXPECT_EQ(panel->KeyText(Action::Gas, 0), "Right");
  EXPECT_EQ(panel->KeyText(Action::Boost, 1), "-");
  panel->ResetAll();
  EXPECT_EQ(host->input().Bindings().KeysOf(Action::Boost), engine::KeyBindings::DefaultKeys(Action::Boost));
  Pad(SDL_CONTROLLER_BUTTON_B);
  Frames(40);
  EXPECT_NE(Front(), panel) << "B closes the page";
}

// Key and pad names read in the player's language; letters and the pad's lettered buttons stay
// as they are, and what is stored is still the key code.
TEST_F(ControlsPage, KeyAndPadNamesAreShownInThePlayersLanguage) {
  ASSERT_NE(ctx.localization, nullptr);
  ctx.localization->SetCurrentLanguage(localization::LanguageEnum::German);
  menu::ControlsPanel* panel = OpenByPad();
  ASSERT_NE(panel, nullptr);
  struct Case {
    Action action;
    int slot;
    const char* shown;
  } cases[] = {{Action::Boost, 0, "Leertaste"},
               {Action::Confirm, 0, "Eingabe"},
               {Action::Gas, 0, "Rechts"},
               {Action::Gas, 1, "D"}};
  for (const Case& c : cases) EXPECT_EQ(panel->KeyText(c.action, c.slot), c.shown);
  engine::GameObject* pads = panel->gameObject().FindChild("Content/Rows/gas/txt_pad");
  ASSERT_NE(pads, nullptr);
  EXPECT_EQ(pads->GetComponent<engine::ui::Text>()->text, "Rechter Trigger, A");

  KeySlot(*panel, Action::Brake, 1)->Press();
  Key(SDL_SCANCODE_SPACE);
  EXPECT_EQ(Message(*panel),
            localization::FormatText(localization::Text(&ctx, "KeyTaken"), {"Leertaste", "Nitro-Boost"}));
  const std::string stored = host->preferences().GetString(engine::KeyBindings::kPreferenceKey);
  EXPECT_EQ(stored.find("Leertaste"), std::string::npos) << "names are shown, never stored";
}

TEST_F(ControlsPage, ClosingThePageReturnsToTheSettingsAndTheLobbyHeaderHasNoButtonOfItsOwn) {
  menu::ControlsPanel* panel = OpenByPad();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->btn_close, nullptr);
  panel->btn_close->Press();
  Frames(40);
  auto* settings = dynamic_cast<menu::SettingPanel*>(Front());
  ASSERT_NE(settings, nullptr) << "the settings are in front again";
  EXPECT_TRUE(settings->gameObject().ActiveInHierarchy());
  Pad(SDL_CONTROLLER_BUTTON_B);
  Frames(40);
  EXPECT_EQ(Front(), nullptr) << "B then closes the settings too";

  // The page opens again from the settings after a close (listeners are set on every show).
  ASSERT_NE(OpenByPad(), nullptr);
  menu::Header* header = Scene().FindObjectOfType<menu::Header>();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->gameObject().FindChild("btn_controls"), nullptr);
}

}  // namespace
