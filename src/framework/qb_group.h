#pragma once
// One typed value of the configuration's custom and ad tables. Only the member that matches
// m_Type is meaningful. Fonts and sprites are resource names; a scene object is a slash path
// from the framework root (or from the scene's top-level objects).
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/math.h"
#include "framework/qb_enums.h"

namespace QB {

struct QBGroup {
  std::string m_Name;
  DataType m_Type = DataType::String;
  std::string m_Tooltip;
  std::string mFontValue;
  std::string mSpriteValue;
  std::string mStrValue;
  int32_t mIntValue = 0;
  bool mBoolValue = false;
  engine::Vec3 mVec3Value;
  float mFloatValue = 0;
  std::string mGameObject;
  int32_t mDataStatus = 0;
};

using QBGroupTable = std::map<std::string, QBGroup, std::less<>>;
using StringTable = std::map<std::string, std::string, std::less<>>;

}  // namespace QB
