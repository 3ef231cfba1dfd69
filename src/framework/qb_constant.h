/*
 * Gathers fixed texts and numbers as compile-time constants, with no state and no functions. The
 * nested structs serve only as scopes, and code reads the constants directly, as QBConfigComponent
 * does with Config::ShowNetLog and the Notification values. The texts are views of string
 * literals, so they stay valid for the whole run and can be kept without copying. As static
 * constexpr members they are implicitly inline, so the header can be included from many sources
 * without duplicate definitions.
 */
#pragma once
// The framework's fixed names: ad kind labels, configuration keys, native custom methods, server
// protocol keys, notification ids, stored player values and asset load priorities.
#include <array>
#include <cstdint>
#include <string_view>

namespace QB {

// The same identifier can mean different things in two scopes: QBConstant::ActionName is a struct,
// while NetKey::ActionName is the text "mCommand". Qualify the names fully where both are in use.
struct QBConstant {
  struct Standard {
    static constexpr std::string_view NameSpace = "QB.Main";
    static constexpr std::string_view FilePrefix = "QB";
    static constexpr std::string_view HFFilePrefix = "HF";
    static constexpr std::string_view HFNameSpace = "QB.Hotfix";
    // The path parts carry no slash, so code that joins them has to add the separator itself.
    static constexpr std::string_view PATH_UI = "UI";
    static constexpr std::string_view PATH_Modules = "Modules";
  };

  // AdName has seven entries because the kind is used directly as the index. Kinds 0 and 5 have an
  // empty name but must keep their places: without the entry for 5, kind 6 would index past the
  // end. A value of 7 or more has no entry, so check the range before indexing.
  struct Config {
    // Display names of the ad kinds 0..6, indexed by AdsType value.
    static constexpr std::array<std::string_view, 7> AdName = {"",         "顶部banner", "底部banner", "插屏广告",
                                                               "激励视频", "",           "全面屏"};
    // Configuration keys. The cipher key and IV is no longer a constant of the code: its value
    // lives in the configuration file under this key.
    static constexpr std::string_view AesIv = "AesIv";
    // A key is found only if its text equals the one in the configuration, so a change here needs
    // the same change in the files already in use. Entry names inside CustomDic and AdConfigDic
    // are free, and ParseQBConfig gives no notice for a misspelt one.
    static constexpr std::string_view TextFont = "TextFont";
    static constexpr std::string_view TextSize = "TextSize";
    static constexpr std::string_view TextSizeDelta = "TextSizeDelta";
    static constexpr std::string_view GameVersion = "GameVersion";
    static constexpr std::string_view GameCode = "GameCode";
    static constexpr std::string_view ResourceServer = "ResourceServer";
    static constexpr std::string_view ResourceTestServer = "ResourceTestServer";
    // The keys with the iOS prefix are entries of their own. Looking up "GameVersion" does not
    // fall back to "iOSGameVersion" or the other way round; the caller chooses the key.
    static constexpr std::string_view iOSGameVersion = "iOSGameVersion";
    static constexpr std::string_view iOSGameCode = "iOSGameCode";
    static constexpr std::string_view iOSResourceServer = "iOSResourceServer";
    static constexpr std::string_view GameType = "GameType";
    static constexpr std::string_view ProjName = "ProjName";
    static constexpr std::string_view Proj = "Proj";
    // The Web keys are likewise separate texts, and there is no "WebResourceServer" beside them as
    // there is an "iOSResourceServer".
    static constexpr std::string_view WebProjName = "WebProjName";
    static constexpr std::string_view WebGameVersion = "WebGameVersion";
    static constexpr std::string_view WebGameCode = "WebGameCode";
    static constexpr std::string_view ForcedUpdateVersion = "ForcedUpdateVersion";
    static constexpr std::string_view NeedUpgradeResourceVersion = "NeedUpgradeResourceVersion";
    static constexpr std::string_view InternalResourceVersion = "InternalResourceVersion";
    static constexpr std::string_view ShowAllLog = "ShowAllLog";
    // Looked up in CustomDic by QBConfigComponent::IsShowNetLog, but only when the platform bridge
    // is not in debug mode. An absent entry reads as false without a log line.
    static constexpr std::string_view ShowNetLog = "ShowNetLog";
    // QBConfigComponent::IsGM spells this key as its own literal, so changing the text here alone
    // would not change what that method reads.
    static constexpr std::string_view IsGM = "IsGM";
    static constexpr std::string_view OpenCheckNet = "OpenCheckNet";
    static constexpr std::string_view RemoteConfig = "RemoteConfig";
    static constexpr std::string_view CanShowVideoView = "CanShowVideoView";
    static constexpr std::string_view CanShowBannerView = "CanShowBannerView";
    static constexpr std::string_view AdVideoViewNode = "AdVideoViewNode";
    static constexpr std::string_view BottomBannerNode = "BottomBannerNode";
    static constexpr std::string_view TopBannerNode = "TopBannerNode";
  };

  // Names of native custom methods.
  struct ActionName {
    // In this group the identifier and the text are the same except for GPLogin. Go by the text
    // when matching a method name, since that is what a caller passes on.
    static constexpr std::string_view GotoReview = "GotoReview";
    static constexpr std::string_view SubmitScore = "SubmitScore";
    static constexpr std::string_view LeaderboardScores = "LeaderboardScores";
    static constexpr std::string_view CopyTextToClipboard = "CopyTextToClipboard";
    static constexpr std::string_view ExitGame = "ExitGame";
    static constexpr std::string_view JoinQQGroup = "JoinQQGroup";
    static constexpr std::string_view LoadTopScores = "LoadTopScores";
    static constexpr std::string_view LoadCurrentPlayerScore = "LoadCurrentPlayerScore";
    static constexpr std::string_view LoadPlayerCenteredScores = "LoadPlayerCenteredScores";
    static constexpr std::string_view GetLeaderboardPlayIcon = "GetLeaderboardPlayIcon";
    static constexpr std::string_view ShowSavedGamesUI = "ShowSavedGamesUI";
    // The text is "Login", without the prefix of the identifier, so a search for "GPLogin" will
    // not find uses of the text itself.
    static constexpr std::string_view GPLogin = "Login";
    static constexpr std::string_view WriteSnapshot = "WriteSnapshot";
    static constexpr std::string_view ResolvedSnapshot = "ResolvedSnapshot";
    static constexpr std::string_view LoadSnapshot = "LoadSnapshot";
    static constexpr std::string_view LogNormal = "LogNormal";
    static constexpr std::string_view LogEvent = "LogEvent";
    static constexpr std::string_view LogPerfStart = "LogPerfStart";
    static constexpr std::string_view LogPerfStop = "LogPerfStop";
    // This text is also the beginning of "LogExceptionStr". Compare whole names, as a prefix test
    // would take one for the other.
    static constexpr std::string_view LogException = "LogException";
    static constexpr std::string_view LogExceptionStr = "LogExceptionStr";
    static constexpr std::string_view LocalNotification = "LocalNotification";
    static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view GetDeviceLevel = "GetDeviceLevel";
    static constexpr std::string_view CMPPolicy = "CMPPolicy";
  };

  // Keys of the server command protocol.
  struct NetKey {
    // Many identifiers here differ from their text, as this one does with "lib-encoding". Both
    // sides of the protocol have to use the same text, while the C++ identifier can be renamed
    // freely.
    static constexpr std::string_view AcceptEncoding = "lib-encoding";
    static constexpr std::string_view ActionName = "mCommand";
    static constexpr std::string_view RequestMsg = "requestMsg";
    static constexpr std::string_view ResponseMsg = "responseMsg";
    // Not the same key as Time below: this one is "mTimestamp", that one "time".
    static constexpr std::string_view TimeName = "mTimestamp";
    static constexpr std::string_view NetData = "mData";
    static constexpr std::string_view Error = "mError";
    static constexpr std::string_view ChannelIdKey = "mChannelId";
    static constexpr std::string_view DeviceIdKey = "mDeviceId";
    static constexpr std::string_view PlayerIdKey = "mPlayerId";
    static constexpr std::string_view VersionKey = "mVersion";
    static constexpr std::string_view Time = "time";
    static constexpr std::string_view KeepHeartBeat = "keepHeartBeat";
    static constexpr std::string_view Advice = "advice";
    static constexpr std::string_view FindMail = "findMail";
    static constexpr std::string_view DeleteMail = "deleteMail";
    static constexpr std::string_view CheckMail = "checkMail";
    static constexpr std::string_view ReceiveAward = "receiveAward";
    static constexpr std::string_view ReceiveNotice = "receiveNotice";
    static constexpr std::string_view FindNotice = "findNotice";
    static constexpr std::string_view UploadData = "uploadData";
    // The text is "midAutumnLottery", narrower than the identifier suggests.
    static constexpr std::string_view Lottery = "midAutumnLottery";
    static constexpr std::string_view FindCondition = "findCondition";
    static constexpr std::string_view FindDictionaryApi = "findDictionaryApi";
    static constexpr std::string_view FindLeaderBoard = "findLeaderBoard";
    static constexpr std::string_view FindCrossFirstRank = "findCrossFirstRank";
    static constexpr std::string_view CheckAndEditName = "checkAndEditName";
  };

  struct Notification {
    // OnDictionaryLoaded pushes this id together with the LANGUAGE text once a dictionary has been
    // read. A listener for that change must therefore use this id, not EID_UI_LANGUAGE, which is a
    // separate number, one higher.
    static constexpr int32_t EID_UI_BASE = 90000;
    static constexpr int32_t EID_UI_LANGUAGE = 90001;
    static constexpr std::string_view LANGUAGE = "Language";
    static constexpr std::string_view ORIENTATION = "Orientation";
  };

  // Names of stored player values.
  struct Player {
    // A stored value is found again only under the name it was saved with, so changing one of
    // these texts leaves existing values behind under the old name. This one has the same text as
    // a top-level key of the configuration file, but the two are separate values.
    static constexpr std::string_view DataVersion = "DataVersion";
    static constexpr std::string_view UserData = "UserData";
    static constexpr std::string_view DailyMissionData = "DailyMissionData";
    static constexpr std::string_view AchieveData = "AchieveData";
    static constexpr std::string_view GameData = "GameData";
    static constexpr std::string_view ShopData = "ShopData";
    static constexpr std::string_view LastPlayLevelData = "LastPlayLevelData";
    // This name and the next carry a "play." prefix that the others lack; the prefix is part of
    // the key and must be kept.
    static constexpr std::string_view NeedOffLine = "play.needOffLine";
    static constexpr std::string_view OfflineTime = "play.offlineTime";
    static constexpr std::string_view OffLineData = "OffLineData";
    static constexpr std::string_view EnterGameTimes = "EnterGameTimes";
    static constexpr std::string_view GamingSoundSwitch = "GamingSoundSwitch";
    static constexpr std::string_view MusicSwitch = "MusicSwitch";
    static constexpr std::string_view VibrateSwitch = "VibrateSwitch";
    static constexpr std::string_view RockerSwitch = "RockerSwitch";
    static constexpr std::string_view CameraCoefficient = "CameraCoefficient";
    static constexpr std::string_view SoundDelay = "SoundDelay";
  };

  // Asset load priorities.
  struct AssetPriority {
    // The values run from 0 to 100 and several kinds share one, as the three at 100 do. A priority
    // therefore cannot be used to tell which kind of asset is meant, and these constants cannot
    // all be case labels of one switch.
    static constexpr int32_t ConfigAsset = 100;
    static constexpr int32_t DataTableAsset = 100;
    static constexpr int32_t DictionaryAsset = 100;
    static constexpr int32_t FontAsset = 50;
    static constexpr int32_t MusicAsset = 20;
    // The lowest value in the group; a new constant below 0 would fall outside the range used
    // here.
    static constexpr int32_t SceneAsset = 0;
    static constexpr int32_t SoundAsset = 30;
    static constexpr int32_t UIFormAsset = 50;
    // The 90 lies between the 100 of the configuration, table and dictionary assets and the 80 of
    // AircraftAsset. Keep that gap when changing either neighbour, or the two aircraft kinds no
    // longer differ in priority.
    static constexpr int32_t MyAircraftAsset = 90;
    static constexpr int32_t AircraftAsset = 80;
    static constexpr int32_t ThrusterAsset = 30;
    static constexpr int32_t WeaponAsset = 30;
    static constexpr int32_t ArmorAsset = 30;
    static constexpr int32_t BulletAsset = 80;
    static constexpr int32_t AsteroidAsset = 80;
    static constexpr int32_t EffectAsset = 80;
  };
};

}  // namespace QB
