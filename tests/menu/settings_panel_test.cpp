// The settings as a player with a pad uses them: the ghost switch kept across a start, and the
// volume sliders moved with the d-pad.
#include <gtest/gtest.h>

#include "menu/lobby_host.h"

#include "app/ui_layer.h"
#include "menu/audio_manager.h"
#include "menu/header.h"
#include "menu/setting_panel.h"
#include "replay/best_runs.h"

namespace {

// Runs on the launched game that the base fixture supplies in host, and presses pad buttons rather
// than calling the panel, except where a test says so.
class Settings : public test_support::LobbyHost {
 protected:
  // Focuses the header's settings button, presses A and runs 40 frames so the panel can come to
  // the front. Gives null when the header or its button is missing, or when the front form is
  // another type, so callers assert before using it.
  menu::SettingPanel* OpenByPad() {
    menu::Header* header = Scene().FindObjectOfType<menu::Header>();
    EXPECT_NE(header, nullptr);
    if (!header || !header->btn_setting) return nullptr;
    Focus().Focus(header->btn_setting.Get());
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(40);
    return dynamic_cast<menu::SettingPanel*>(Front());
  }
  engine::ui::FocusNavigator& Focus() { return host->ui()->Focus(); }
};

TEST_F(Settings, TheGhostSwitchIsOnAtFirstAndItsChangeIsKeptAcrossAStart) {
  menu::SettingPanel* panel = OpenByPad();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->tog_ghost, nullptr);
  EXPECT_TRUE(panel->tog_ghost->IsOn());
  Focus().Focus(panel->tog_ghost.Get());
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(panel->tog_ghost->IsOn());
  EXPECT_FALSE(replay::GhostsEnabled(host->preferences())) << "the run reads the switch from the preferences";
  Pad(SDL_CONTROLLER_BUTTON_B);
  Frames(40);

  // Dropping the host ends the first session, so the old panel pointer must not be used until
  // OpenByPad sets it again.
  host.reset();
  Launch();
  Frames(150);
  EXPECT_FALSE(replay::GhostsEnabled(host->preferences())) << "kept in the preferences";
  panel = OpenByPad();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->tog_ghost->IsOn()) << "the switch shows what was kept";
  // Set from code, with no pad press: the switch must still write its preference.
  panel->tog_ghost->SetIsOn(true);
  EXPECT_TRUE(replay::GhostsEnabled(host->preferences()));
}

TEST_F(Settings, TheDPadMovesAFocusedVolumeSliderInStepsAndUpAndDownLeaveIt) {
  menu::SettingPanel* panel = OpenByPad();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->sld_music, nullptr);
  // Read before any press, because the expected values are counted from it.
  const float start = menu::AudioManager::MusicVolume(*panel);
  Focus().Focus(panel->sld_music.Get());
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  // Each press moves 0.1 and the value stops at the ends: from 0.5 two lefts give 0.3, from 0.1
  // they give 0, and one right then gives 0.4 or 0.1.
  EXPECT_NEAR(panel->sld_music->Value(), std::max(0.0f, start - 0.2f), 1e-4);
  EXPECT_NEAR(menu::AudioManager::MusicVolume(*panel), panel->sld_music->Value(), 1e-4) << "stored at once";
  EXPECT_NEAR(host->preferences().GetFloat(menu::AudioManager::kMusicVolumeKey), panel->sld_music->Value(), 1e-4);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_NEAR(panel->sld_music->Value(), std::min(1.0f, std::max(0.0f, start - 0.2f) + 0.1f), 1e-4);
  EXPECT_EQ(Focus().Focused(), panel->sld_music.Get()) << "left and right keep the focus on the slider";
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focus().Focused(), panel->sld_sound.Get()) << "down goes on to the next row";
}

}  // namespace
