/*
 * Runs GameData against real files in a scratch folder and checks what loading and saving leave
 * both in memory and on disk. The fixture keeps the folder, clock and stamps, while Launch
 * replaces the GameData, so a restart is played by saving, changing files or the clock, then
 * calling Launch and Load. Launch only builds the object; Load must follow before its profile is
 * read. Hook counters belong to the fixture and add up over launches, so tests clear them or
 * expect totals. Lists, awards and an unwritable folder are tested on objects of their own.
 */
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/scratch_dir.h"

#include "clock/clock.h"
#include "clock/time_stamp_manager.h"
#include "profile/game_data.h"
#include "profile/profile_json.h"

namespace {

class ProfileFiles : public ::testing::Test {
 protected:
  // The folder has to exist before Launch, which hands it to the new GameData. A fixed date gives
  // each test the same starting ticks.
  void SetUp() override {
    folder_ = std::make_shared<engine::WritableFolder>(dir_);
    clock_.SetNow(timing::Clock::FromCivil(2025, 6, 1, 9, 0, 0));
    Launch();
  }
  // A fresh process: a new GameData over the same folder.
  profile::GameData& Launch() {
    // The old object goes before the new one is built, so a launch inherits nothing from memory,
    // only what the folder, clock_ and stamps_ hold.
    gd_.reset();
    gd_.emplace(clock_, stamps_);
    profile::GameData& gd = *gd_;
    gd.SetFolder(folder_);
    // Hooks belong to one GameData, so each launch has to set them again. They write to the
    // fixture's fields, which outlast the object.
    gd.hooks.log_event = [this](std::string_view e) { events_.emplace_back(e); };
    gd.hooks.today_sign_in = [this] { return signed_in_; };
    gd.hooks.open_sign_in_panel = [this] { ++sign_in_panels_; };
    return gd;
  }
  void Load() {
    // The callback counts finished loads over all launches of a test, so two launches with one
    // Load each give 2.
    GD().LoadData([this] { ++loaded_; });
  }
  std::string Read(const std::string& name) const { return folder_->ReadText(name).value_or("<missing>"); }
  void Write(const std::string& name, const std::string& text) const {
    // Binary mode keeps the bytes exactly as given, which the tests need when they compare a file
    // set aside with the text they wrote. Opening the stream also discards the file's former
    // content.
    std::ofstream f(dir_ / name, std::ios::binary);
    f << text;
  }
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      const auto n = e.path().filename().string();
      // Searching backwards from position 0 can match only at the start of the name. The rest of a
      // set-aside file's name is left open, so tests rely on the prefix alone.
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
  }
  // Accepts a text with or without the three-byte mark, because Data.json is written with it and
  // SettingData.json without.
  static nlohmann::json Json(std::string text) {
    if (text.rfind(std::string(profile::kUtf8Bom), 0) == 0) text = text.substr(3);
    return nlohmann::json::parse(text);
  }

  test_support::ScratchDir scratch_{"profile"};
  // This refers into scratch_, so it must stay declared after it: members are initialised in the
  // order of declaration.
  const std::filesystem::path& dir_ = scratch_.path();
  std::shared_ptr<engine::WritableFolder> folder_;
  std::vector<std::string> events_;
  bool signed_in_ = false;
  int sign_in_panels_ = 0;
  int loaded_ = 0;
  timing::Clock clock_;
  timing::TimeStampManager stamps_;
  // Declared after clock_, stamps_ and the counters, so it is destroyed before the things it was
  // built from and the fields its hooks write to.
  std::optional<profile::GameData> gd_;
  profile::GameData& GD() { return *gd_; }
};

}  // namespace

TEST_F(ProfileFiles, FirstLaunchWritesDefaultFiles) {
  Load();
  auto& gd = GD();
  EXPECT_EQ(loaded_, 1);
  EXPECT_EQ(gd.isFirstGame, 1);
  EXPECT_TRUE(gd.DisableDailyChallenge);
  EXPECT_TRUE(gd.Init);
  EXPECT_EQ(events_, std::vector<std::string>{"first_app_open"});

  const std::string data = Read("Data.json");
  const std::string settings = Read("SettingData.json");
  EXPECT_EQ(data.substr(0, 3), std::string(profile::kUtf8Bom));
  EXPECT_NE(settings.substr(0, 3), std::string(profile::kUtf8Bom));
  const auto j = Json(data);
  EXPECT_EQ(j["nitrogen"], 3);
  for (const char* flag : {"isOnPo", "isPassPo", "isOn2KM", "isBuyCar", "isGushN2"}) EXPECT_EQ(j[flag], 1) << flag;
  EXPECT_EQ(j["dailytask"]["ids"], nlohmann::json::array({0, 0, 0}));
  EXPECT_EQ(j["dailytask"]["state"], nlohmann::json::array({0, 0, 0}));
  EXPECT_EQ(j["achieveData"]["car_dis"].size(), 15u);
  EXPECT_EQ(j["achieveData"]["car_jump"].size(), 15u);
  EXPECT_EQ(j["achieveData"]["map_dis"].size(), 20u);
  EXPECT_EQ(j["achieveState"]["state"].size(), 47u);
  EXPECT_EQ(j["achieveState"]["compl_ids"].size(), 47u);
  EXPECT_EQ(j["tiktokController"], nlohmann::json::parse(R"({"dict":{"m_keys":[],"m_values":[]}})"));
  // The clock does not move between the load and this read, so the saved ticks can be compared
  // exactly.
  EXPECT_EQ(j["offline_ticks"], clock_.NowTicks());
  const auto s = Json(settings);
  EXPECT_EQ(s["language"], 3);
  EXPECT_EQ(s["BGMOn"], true);
  EXPECT_EQ(s["ZhenDongOn"], false);

  // The next launch is not a first launch.
  events_.clear();
  // The files of the first launch are still in the folder, and that is what makes this one an
  // ordinary launch.
  Launch();
  Load();
  EXPECT_EQ(GD().isFirstGame, 0);
  EXPECT_FALSE(GD().DisableDailyChallenge);
  EXPECT_TRUE(events_.empty());
}

TEST_F(ProfileFiles, KeysAreWrittenInFieldOrder) {
  profile::PlayerData d;
  d.tiktokController.AddTiktok(clock_, "gift", 90.5f, timing::TiktokType::B);
  const auto j = profile::ToJson(d);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // A JSON type that sorts its keys would put AdDiscountItemId first, so this list holds only
  // while ToJson keeps the order in which fields are added.
  const std::vector<std::string> want = {
      "diamond",    "goldcoin",    "nitrogen",        "ad_car_coin",      "ad_map_coin",
      "carID",      "mapID",       "double_award",    "tiktokController", "offline_ticks",
      "dailydata",  "dailytask",   "achieveData",     "achieveState",     "maps",
      "cars",       "parts",       "unlockparts",     "gaofen",           "dataDot",
      "LastSignIn", "SignInTimes", "AdDiscountStart", "AdDiscountItemId", "GoldDiscountTimes",
      "isOnPo",     "isPassPo",    "isOn2KM",         "isBuyCar",         "isGushN2"};
  EXPECT_EQ(keys, want);
  // The timer's type B is written as the number 1, and its name appears both as key and inside the
  // value. No start time is written, which is why the timer read back below has none.
  EXPECT_EQ(j["tiktokController"].dump(),
            R"({"dict":{"m_keys":["gift"],"m_values":[{"name":"gift","seconds":90.5,"phase":0,"type":1}]}})");
  EXPECT_EQ(j["dataDot"].size(), 45u);

  // And read back, timers included.
  d.goldcoin = 1234;
  d.gaofen = {0, 0, 512};
  auto back = profile::PlayerDataFromText(profile::ToJson(d).dump());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->goldcoin, 1234);
  EXPECT_EQ(back->gaofen, d.gaofen);
  ASSERT_NE(back->tiktokController.GetTiktok("gift"), nullptr);
  EXPECT_FLOAT_EQ(back->tiktokController.GetTiktok("gift")->seconds, 90.5f);
  EXPECT_FALSE(back->tiktokController.GetTiktok("gift")->startTime.has_value());
}

TEST_F(ProfileFiles, ReadersKeepDefaultsForAbsentKeysAndIgnoreUnequalTimerArrays) {
  // Two keys against one value cannot be paired, so no timer is taken, not even "a". The rest of
  // the profile still loads: 50 coins from the text and 3 nitrogen from the default.
  auto d = profile::PlayerDataFromText(
      "\xEF\xBB\xBF{\"goldcoin\":50,\"tiktokController\":{\"dict\":{\"m_keys\":[\"a\",\"b\"],"
      "\"m_values\":[{\"name\":\"a\",\"seconds\":3,\"phase\":0,\"type\":0}]}}}");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->goldcoin, 50);
  EXPECT_EQ(d->nitrogen, 3);
  EXPECT_EQ(d->isGushN2, 1);
  EXPECT_TRUE(d->tiktokController.dict.empty());
  EXPECT_EQ(d->achieveState.state.size(), 47u);

  // Hand-edited or foreign values: clamped, never wrapped; wrong kinds keep the default.
  auto odd = profile::PlayerDataFromText(R"({"goldcoin":1e20,"diamond":-5000000000,"nitrogen":"7","cars":[1,"x",2.9],
                                     "dailytask":{"ids":[4,5,6,7]}})");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->goldcoin, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value cannot
  // be spelled as one negated int literal.
  EXPECT_EQ(odd->diamond, -2147483647 - 1);
  EXPECT_EQ(odd->nitrogen, 3);
  EXPECT_EQ(odd->cars, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(odd->dailytask.ids, (std::array<int, 3>{4, 5, 6}));

  // Settings written before a field existed load it at its default.
  auto s = profile::SettingDataFromText(R"({"language":1,"ZhenDongOn":true,"BGMOn":false})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->language, profile::LanguageType::English);
  EXPECT_TRUE(s->ZhenDongOn);
  EXPECT_FALSE(s->BGMOn);
  EXPECT_TRUE(s->MusicOn);
  EXPECT_TRUE(s->isNewbie);
  // Defaults fill in for missing keys only; a text that is not an object yields no settings at
  // all.
  EXPECT_FALSE(profile::SettingDataFromText("[1,2]"));
}

TEST_F(ProfileFiles, ZeroByteProfileIsReplacedByADefaultOne) {
  Write("Data.json", "");
  // Settings are written without the mark but must still be readable with it. Losing the profile
  // must not reset them either.
  Write("SettingData.json", "\xEF\xBB\xBF{\"MusicOn\":false}");
  Load();
  auto& gd = GD();
  EXPECT_EQ(loaded_, 1);
  ASSERT_TRUE(gd.playerData);
  EXPECT_EQ(gd.playerData->nitrogen, 3);
  // The two flags differ here: the profile starts from defaults, as on a first launch, yet
  // isFirstGame stays 0 because a file was there.
  EXPECT_TRUE(gd.DisableDailyChallenge);
  EXPECT_EQ(gd.isFirstGame, 0);
  EXPECT_FALSE(gd.settingData->MusicOn);
  EXPECT_EQ(Json(Read("Data.json"))["nitrogen"], 3);
}

TEST_F(ProfileFiles, CorruptProfileIsRestoredFromTheBackup) {
  Load();
  auto& gd = GD();
  // Each save moves the previous file to the backup: the first launch wrote 0 coins, the 700 save
  // pushes that 0 out, and the 900 save pushes out 700. The backup is thus always one save behind,
  // and recovery gives 700, not 900.
  gd.playerData->goldcoin = 700;
  ASSERT_TRUE(gd.SavePlayerData());  // the first-launch file becomes the backup
  gd.playerData->goldcoin = 900;
  ASSERT_TRUE(gd.SavePlayerData());  // the 700 file becomes the backup
  EXPECT_EQ(Json(Read("Data.json.bak"))["goldcoin"], 700);

  // What a crash in the middle of an in-place write leaves behind.
  const std::string good = Read("Data.json");
  // Half of the text lacks the closing brace, so it cannot parse.
  const std::string torn = good.substr(0, good.size() / 2);
  Write("Data.json", torn);
  Launch();
  Load();
  EXPECT_EQ(loaded_, 2);
  EXPECT_EQ(GD().playerData->goldcoin, 700);
  // A profile restored from the backup does not count as a fresh one, unlike the default profile
  // that is used when there is no backup.
  EXPECT_FALSE(GD().DisableDailyChallenge);
  EXPECT_EQ(Json(Read("Data.json"))["goldcoin"], 700);
  const auto aside = FilesStartingWith("Data.json.unreadable");
  ASSERT_EQ(aside.size(), 1u);
  // The damaged bytes are kept whole under the other name, so they can still be examined or
  // rescued by hand.
  EXPECT_EQ(Read(aside[0]), torn);
  // The damaged file never replaced the good backup.
  EXPECT_EQ(Json(Read("Data.json.bak"))["goldcoin"], 700);
}

TEST_F(ProfileFiles, CorruptProfileWithoutBackupIsKeptAside) {
  Write("Data.json", "{\"goldcoin\": 5000, oops");
  Load();
  auto& gd = GD();
  // The load callback runs after a failed read as well, so a caller waiting for it is not left
  // hanging.
  EXPECT_EQ(loaded_, 1);
  EXPECT_EQ(gd.playerData->goldcoin, 0);
  EXPECT_TRUE(gd.DisableDailyChallenge);
  EXPECT_EQ(gd.isFirstGame, 0);  // not a first launch: no tutorial over someone's progress
  const auto aside = FilesStartingWith("Data.json.unreadable");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Read(aside[0]), "{\"goldcoin\": 5000, oops");
  EXPECT_EQ(Json(Read("Data.json"))["goldcoin"], 0);
}

TEST_F(ProfileFiles, InterruptedSaveLeavesTheLastGoodProfile) {
  Load();
  auto& gd = GD();
  gd.playerData->diamond = 42;
  ASSERT_TRUE(gd.SavePlayerData());
  const std::string saved = Read("Data.json");

  // A save that cannot complete (its temporary file cannot be created) reports failure and
  // leaves the file as it was.
  std::filesystem::create_directory(dir_ / "Data.json.tmp");
  gd.playerData->diamond = 99;
  EXPECT_FALSE(gd.SavePlayerData());
  EXPECT_EQ(Read("Data.json"), saved);
  // The folder has to go before the next step can write an ordinary file under the same name.
  std::filesystem::remove(dir_ / "Data.json.tmp");

  // A crash mid-write leaves a partial temporary file beside the intact profile.
  Write("Data.json.tmp", saved.substr(0, 20));
  Launch();
  Load();
  // Loading reads Data.json and takes nothing from the leftover temporary file. The value is 42,
  // not 99, since the save of 99 failed.
  EXPECT_EQ(GD().playerData->diamond, 42);
}

TEST_F(ProfileFiles, OfflineTimeCountsTimersDownOncePerLaunch) {
  Load();
  auto& gd = GD();
  gd.playerData->tiktokController.AddTiktok(clock_, "chest", 10000, timing::TiktokType::A);
  ASSERT_TRUE(gd.SavePlayerData());

  EXPECT_EQ(sign_in_panels_, 1);  // the first launch prompted too
  // Advance counts in microseconds, so this is 7200 seconds, and 10000 - 7200 leaves the chest at
  // 2800. The LL suffix makes the product 64-bit, as 7200000000 is too large for a 32-bit int.
  clock_.Advance(2LL * 3600 * 1000000);
  Launch();
  Load();
  EXPECT_EQ(sign_in_panels_, 2);
  auto* chest = GD().Tiktok()->GetTiktok("chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_FLOAT_EQ(chest->seconds, 2800.0f);

  // Back in the menu scene within the same launch: no second offline step, no second prompt.
  clock_.Advance(600LL * 1000000);
  GD().SavePlayerData();
  Load();
  EXPECT_FLOAT_EQ(GD().Tiktok()->GetTiktok("chest")->seconds, 2800.0f);
  EXPECT_EQ(sign_in_panels_, 2);
}

TEST_F(ProfileFiles, SignInPanelOnlyWhenTodayIsUnclaimed) {
  // Set after SetUp has already launched, which works because the hook reads the field when it is
  // called and not when it is installed.
  signed_in_ = true;
  Load();
  EXPECT_EQ(sign_in_panels_, 0);
}

TEST_F(ProfileFiles, PluginFiresItsHandlersOnceBothFilesAreLoaded) {
  int fired = 0;
  {
    profile::GameDataPlugin plugin;
    // The handlers add different amounts, so 11 shows that both ran; 1 or 10 would point to the
    // one that did. Start does the loading itself, so this test never calls Load.
    plugin.eventTrigger.callback = {[&] { ++fired; }, [&] { fired += 10; }};
    plugin.Start(GD());
  }
  EXPECT_EQ(fired, 11);
  EXPECT_TRUE(GD().Init);
  EXPECT_TRUE(GD().playerData.has_value());
  EXPECT_TRUE(GD().settingData.has_value());
}

TEST(ProfileLists, GrowOnDemandAndReadAbsentAsZero) {
  std::vector<int> cars;
  EXPECT_EQ(profile::GameData::GetListItem(cars, 0), 0);
  EXPECT_EQ(profile::GameData::GetListItem(cars, 9), 0);
  // Writing at index 5 of an empty list fills positions 0 to 4 with zeros. The exact six elements
  // also show that reading index 9 above did not grow the list.
  profile::GameData::SetListItem(cars, 5, 1);
  EXPECT_EQ(cars, (std::vector<int>{0, 0, 0, 0, 0, 1}));
  profile::GameData::SetListItem(cars, 2, 1);
  EXPECT_EQ(cars, (std::vector<int>{0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(profile::GameData::GetListItem(cars, -1), 0);

  profile::PlayerData d;
  EXPECT_EQ(d.GetAdCoinList(2), &d.ad_car_coin);
  EXPECT_EQ(d.GetAdCoinList(1), &d.ad_map_coin);
  // A kind other than 1 or 2 has no list, so callers must be ready for null.
  EXPECT_EQ(d.GetAdCoinList(3), nullptr);
}

TEST(ProfileAwards, CreditBalancesAndHighlight) {
  timing::Clock clock;
  timing::TimeStampManager stamps;
  profile::GameData gd(clock, stamps);
  // Nothing is loaded here, so the profile has to be put in place by hand before an award can be
  // credited.
  gd.playerData = profile::PlayerData{};
  std::vector<std::pair<int, int>> refreshes;
  std::vector<int> new_cars;
  gd.hooks.refresh_lobby = [&](int c, int m) { refreshes.emplace_back(c, m); };
  gd.hooks.new_car = [&](int id) { new_cars.push_back(id); };
  gd.GetAward(1, 500);
  gd.GetAward(2, 7);
  gd.GetAward(3, 2);
  gd.GetAward(4, 6);
  gd.GetAward(5, 3);
  // An unknown kind changes no balance but still refreshes the lobby, with nothing highlighted.
  gd.GetAward(9, 100);
  EXPECT_EQ(gd.playerData->goldcoin, 500);
  EXPECT_EQ(gd.playerData->diamond, 7);
  // The default of 3 plus the 2 awarded.
  EXPECT_EQ(gd.playerData->nitrogen, 5);
  EXPECT_TRUE(gd.playerData->cars.empty());
  EXPECT_EQ(new_cars, std::vector<int>{6});
  // Each pair is the car and map to highlight, with -1 for none. Award kind 4 passes its amount as
  // a car id and kind 5 as a map id. The car goes to the new_car hook and is not entered in the
  // cars list.
  const std::vector<std::pair<int, int>> want = {{-1, -1}, {-1, -1}, {-1, -1}, {6, -1}, {-1, 3}, {-1, -1}};
  EXPECT_EQ(refreshes, want);
}

// Two good saves of 700 then 900 coins: 900 in Data.json, 700 in the backup.
static void SaveTwice(profile::GameData& gd) {
  // Fatal assertions need a function that returns void. A failure here ends only this helper, and
  // the calling test runs on.
  gd.playerData->goldcoin = 700;
  ASSERT_TRUE(gd.SavePlayerData());
  gd.playerData->goldcoin = 900;
  ASSERT_TRUE(gd.SavePlayerData());
}

TEST_F(ProfileFiles, ValidJsonThatIsNotASoundProfileIsRecoveredLikeAnUnreadableOne) {
  // Each once loaded as a profile of 0 coins and then pushed the good backup out.
  for (const char* bad : {"{}", R"({"goldcoin": "1560"})", R"({"goldcoin": 5, "achieveData": []})", "[1, 2]", "7"}) {
    SCOPED_TRACE(bad);
    // Each round needs an empty folder, or files set aside in the round before would be counted
    // again below.
    for (const auto& f : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(f.path());
    Launch();
    Load();
    SaveTwice(GD());
    Write("Data.json", bad);
    Launch();
    Load();
    // The bad text took the place of the 900 save, so the backup's 700 is the newest sound profile
    // left.
    EXPECT_EQ(GD().playerData->goldcoin, 700);
    EXPECT_FALSE(GD().DisableDailyChallenge);
    const auto aside = FilesStartingWith("Data.json.unreadable");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0]), bad);
    // This save moves the current Data.json to the backup. Had the bad text been left in place, it
    // would now overwrite the good 700.
    ASSERT_TRUE(GD().SavePlayerData());
    EXPECT_EQ(Json(Read("Data.json.bak"))["goldcoin"], 700);
  }
}

TEST_F(ProfileFiles, AMissingProfileWithAGoodBackupIsRestoredNotStartedAnew) {
  Load();
  SaveTwice(GD());
  std::filesystem::remove(dir_ / "Data.json");
  // The first Load logged its own first_app_open, which would hide whether the second launch logs
  // one.
  events_.clear();
  Launch();
  Load();
  EXPECT_EQ(GD().playerData->goldcoin, 700);
  EXPECT_EQ(GD().isFirstGame, 0);
  EXPECT_TRUE(events_.empty());  // no "first_app_open"
  ASSERT_TRUE(GD().SavePlayerData());
  EXPECT_EQ(Json(Read("Data.json.bak"))["goldcoin"], 700);
}

TEST_F(ProfileFiles, RecoveryPrefersTheProfileHeldInMemoryToAnOlderBackup) {
  for (const char* damaged : {"", "{\"goldcoin\": 5, oops"}) {
    SCOPED_TRACE(damaged);
    for (const auto& f : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(f.path());
    Launch();
    Load();
    // Three values tell the sources apart: after these steps the backup holds 100, the file 200
    // and memory 300. Whichever amount comes back shows where recovery took it from.
    GD().playerData->goldcoin = 100;
    ASSERT_TRUE(GD().SavePlayerData());
    GD().playerData->goldcoin = 200;
    ASSERT_TRUE(GD().SavePlayerData());
    GD().playerData->goldcoin = 300;  // held, not yet saved
    Write("Data.json", damaged);
    Load();  // the menu scene again, in the same launch
    EXPECT_EQ(GD().playerData->goldcoin, 300);
    EXPECT_EQ(Json(Read("Data.json"))["goldcoin"], 300);
  }
}

TEST_F(ProfileFiles, AProfileThatIsAFolderIsKeptAsideAndRestored) {
  Load();
  SaveTwice(GD());
  std::filesystem::remove(dir_ / "Data.json");
  std::filesystem::create_directory(dir_ / "Data.json");
  Launch();
  Load();  // once threw ios_base::failure
  EXPECT_EQ(GD().playerData->goldcoin, 700);
  // The helper counts folders as well as files, so the renamed folder is found here.
  EXPECT_EQ(FilesStartingWith("Data.json.unreadable").size(), 1u);
  EXPECT_EQ(Json(Read("Data.json"))["goldcoin"], 700);
}

TEST(ProfileSaves, AFolderThatCannotBeWrittenIsReportedOnceAndRetried) {
  test_support::ScratchDir scratch{"unwritable"};
  const auto file = scratch.path() / "not-a-folder";
  // An ordinary file stands where the folder should be, so nothing can be created beneath it. This
  // fails for any user, whereas removed write permission may not stop an administrator.
  std::ofstream(file) << "x";
  timing::Clock clock;
  timing::TimeStampManager stamps;
  profile::GameData gd(clock, stamps);
  gd.SetFolder(std::make_shared<engine::WritableFolder>(file));
  std::vector<std::string> notices;
  gd.hooks.save_failed = [&](const std::string& m) { notices.push_back(m); };
  gd.playerData = profile::PlayerData{};
  EXPECT_FALSE(gd.SavePlayerData());
  EXPECT_FALSE(gd.SavePlayerData());
  EXPECT_TRUE(gd.SaveFailing());
  // Both saves were tried and both failed, but the notice comes only with the first failure, so a
  // player is not told again at each save.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("not-a-folder"), std::string::npos) << notices[0];
}

TEST_F(ProfileFiles, HandEditedTicksAndHugeTimerListsLoadWithinBounds) {
  // 50,000 timers once took minutes to load; INT64_MIN ticks overflowed the offline time.
  nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
  for (int i = 0; i < 50000; ++i) {
    keys.push_back("t" + std::to_string(i));
    values.push_back({{"name", "t" + std::to_string(i)}, {"seconds", 60}, {"phase", 0}, {"type", 0}});
  }
  nlohmann::json doc = {{"goldcoin", 5},
                        {"offline_ticks", INT64_MIN},
                        {"tiktokController", {{"dict", {{"m_keys", keys}, {"m_values", values}}}}}};
  Write("Data.json", doc.dump());
  Load();
  ASSERT_TRUE(GD().playerData);
  EXPECT_EQ(GD().playerData->goldcoin, 5);
  const auto& timers = GD().playerData->tiktokController.dict;
  EXPECT_EQ(timers.size(), timing::TikTokItemDictionary::kMaxTimers);
  // Timers are kept from the front of the list until the limit. Names count from zero, so t1023 is
  // the 1024th and last one kept, and t1024 the first one dropped.
  ASSERT_NE(timers.Find("t1023"), nullptr);
  EXPECT_EQ(timers.Find("t1024"), nullptr);
  EXPECT_TRUE(GD().Init);  // the offline step ran
}
