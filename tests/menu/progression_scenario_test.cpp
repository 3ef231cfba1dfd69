// The progression panels in the real menu scene, headless: the daily tasks, the sign-in calendar,
// the achievements and the daily challenge, driven through their buttons, with a recording
// stand-in for the reward popup (the player collects, leaves or fails a video through it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/recording_reward_popup.h"
#include "support/scratch_dir.h"

#include "app/game_script_host.h"
#include "app/host.h"
#include "app/ui_layer.h"
#include "engine/core/scene.h"
#include "engine/ui/engine_script_host.h"
#include "game/game_context.h"
#include "menu/achieve_panel.h"
#include "menu/challenge_panel.h"
#include "menu/cost_panel.h"
#include "menu/gao_fen_panel.h"
#include "menu/sign_in_panel.h"
#include "menu/task_panel.h"
#include "menu/ui_manager.h"
#include "rules/db_tool_rules.h"
#include "rules/menu_hooks.h"
#include "rules/sign_in.h"
#include "tables/scene_table.h"

namespace {

using profile::PlayerData;

const std::filesystem::path kTourProfile =
    std::filesystem::path(CRESTLINE_SOURCE_DIR) / "tests/scripts/panels-tour/Data.json";

// Forms open through the real panel manager; the names asked for are kept.
struct WatchedForms : QB::FormOpener {
  explicit WatchedForms(QB::FormOpener& menu) : real(menu) {}
  void ShowForm(const std::string& name, QB::FormAction action, const QB::FormArgs& args) override {
    asked.push_back(name);
    real.ShowForm(name, std::move(action), args);
  }
  void CloseForm(const std::string& name) override { real.CloseForm(name); }
  QB::FormOpener& real;
  std::vector<std::string> asked;
};

class Progression : public ::testing::Test {
 protected:
  // Launches the menu on the tour profile, changed by `edit` first.
  void Open(const std::function<void(nlohmann::json&)>& edit = {}) {
    std::ifstream in(kTourProfile);
    nlohmann::json profile = nlohmann::json::parse(in, nullptr, true, true);
    if (edit) edit(profile);
    std::ofstream(dir / "Data.json") << "\xEF\xBB\xBF" << profile.dump();
    ASSERT_TRUE(Launch(engine::RenderMode::None));
    Frames(150);  // past the first-start loading bar
  }
  // A host on the profile in the data folder, with the stand-in popup and the watched forms.
  bool Launch(engine::RenderMode mode) {
    app::Options o;
    o.headless = true;
    o.data_dir = dir.path().string();
    o.lang = "English";
    host = std::make_unique<app::Host>(o, app::ContentRoots(o, nullptr), &ctx);
    ctx.services->rewards = &popup;
    forms = std::make_unique<WatchedForms>(*ctx.services->forms);
    ctx.services->forms = forms.get();
    const bool started = host->Start(mode);
    EXPECT_TRUE(started) << host->Error();
    return started;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host->loop().Frame(1.0f / 60);
      host->input().EndFrame();
    }
  }
  engine::Scene& Scene() { return *host->scenes().ActiveScene(); }
  menu::UIManager& Manager() { return *menu::UIManager::GetInstance(Scene()); }
  PlayerData& Player() { return *ctx.gameData.playerData; }
  template <class Form>
  Form* Front() {
    return dynamic_cast<Form*>(Manager().BackStackTop());
  }
  template <class Form>
  Form* Loaded(const std::string& name) {
    return dynamic_cast<Form*>(Manager().LoadedForm(name));
  }
  void Show(const std::string& form, const QB::FormArgs& args = {}) {
    rules::svc::ShowForm(ctx, form, {}, args);
    Frames(30);
  }
  void Close(const std::string& form) {
    rules::svc::CloseForm(ctx, form);
    Frames(30);
  }
  // The components of a type on screen now (not the hidden templates, not those going away).
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> live;
    for (T* c : Scene().FindObjectsOfType<T>())
      if (!c->IsDestroyPending() && c->gameObject().ActiveInHierarchy()) live.push_back(c);
    return live;
  }
  static bool Active(engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
  static bool Active(engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

  test_support::ScratchDir dir{"progression"};
  test_support::RecordingRewardPopup popup;
  std::unique_ptr<WatchedForms> forms;
  game::GameContext ctx;
  std::unique_ptr<app::Host> host;
};

// The calendar opens by itself while today is unclaimed; these profiles have it claimed.
void SignedInToday(nlohmann::json& p) { p["LastSignIn"] = 7258118400000LL; }

class TaskClaim : public Progression, public ::testing::WithParamInterface<bool> {};

TEST_P(TaskClaim, AFinishedTaskPaysItsRewardOnceOrTwiceByVideo) {
  const bool byVideo = GetParam();
  Open(SignedInToday);
  Show("TaskPanel");
  menu::TaskPanel* panel = Front<menu::TaskPanel>();
  ASSERT_NE(panel, nullptr);
  menu::TaskItem& item = *panel->tasks[0];
  EXPECT_TRUE(Active(item.btn_get.Get()));
  EXPECT_FALSE(Active(item.progress.Get()));  // done: claim button, check mark, the reward moved up
  EXPECT_TRUE(Active(item.img_v.Get()));
  EXPECT_EQ(item.txt_jiangli->text, "20,000");
  EXPECT_TRUE(Active(panel->tasks[1]->progress.Get()));
  item.btn_get->Press();
  ASSERT_EQ(popup.shown.size(), 1u);
  EXPECT_EQ(popup.shown[0].code, 1);
  EXPECT_EQ(popup.shown[0].num, 20000);
  EXPECT_EQ(popup.shown[0].adPlace, "sp6");
  EXPECT_EQ(popup.shown[0].adFactor, 2);
  EXPECT_EQ(popup.shown[0].baseFactor, 1);
  popup.Collect(byVideo);
  Frames(1);
  const int paid = byVideo ? 40000 : 20000;
  EXPECT_EQ(Player().goldcoin, 1000 + paid);
  EXPECT_EQ(Player().dailytask.state[0], 2);
  EXPECT_FALSE(Active(item.btn_get.Get()));
  EXPECT_FALSE(Active(item.txt_jiangli.Get()));
  popup.Collect(byVideo);  // a second collect of the same popup pays nothing more
  EXPECT_EQ(Player().goldcoin, 1000 + paid);
}

INSTANTIATE_TEST_SUITE_P(BaseAndVideo, TaskClaim, ::testing::Bool());

// A skipped or failed video leaves the popup open and pays nothing: the card still offers its claim.
TEST_F(Progression, ATaskClaimLeftUnpaidKeepsTheTaskClaimable) {
  Open(SignedInToday);
  Show("TaskPanel");
  menu::TaskPanel* panel = Front<menu::TaskPanel>();
  ASSERT_NE(panel, nullptr);
  panel->tasks[0]->btn_get->Press();
  ASSERT_EQ(popup.shown.size(), 1u);
  Frames(30);
  EXPECT_EQ(Player().goldcoin, 1000);
  EXPECT_EQ(Player().dailytask.state[0], 1);
  EXPECT_EQ(Front<menu::TaskPanel>(), panel);
  EXPECT_TRUE(Active(panel->tasks[0]->btn_get.Get()));
  EXPECT_TRUE(DBTool::HasCompletedTask(ctx));
}

TEST_F(Progression, TheCalendarClaimsDayOneWhenItClosesAndOnlyOnce) {
  Open();
  menu::SignInPanel* calendar = Front<menu::SignInPanel>();  // opened by itself: today is open
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->CheckDay, 0);
  ASSERT_EQ(calendar->SignInItemList.size(), 7u);
  menu::SignInItem& day1 = *calendar->SignInItemList[0];
  EXPECT_TRUE(day1.IsToday);
  EXPECT_TRUE(Active(day1.TodayMark.Get()));
  EXPECT_EQ(day1.RewardText->text, "x20,000");
  EXPECT_TRUE(popup.shown.empty());  // nothing is claimed while it is open
  calendar->btn_close->Press();
  ASSERT_EQ(popup.shown.size(), 1u);
  EXPECT_EQ(popup.shown[0].adPlace, "sp9");
  popup.Collect(false);
  EXPECT_EQ(Player().SignInTimes, 1);
  EXPECT_EQ(Player().goldcoin, 21000);
  Frames(30);

  Show("SignInPanel");
  EXPECT_TRUE(calendar->IsSignIn);
  EXPECT_TRUE(Active(day1.GetMark.Get()));
  EXPECT_FALSE(Active(day1.TodayMark.Get()));
  Close("SignInPanel");
  EXPECT_EQ(popup.shown.size(), 1u);  // a second claim the same day is refused
  EXPECT_FALSE(rules::SignInCallBack(ctx, 1, 20000, false));
  EXPECT_EQ(Player().SignInTimes, 1);
  EXPECT_EQ(Player().goldcoin, 21000);
}

// Days that pay a vehicle or a map grant it at once as the calendar closes, without the popup.
struct GrantDay {
  int signIns;  // claims made before today
  bool car;     // a vehicle (else a map)
  int index;    // 0-based entry that becomes owned
};

class SignInGrant : public Progression, public ::testing::WithParamInterface<GrantDay> {};

TEST_P(SignInGrant, VehicleAndMapDaysAreGrantedAtOnce) {
  const GrantDay c = GetParam();
  Open([&c](nlohmann::json& p) {
    p["SignInTimes"] = c.signIns;
    p["LastSignIn"] = 86400000LL;  // 1970-01-02: long ago
  });
  menu::SignInPanel* calendar = Front<menu::SignInPanel>();
  ASSERT_NE(calendar, nullptr);
  EXPECT_FALSE(c.car ? DBTool::IsCarUnLock(ctx, c.index) : DBTool::IsMapUnLock(ctx, c.index));
  const menu::SignInItem& today = *calendar->SignInItemList[static_cast<std::size_t>(c.signIns)];
  EXPECT_TRUE(today.IsToday);
  EXPECT_TRUE(Active(today.BigRewardIcon.Get()));
  EXPECT_FALSE(Active(today.RewardText.Get()));
  calendar->btn_close->Press();
  EXPECT_TRUE(popup.shown.empty());
  EXPECT_EQ(Player().SignInTimes, c.signIns + 1);
  // The calendar's vehicles and maps are owned by the number of claims.
  EXPECT_TRUE(c.car ? DBTool::IsCarUnLock(ctx, c.index) : DBTool::IsMapUnLock(ctx, c.index));
}

// Day 6 pays the Dune Buggy, day 4 the Snow Peak.
INSTANTIATE_TEST_SUITE_P(Days, SignInGrant, ::testing::Values(GrantDay{5, true, 3}, GrantDay{3, false, 2}));

TEST_F(Progression, AnAchievementIsPaidExactlyOnceWhicheverWayThePopupIsLeft) {
  Open(SignedInToday);
  Show("AchievePanel");
  menu::AchievePanel* panel = Loaded<menu::AchievePanel>("AchievePanel");
  ASSERT_NE(panel, nullptr);
  const std::size_t rows = DBTool::get_db_achieves(ctx.tables).Table.size();
  ASSERT_EQ(panel->Items().size(), rows);
  menu::AchieveItem& first = *panel->Items()[0];
  EXPECT_TRUE(Active(first.img_gift.Get()));
  EXPECT_TRUE(first.quence.IsActive());  // the gift wobbles

  first.btn->Press();  // the popup is left without collecting
  ASSERT_EQ(popup.shown.size(), 1u);
  EXPECT_EQ(popup.shown[0].code, 2);
  EXPECT_EQ(popup.shown[0].num, 10);
  EXPECT_EQ(popup.shown[0].adPlace, "sp8");
  Frames(10);
  EXPECT_EQ(Player().diamond, 5);
  EXPECT_TRUE(Active(first.img_gift.Get()));  // still claimable

  first.btn->Press();
  popup.Collect(true);
  popup.Collect(0, false);  // the first popup, collected late, pays nothing
  Frames(70);               // the gems fly and the counter counts up
  EXPECT_EQ(Player().diamond, 25);
  EXPECT_EQ(Player().achieveState.ids, std::vector<int>{0});
  EXPECT_TRUE(Active(first.img_complete.Get()));
  EXPECT_FALSE(Active(first.img_gift.Get()));
  EXPECT_EQ(panel->txt_diamond->text, "25");
  first.btn->Press();
  EXPECT_EQ(popup.shown.size(), 2u);  // claimed: the card offers nothing
}

// The cards past the first five come one per frame; closing stops that, so a quick reopening
// lists each achievement once.
TEST_F(Progression, ReopeningTheAchievementsListsEachOnce) {
  Open(SignedInToday);
  rules::svc::ShowForm(ctx, "AchievePanel", {}, {});
  Frames(2);
  menu::AchievePanel* panel = Loaded<menu::AchievePanel>("AchievePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Building());
  Close("AchievePanel");
  EXPECT_FALSE(panel->Building());
  Show("AchievePanel");
  Show("AchievePanel");  // already shown: nothing changes
  Frames(60);
  const std::size_t rows = DBTool::get_db_achieves(ctx.tables).Table.size();
  EXPECT_EQ(Live<menu::AchieveItem>().size(), rows);
  EXPECT_EQ(panel->Items().size(), rows);
}

// The boards list every map, and behind a map every vehicle with its best distance there, once
// per opening.
TEST_F(Progression, TheHighScoresListEachMapAndVehicleOnce) {
  Open(SignedInToday);
  Show("GaoFenPanel");
  Close("GaoFenPanel");
  Show("GaoFenPanel");
  const std::vector<menu::GaoFenItem*> maps = Live<menu::GaoFenItem>();
  ASSERT_EQ(maps.size(), DBTool::get_db_maps(ctx.tables).Table.size());
  EXPECT_EQ(maps[1]->mapid, 1);
  maps[2]->btn->Press();  // Snow Peak's board, closed again: then the Desert's
  Frames(30);
  Close("GaoFenPanel2");
  maps[1]->btn->Press();
  Frames(30);
  const std::vector<menu::GaoFenItem2*> cars = Live<menu::GaoFenItem2>();
  ASSERT_EQ(cars.size(), DBTool::get_db_cars(ctx.tables).Table.size());
  EXPECT_EQ(cars[2]->txt_dis->text, "987m");  // the Ridge Truck on the Desert
  EXPECT_EQ(cars[0]->txt_dis->text, "0m");
}

// After the five free runs a run costs 10 gems; short of them, the cost confirmation offers the
// gem video instead of starting.
TEST_F(Progression, TheChallengeAfterFiveFreeRunsAsksForTenGems) {
  Open([](nlohmann::json& p) {
    SignedInToday(p);
    p["diamond"] = 3;
  });
  Show("ChallengePanel");
  menu::ChallengePanel* panel = Front<menu::ChallengePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TicketText->text, "Challenge cost: 10");
  EXPECT_TRUE(Active(panel->TicketIcon.Get()));
  EXPECT_EQ(panel->txt_dis->text, "1,500m");
  panel->btn_start->Press();
  Frames(30);
  menu::CostPanel* cost = Front<menu::CostPanel>();
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->txt_btn->text, "10");
  cost->btn_ad->Press();
  Frames(30);
  EXPECT_EQ(forms->asked.back(), "AdPanel2");
  EXPECT_EQ(host->scenes().ActiveIndex(), scenes::kMenuScene);
  EXPECT_FALSE(ctx.gameData.IsChallenge);
  EXPECT_EQ(Player().dailytask.jl_times, 5);
  EXPECT_EQ(Player().diamond, 3);
}

TEST_F(Progression, TheChallengeShowsItsFreeRunsAndDrawsAnewAtMidnight) {
  ctx.clock.SetNow(timing::Clock::FromCivil(2026, 12, 23, 23, 59, 58));
  const std::int64_t today = ctx.clock.TodayDays();
  Open([today](nlohmann::json& p) {
    SignedInToday(p);
    p["dailytask"]["time"] = today;
    p["dailytask"]["jl_times"] = 2;
  });
  Show("ChallengePanel");
  menu::ChallengePanel* panel = Front<menu::ChallengePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TicketText->text, "Free tries: 3");
  EXPECT_FALSE(Active(panel->TicketIcon.Get()));
  EXPECT_EQ(panel->txt_time->text, "00:00:02");
  ctx.clock.SetNow(timing::Clock::FromCivil(2026, 12, 24, 0, 0, 1));
  Frames(2);
  EXPECT_EQ(Player().dailytask.time, today + 1);
  EXPECT_EQ(Player().dailytask.jl_times, 0);
  EXPECT_EQ(panel->TicketText->text, "Free tries: 5");
  EXPECT_EQ(panel->txt_time->text, "23:59:59");
}

// The committed tour: every lobby button's panel in turn, the task, the achievement and today's
// sign-in claimed (each popup collected at once, without the video); the saved profile shows
// exactly those rewards.
TEST_F(Progression, PanelsTourScript) {
  popup.collectAtOnce = true;
  std::filesystem::copy_file(kTourProfile, dir / "Data.json");
  ASSERT_TRUE(Launch(engine::RenderMode::Offscreen));
  auto frame = [this] {
    host->loop().Frame(1.0f / 60);
    host->renderer().Present();
    host->input().EndFrame();
  };
  frame();
  app::GameScriptHost script(frame, host->scenes(), host->input(), host->renderer(), host->time(),
                             host->ui()->Runtime(), host->components());
  const std::string path = (std::filesystem::path(CRESTLINE_SOURCE_DIR) / "tests/scripts/panels-tour.txt").string();
  ASSERT_EQ(engine::ui::RunScriptFile(path, script), 0);
  ctx.gameData.SavePlayerData();

  std::ifstream in(dir / "Data.json");
  in.ignore(3);  // the byte-order mark
  const nlohmann::json saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["goldcoin"], 1000 + 20000 + 20000);  // today's sign-in and the task
  EXPECT_EQ(saved["diamond"], 5 + 10);                 // the achievement
  EXPECT_EQ(saved["SignInTimes"], 1);
  EXPECT_EQ(saved["dailytask"]["state"], nlohmann::json::array({2, 0, 0}));
  EXPECT_EQ(saved["achieveState"]["ids"], nlohmann::json::array({0}));
  EXPECT_EQ(saved["nitrogen"], 3);
  EXPECT_EQ(popup.shown.size(), 3u);
}

}  // namespace
