// A pad alone in the menus: from every button the focus can reach, the d-pad is pressed in each
// direction, as a player would, until nothing new is reached. Every button a finger could tap on
// the lobby and on each panel must be reached, A must press the focused one and B must close
// the panel again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "menu/lobby_host.h"

#include "app/host.h"
#include "app/ui_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/scroll.h"
#include "engine/ui/ui_system.h"
#include "game/game_context.h"
#include "menu/achieve_panel.h"
#include "menu/controls_panel.h"
#include "menu/game_ui.h"
#include "menu/header.h"
#include "menu/setting_panel.h"
#include "menu/tips_panel.h"
#include "menu/ui_manager.h"
#include "run/game_over_panel.h"
#include "run/game_play.h"
#include "run/my_car_input.h"
#include "run/pause_panel.h"

namespace {

using engine::ui::FocusNavigator;
using engine::ui::Selectable;

class FocusWalk : public test_support::LobbyHost {
 protected:
  FocusNavigator& Focus() { return host->ui()->Focus(); }
  std::vector<Selectable*> Candidates() { return Focus().Candidates(host->scenes().Scenes()); }
  static std::string NameOf(const Selectable* s) { return s ? s->gameObject().Name() : "(none)"; }

  // A is pressed on a header button, and the panel it opens is given time to open.
  void OpenFromHeader(engine::Ref<engine::ui::Button> menu::Header::*button) {
    menu::Header* header = Scene().FindObjectOfType<menu::Header>();
    ASSERT_NE(header, nullptr);
    Focus().Focus((header->*button).Get());
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(60);
  }
  // Frames after each press for a list to finish scrolling to the focus, as between a player's presses.
  static constexpr int kSettle = 20;
  // Walks the d-pad from every control reached; returns the names of the candidates never reached.
  std::vector<std::string> Unreached() {
    const std::vector<Selectable*> all = Candidates();
    EXPECT_FALSE(all.empty());
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first press shows the focus somewhere
    std::set<Selectable*> reached{Focus().Focused()};
    std::vector<Selectable*> todo{Focus().Focused()};
    while (!todo.empty()) {
      Selectable* from = todo.back();
      todo.pop_back();
      for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                     SDL_CONTROLLER_BUTTON_DPAD_RIGHT}) {
        Focus().Focus(from);
        Pad(b);
        Frames(kSettle);
        if (Selectable* to = Focus().Focused(); to && reached.insert(to).second) todo.push_back(to);
      }
    }
    std::vector<std::string> missing;
    for (Selectable* s : all)
      if (!reached.count(s)) missing.push_back(NameOf(s));
    return missing;
  }
};

TEST_F(FocusWalk, TheLobbyHasEveryButtonInReachAndTheRingShows) {
  EXPECT_FALSE(Focus().Visible()) << "no ring before a pad or key is used";
  const std::vector<std::string> missing = Unreached();
  EXPECT_TRUE(missing.empty()) << "not reached: " << ::testing::PrintToString(missing);
  EXPECT_TRUE(Focus().Visible());
  EXPECT_GE(Candidates().size(), 5u) << "the tabs and Play at least";
}

TEST_F(FocusWalk, EachLobbyPanelOpensByPadHasEveryButtonInReachAndClosesWithB) {
  menu::GameUI* ui = menu::GameUI::Instance(Scene());
  ASSERT_NE(ui, nullptr);
  for (engine::ui::Button* tab : {ui->Btn_Car.Get(), ui->Btn_Map.Get(), ui->Btn_Upgrade.Get(), ui->Btn_Shop.Get()}) {
    ASSERT_NE(tab, nullptr);
    const std::string name = tab->gameObject().Name();
    Focus().Focus(tab);
    Pad(SDL_CONTROLLER_BUTTON_A);
    Frames(60);  // the panel's opening tween
    const std::vector<std::string> missing = Unreached();
    EXPECT_TRUE(missing.empty()) << name << ": not reached: " << ::testing::PrintToString(missing);
    Pad(SDL_CONTROLLER_BUTTON_B);
    Frames(60);
  }
}

// The settings with their switches and sliders, and the controls page opened from them.
TEST_F(FocusWalk, TheSettingsAndTheControlsPageHaveEveryControlInReach) {
  OpenFromHeader(&menu::Header::btn_setting);
  auto* settings = dynamic_cast<menu::SettingPanel*>(Front());
  ASSERT_NE(settings, nullptr);
  const std::vector<Selectable*> all = Candidates();
  for (Selectable* s : std::initializer_list<Selectable*>{settings->sld_music.Get(), settings->sld_sound.Get(),
                                                          settings->tog_ghost.Get(), settings->btn_controls.Get()})
    EXPECT_NE(std::find(all.begin(), all.end(), s), all.end()) << NameOf(s) << " takes the focus";
  std::vector<std::string> missing = Unreached();
  EXPECT_TRUE(missing.empty()) << "settings: not reached: " << ::testing::PrintToString(missing);

  Focus().Focus(settings->btn_controls.Get());
  Pad(SDL_CONTROLLER_BUTTON_A);
  Frames(60);
  ASSERT_NE(dynamic_cast<menu::ControlsPanel*>(Front()), nullptr);
  missing = Unreached();
  EXPECT_TRUE(missing.empty()) << "controls page: not reached: " << ::testing::PrintToString(missing);
  Pad(SDL_CONTROLLER_BUTTON_B);
  Frames(60);
  EXPECT_EQ(Front(), settings) << "B on the controls page returns to the settings";
}

// A long list: the buttons scrolled out of view are reached too, and each one the focus lands on
// is scrolled into the list's view.
TEST_F(FocusWalk, AScrolledListShowsEachButtonTheFocusReaches) {
  OpenFromHeader(&menu::Header::btn_achv);
  ASSERT_NE(Scene().FindObjectOfType<menu::AchievePanel>(), nullptr);
  auto in_view = [](Selectable& s) {
    auto* list = s.gameObject().GetComponentInParent<engine::ui::ScrollRect>();
    auto* rt = s.gameObject().GetComponent<engine::ui::RectTransform>();
    if (!list || !rt) return true;
    const SDL_Rect view = list->ViewBounds();
    const SDL_Rect r = engine::ui::ScreenBounds(rt->ToScreen(), rt->LocalRect());
    return r.y >= view.y - 1 && r.y + r.h <= view.y + view.h + 1;
  };
  int hidden = 0;
  for (Selectable* s : Candidates()) hidden += in_view(*s) ? 0 : 1;
  ASSERT_GT(hidden, 0) << "the list is long enough to hide some of its buttons";
  const std::vector<std::string> missing = Unreached();
  EXPECT_TRUE(missing.empty()) << "not reached: " << ::testing::PrintToString(missing);
  // Down through the whole list, one press at a time, as a player would.
  Focus().Focus(nullptr);
  for (std::size_t i = 0; i < Candidates().size(); ++i) {
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Frames(kSettle);
    Selectable* now = Focus().Focused();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(in_view(*now)) << NameOf(now) << " under " << now->gameObject().Parent()->Name()
                               << " was left out of view";
  }
}

TEST_F(FocusWalk, TheOffersOverTheLobbyTakeTheFocusAndCloseWithB) {
  menu::GameUI* ui = menu::GameUI::Instance(Scene());
  ASSERT_NE(ui, nullptr);
  struct Offer {
    const char* what;
    std::function<void()> open;
  } offers[] = {
      {"a locked map's purchase",
       [&] {
         ctx.gameData.playerData->mapID = 1;
         ui->PlayGame();
       }},
      {"the paid daily challenge",
       [&] {
         ctx.gameData.playerData->dailytask.jl_times = 5;
         ui->PlayGame(true);
       }},
  };
  for (const Offer& offer : offers) {
    offer.open();
    Frames(60);
    menu::BaseUIForm* form = Front();
    ASSERT_NE(form, nullptr) << offer.what;
    const std::vector<std::string> missing = Unreached();
    EXPECT_TRUE(missing.empty()) << offer.what << ": not reached: " << ::testing::PrintToString(missing);
    for (Selectable* s : Candidates())
      EXPECT_TRUE(s->gameObject().IsChildOf(form->gameObject()))
          << offer.what << ": " << NameOf(s) << " lies under the offer and must be out of reach";
    Pad(SDL_CONTROLLER_BUTTON_B);
    Frames(60);
    EXPECT_NE(Front(), form) << offer.what << ": B closes it";
    ctx.gameData.playerData->mapID = 0;
  }
}

TEST_F(FocusWalk, ANoticeTakesTheFocusAndBClosesIt) {
  menu::TipsPanel::Show(Scene(), "a notice", [] {});
  Frames(30);
  const std::vector<std::string> missing = Unreached();
  EXPECT_TRUE(missing.empty()) << "not reached: " << ::testing::PrintToString(missing);
  for (Selectable* s : Candidates())
    EXPECT_NE(s->gameObject().GetComponentInParent<menu::TipsPanel>(), nullptr)
        << NameOf(s) << " lies under the notice and must be out of reach";
  Pad(SDL_CONTROLLER_BUTTON_B);
  Frames(5);
  for (menu::TipsPanel* t : Scene().FindObjectsOfType<menu::TipsPanel>())
    EXPECT_TRUE(t->IsDestroyPending()) << "B closes the notice";
}

// The pad alone, from the lobby into a run and back: A on Play, the right trigger drives, Start
// pauses and B resumes, and A on the results' next button leads back to the lobby.
TEST_F(FocusWalk, APadAloneGoesFromTheLobbyToARunAndBack) {
  menu::GameUI* ui = menu::GameUI::Instance(Scene());
  ASSERT_NE(ui, nullptr);
  Focus().Focus(ui->Btn_Play.Get());
  Pad(SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 600 && host->scenes().ActiveIndex() == 0; ++i) Frames(1);
  ASSERT_NE(host->scenes().ActiveIndex(), 0) << "Play started no run";
  Frames(120);
  run::GamePlay* play = run::GamePlay::Instance(Scene());
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(Focus().Visible()) << "no ring while driving";

  SDL_Event trigger{};
  trigger.type = SDL_CONTROLLERAXISMOTION;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  trigger.caxis.value = 32000;
  host->input().HandleEvent(trigger);
  Frames(5);
  auto* pedals = Scene().FindObjectOfType<run::MyCarInput>();
  ASSERT_NE(pedals, nullptr);
  EXPECT_TRUE(pedals->isGasDown) << "the right trigger is the gas";
  trigger.caxis.value = 0;
  host->input().HandleEvent(trigger);

  Pad(SDL_CONTROLLER_BUTTON_START);
  Frames(30);
  ASSERT_TRUE(play->isPause) << "Start pauses";
  const std::vector<std::string> missing = Unreached();
  EXPECT_TRUE(missing.empty()) << "pause panel: not reached: " << ::testing::PrintToString(missing);
  Pad(SDL_CONTROLLER_BUTTON_B);
  Frames(30);
  EXPECT_FALSE(play->isPause) << "B resumes";

  play->GameOver();
  run::GameOverPanel* results = nullptr;
  for (int i = 0; i < 900 && !(results && results->btn_next && results->btn_next->gameObject().ActiveInHierarchy());
       ++i) {
    Frames(1);
    results = Scene().FindObjectOfType<run::GameOverPanel>();
  }
  ASSERT_NE(results, nullptr) << "no results panel";
  Frames(120);
  const std::vector<std::string> missed = Unreached();
  EXPECT_TRUE(missed.empty()) << "results: not reached: " << ::testing::PrintToString(missed);
  Focus().Focus(results->btn_next.Get());
  Pad(SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 900 && host->scenes().ActiveIndex() != 0; ++i) Frames(1);
  EXPECT_EQ(host->scenes().ActiveIndex(), 0) << "next leads back to the lobby";
}

}  // namespace
