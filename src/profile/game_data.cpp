#include "profile/game_data.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>

#include "clock/clock.h"
#include "clock/time_stamp_manager.h"
#include "profile/profile_check.h"
#include "profile/profile_json.h"

namespace profile {

namespace {

std::string Bare(const std::string& name) { return !name.empty() && name.front() == '/' ? name.substr(1) : name; }

}  // namespace

std::string GameData::ProfileFile() const { return Bare(gameDataFileName); }
std::string GameData::SettingFile() const { return Bare(settingFileName); }
std::string GameData::ProfileBackupFile() const { return ProfileFile() + ".bak"; }

void GameData::LoadData(std::function<void()> cb) {
  callback = std::move(cb);
  loadedfilecount = 0;
  LoadSettingData();
  LoadPlayerData();
}

void GameData::LoadSettingData() {
  bool exists = false;
  std::optional<SettingData> parsed;
  if (folder_ && folder_->Exists(SettingFile())) {
    exists = true;
    if (auto text = folder_->ReadText(SettingFile())) parsed = SettingDataFromText(*text);
    if (parsed) settingData = *parsed;
  }
  if ((!exists && !settingData) || (exists && !parsed)) {
    settingData = SettingData{};
    SaveSettingData();
  }
  LoadedFile(settingFileName);
}

std::optional<PlayerData> GameData::ReadBackup() const {
  if (!folder_) return std::nullopt;
  auto text = folder_->ReadText(ProfileBackupFile());
  if (!text) return std::nullopt;
  std::string problem;
  auto backup = SoundProfileFromText(*text, problem);
  if (!backup) spdlog::warn("{} is not a usable profile either: {}", ProfileBackupFile(), problem);
  return backup;
}

void GameData::SetAsideUnreadable() {
  const std::string aside = ProfileFile() + ".unreadable-" + std::to_string(clock_->NowMillis());
  if (folder_->Rename(ProfileFile(), aside))
    spdlog::warn("unreadable {} kept as {}", ProfileFile(), aside);
  else
    spdlog::error("could not keep the unreadable {} aside", ProfileFile());
}

void GameData::StartNewProfile() {
  DisableDailyChallenge = true;
  if (!playerData) playerData = PlayerData{};
  SavePlayerData();
}

// The profile to go on with when Data.json is empty or not a sound profile, best first: the one
// held in memory (a second arrival in the menu scene holds the newest progress), the backup, a
// new profile. True when one of the first two was taken (and written back).
bool GameData::Recover(const std::string& why) {
  if (playerData) {
    spdlog::warn("{} is {}: the profile held in memory is written again", ProfileFile(), why);
    SavePlayerData();
    return true;
  }
  if (auto backup = ReadBackup()) {
    spdlog::warn("{} is {}: restored from {}", ProfileFile(), why, ProfileBackupFile());
    playerData = std::move(*backup);
    WriteProfile(*playerData);
    return true;
  }
  return false;
}

void GameData::LoadPlayerData() {
  if (!folder_) {
    spdlog::error("LoadPlayerData: no writable folder");
    return;
  }
  std::error_code ec;
  const bool occupied = std::filesystem::exists(std::filesystem::symlink_status(folder_->PathOf(ProfileFile()), ec));
  if (!occupied) {
    // A lost file with a good backup is restored, never replaced by a new profile: that would
    // also push the backup out at the next save.
    if (!playerData) {
      if (auto backup = ReadBackup()) {
        spdlog::warn("{} is missing: restored from {}", ProfileFile(), ProfileBackupFile());
        playerData = std::move(*backup);
        WriteProfile(*playerData);
        LoadedFile(gameDataFileName);
        return;
      }
    }
    spdlog::info("SavePlayerData File Not Exists");
    StartNewProfile();
    if (hooks.log_event) hooks.log_event("first_app_open");
    isFirstGame = 1;
    LoadedFile(gameDataFileName);
    return;
  }
  const std::optional<std::string> text = folder_->ReadText(ProfileFile());  // nothing for a folder
  const bool empty = text && (text->empty() || *text == kUtf8Bom);
  std::string problem = text ? "" : "not a readable file";
  if (text && !empty) {
    if (auto parsed = SoundProfileFromText(*text, problem)) {
      playerData = std::move(*parsed);
      LoadedFile(gameDataFileName);
      return;
    }
  }
  // An empty file is what a torn write leaves behind; a file that is not a sound profile is kept
  // aside for the player, never overwritten and never copied over the backup.
  if (empty) {
    spdlog::info("SavePlayerData File Is Empty");
    DisableDailyChallenge = true;
  } else {
    spdlog::error("{} is not a usable profile: {}", ProfileFile(), problem);
    SetAsideUnreadable();
  }
  if (!Recover(empty ? "empty" : "not a usable profile")) {
    if (!empty) spdlog::error("there is no usable {}: starting a new profile", ProfileBackupFile());
    StartNewProfile();
    if (empty) spdlog::error("{} is empty", ProfileFile());
  }
  LoadedFile(gameDataFileName);
}

void GameData::LoadedFile(std::string_view /*file_name*/) {
  ++loadedfilecount;
  if (loadedfilecount == 2) {
    PrepareData();
    if (callback) callback();
  }
}

void GameData::PrepareData() {
  if (Init) return;
  const timing::LocalDateTime now = clock_->Now();
  const std::int64_t ticks = playerData ? playerData->offline_ticks : 0;
  const timing::LocalDateTime last = timing::Clock::FromTicks(ticks);
  const double offline_seconds = static_cast<double>(timing::TiktokController::TimeDiff(now, last)) / 1e6;
  if (playerData) playerData->tiktokController.OfflineTiming(offline_seconds);
  if (hooks.today_sign_in && !hooks.today_sign_in() && hooks.open_sign_in_panel) hooks.open_sign_in_panel();
  Init = true;
  stamps_->AddTimeStamp("Online");
  if (hooks.mark_online) hooks.mark_online();
  spdlog::info("CurrentCulture:{} offline_ticks:{}", numbers_ ? numbers_->LocaleName() : "en_US", ticks);
  spdlog::info("online at {}, last offline at {}", timing::Clock::Format(now), timing::Clock::Format(last));
  spdlog::info("offline for {}s", offline_seconds);
}

bool GameData::WriteProfile(const PlayerData& data) {
  const std::string text = ToJson(data).dump();
  if (text.empty()) {
    spdlog::error("SavePlayerData: the profile serialised to nothing");
    return false;
  }
  // Keep the file being replaced as the backup, but only when it is itself a good profile:
  // a damaged file must never push out the last good one.
  if (folder_->Exists(ProfileFile())) {
    std::string problem;
    if (auto old = folder_->ReadText(ProfileFile()); old && SoundProfileFromText(*old, problem)) {
      if (!folder_->WriteTextAtomic(ProfileBackupFile(), *old))
        spdlog::warn("could not refresh {}", ProfileBackupFile());
    }
  }
  if (!folder_->WriteTextAtomic(ProfileFile(), std::string(kUtf8Bom) + text)) {
    ReportSaveFailure();
    return false;
  }
  saveFailing_ = false;
  spdlog::info("SavePlayerData succeeded");
  return true;
}

// Every failed save is logged and the next save moment tries again; the player is told once.
void GameData::ReportSaveFailure() {
  const std::string message = "the profile could not be saved in " + folder_->Path().string() +
                              " (the folder cannot be written); progress since the last save is kept in memory only";
  spdlog::error("SavePlayerData failed: {}", message);
  saveFailing_ = true;
  if (!saveFailureReported_ && hooks.save_failed) hooks.save_failed(message);
  saveFailureReported_ = true;
}

bool GameData::SavePlayerData() {
  if (!playerData) {
    spdlog::info("playerData==null");
    return false;
  }
  if (!folder_) {
    spdlog::error("SavePlayerData: no writable folder");
    return false;
  }
  playerData->offline_ticks = clock_->NowTicks();
  return WriteProfile(*playerData);
}

bool GameData::SaveSettingData() {
  if (!settingData || !folder_) return false;
  return folder_->WriteTextAtomic(SettingFile(), ToJson(*settingData).dump());
}

void GameData::GetAward(int awardType, int num) {
  int car = -1, map = -1;
  if (playerData) {
    switch (awardType) {
      case 1:
        playerData->goldcoin += num;
        break;
      case 2:
        playerData->diamond += num;
        break;
      case 3:
        playerData->nitrogen += num;
        break;
      case 4:
        if (hooks.new_car) hooks.new_car(num);
        car = num;
        break;
      case 5:
        if (hooks.new_map) hooks.new_map(num);
        map = num;
        break;
      default:
        break;
    }
  }
  if (hooks.refresh_lobby) hooks.refresh_lobby(car, map);
}

void GameDataPlugin::Start(GameData& gd) {
  // The handlers are copied: the notification may outlive this scene's plugin.
  gd.callback = [handlers = eventTrigger.callback]() {
    for (const auto& handler : handlers)
      if (handler) handler();
  };
  gd.loadedfilecount = 0;
  gd.LoadSettingData();
  gd.LoadPlayerData();
}

}  // namespace profile
