#pragma once
// GameData: the single in-memory owner of the saved profile and settings, plus the flags that
// live only for one launch. Loaded from, and saved to, the writable folder:
//   Data.json          the profile (UTF-8 with a byte-order mark)
//   SettingData.json   the settings (UTF-8 without one)
//   Data.json.bak      the previous good profile, refreshed before every profile save
//   Data.json.unreadable-<ms>  a profile file that was not a sound profile, kept aside for recovery
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/writable_folder.h"
#include "profile/player_data.h"
#include "profile/setting_data.h"
#include "tables/number_text.h"

namespace timing {
class Clock;
class TimeStampManager;
}  // namespace timing

namespace profile {

// What the profile needs from the layers above it; each is optional. The app wires them.
struct GameDataHooks {
  std::function<void(std::string_view event)> log_event;  // analytics event without parameters ("first_app_open")
  std::function<void(int car_id)> new_car;                // analytics: a car was awarded
  std::function<void(int map_id)> new_map;                // analytics: a map was awarded
  std::function<void(int car_id, int map_id)>
      refresh_lobby;                         // lobby refresh with highlights (-1 none), if a menu exists
  std::function<bool()> today_sign_in;       // has today's sign-in been claimed
  std::function<void()> open_sign_in_panel;  // open "SignInPanel"
  std::function<void()> mark_online;         // extra work after the "Online" stamp (optional)
  // The profile could not be saved (the folder cannot be written); called once per launch, for a
  // notice to the player. Later save moments keep trying.
  std::function<void(const std::string& message)> save_failed;
};

class GameData {
 public:
  // One per game context: `clock` dates the offline time and the saves, `stamps` gets "Online".
  // `numbers`: the culture its start-up diagnostic names (en_US without one).
  GameData(timing::Clock& clock, timing::TimeStampManager& stamps, const tables::NumberText* numbers = nullptr)
      : clock_(&clock), stamps_(&stamps), numbers_(numbers) {}
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  bool isDebug = false;
  std::optional<PlayerData> playerData;
  std::optional<SettingData> settingData;
  bool DisableDailyChallenge = false;
  bool Init = false;
  std::function<void()> callback;  // fired once both files are loaded
  bool IsChallenge = false;
  int loadedfilecount = 0;
  std::string gameDataFileName = "/Data.json";
  int isFirstGame = 0;
  std::string settingFileName = "/SettingData.json";

  GameDataHooks hooks;

  // The writable folder the files live in. Must be set before loading or saving.
  void SetFolder(std::shared_ptr<const engine::WritableFolder> folder) { folder_ = std::move(folder); }
  // Not owned: the folder must outlive every load and save (the app's host holds it).
  void SetFolder(const engine::WritableFolder& folder) {
    folder_ = std::shared_ptr<const engine::WritableFolder>(&folder, [](const engine::WritableFolder*) {});
  }
  const engine::WritableFolder* Folder() const { return folder_.get(); }

  void LoadData(std::function<void()> cb);
  void LoadSettingData();
  void LoadPlayerData();
  void LoadedFile(std::string_view file_name);
  void PrepareData();
  // Both return false (leaving the old file in place) when nothing could be written.
  bool SavePlayerData();
  bool SaveSettingData();
  // The last profile save failed: the progress since the one before is in memory only.
  bool SaveFailing() const { return saveFailing_; }

  // Credits reward code 1 coins, 2 gems, 3 nitrogen; 4 car / 5 map only log and highlight.
  void GetAward(int awardType, int num);

  // The current profile's timer store, or nullptr before a profile is loaded.
  timing::TiktokController* Tiktok() { return playerData ? &playerData->tiktokController : nullptr; }

  template <class T>
  static T GetListItem(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
    return list[static_cast<std::size_t>(index)];
  }
  template <class T>
  static void SetListItem(std::vector<T>& list, int index, T value) {
    if (index < 0) return;
    if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1);
    list[static_cast<std::size_t>(index)] = std::move(value);
  }

  std::string ProfileFile() const;        // "Data.json"
  std::string SettingFile() const;        // "SettingData.json"
  std::string ProfileBackupFile() const;  // "Data.json.bak"

 private:
  bool WriteProfile(const PlayerData& data);
  std::optional<PlayerData> ReadBackup() const;
  void SetAsideUnreadable();
  void StartNewProfile();
  bool Recover(const std::string& why);
  void ReportSaveFailure();

  bool saveFailing_ = false;
  bool saveFailureReported_ = false;

  timing::Clock* clock_;
  timing::TimeStampManager* stamps_;
  const tables::NumberText* numbers_;
  std::shared_ptr<const engine::WritableFolder> folder_;
};

// The menu scene's loader: fires every handler of `eventTrigger.callback` once both files are loaded.
struct GameDataLoaderCallbackEventTrigger {
  std::vector<std::function<void()>> callback;
};

class GameDataPlugin {
 public:
  GameDataLoaderCallbackEventTrigger eventTrigger;
  // Runs when the menu scene starts.
  void Start(GameData& data);
};

}  // namespace profile
