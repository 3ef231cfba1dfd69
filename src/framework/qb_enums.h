#pragma once
// Enumerations the framework and the game share. Values are the ones stored and exchanged with
// the native side, so they only ever grow at the end. The ad kinds and answer statuses live with
// the ad record in bridge/ad_types.h.
#include <cstdint>

namespace QB {

// Form in which text assets are loaded.
enum class QBLoadType : int32_t { Text = 0, Bytes = 1, OnlyTextInEditor = 2, Json = 3 };

// Which member of a QBGroup record holds its value.
enum class DataType : int32_t {
  String = 0,
  Font = 1,
  Sprite = 2,
  Int = 3,
  Bool = 4,
  Vector3 = 5,
  Float = 6,
  GameObject = 7,
};

enum class EnumNetWorkState : int32_t { None = -1, No = 0, Wifi = 1, Mobile = 2, AloneAPPNotNet = 3 };

enum class LoadingStatus : int32_t {
  LS_None = 0,
  LS_RequestCommonData = 1,
  LS_CheckDataVersion = 2,
  LS_IntSdk = 3,
  LS_RequestUserData = 4,
  LS_CheckDataLoadFinish = 5,
  LS_ResetAllUserData = 6,
  LS_InitData1 = 7,
  LS_CheckData1LoadFinish = 8,
  LS_InitData2 = 9,
  LS_CheckData2LoadFinish = 10,
  LS_LoadFinish = 11,
};

enum class WGProcess : int32_t {
  PS_READY = 0,
  PS_START = 1,
  PS_WAIT = 2,
  PS_WAIT_2 = 3,
  PS_WAIT_3 = 4,
  PS_WAIT_4 = 5,
  PS_WAIT_5 = 6,
  PS_END = 7,
};

enum class Orientation : int32_t { LANDSCAPE = 1, PORTRAIT = 2 };

// Type of a remote configuration value.
enum class QBDataType : int32_t { Int = 1, Long = 2, Double = 3, Bool = 4, Json = 5, String = 6 };

enum class QualityLevelType : uint8_t { Fastest = 0, Fast = 1, Simple = 2, Good = 3, Beautiful = 4, Fantastic = 5 };

enum class RelationType : uint8_t { Unknown = 0, Friendly = 1, Neutral = 2, Hostile = 3 };

enum class ERequestStatus : int32_t { RS_NONE = 0, RS_MYDATA = 1, RS_URL = 2, RS_END = 3 };

enum class ERequestConnectType : int32_t { RCT_NONE = 0, RCT_Http = 1, RCT_SocketIO = 2, RCT_WSocket = 3 };

// What GameEntryBase::Shutdown is asked to do.
enum class ShutdownType : int32_t { None = 0, Restart = 1, Quit = 2 };

}  // namespace QB
