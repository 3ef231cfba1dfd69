#pragma once
// The values of the framework configuration, as a packager sets them in the configuration file
// (content/config/QBConfig.json). Every field has the default it has when the file leaves it out.
#include <cstdint>
#include <string>

#include "framework/qb_enums.h"
#include "framework/qb_group.h"

namespace QB {

struct QBConfigData {
  StringTable NetConfigs;
  StringTable AbTestDic;
  StringTable QrConfigs;
  QBGroupTable CustomDic;
  QBGroupTable AdConfigDic;
  std::string ChannelName = "default";
  QBLoadType LoadType = QBLoadType::OnlyTextInEditor;
  int32_t DataVersion = 1;
  int32_t CodeVersion = 1;
  std::string VersionName = "1.0.0";
  int32_t GameId = 1;
  bool IsDebugTestUrl = false;
  bool IsDebugDeviceID = false;
  std::string DebugDeviceUniqueID = "DebugDeviceUniqueID";
  bool IsDebugOpenId = false;
  std::string DebugOpenId = "123456";
  StringTable TestDeviceIds;
  // Key and initialisation vector of the string cipher (16 characters).
  std::string AesIv = "k47Rivten-318904";
  // The local log file: size cap of one file and how many files of earlier starts are kept.
  int32_t LogFileMaxKiB = 1024;
  int32_t LogFileCount = 5;
};

}  // namespace QB
