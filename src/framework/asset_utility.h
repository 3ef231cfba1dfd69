#pragma once
// Names of the framework's asset files ("Assets/GameMain/NResources/..."), and where such a
// name lives in this game's content: under the resource folder "framework/".
#include <string>
#include <string_view>

#include "framework/qb_enums.h"

namespace QB {

struct AssetUtility {
  static std::string GetConfigAsset(std::string_view name, QBLoadType loadType);
  static std::string GetDataTableAsset(std::string_view name, QBLoadType loadType);
  // {language}/Dictionaries/{name}.xml|bytes|json by load type.
  static std::string GetDictionaryAsset(std::string_view language, std::string_view name, QBLoadType loadType);
  static std::string GetFontAsset(std::string_view name);
  static std::string GetSoundAsset(std::string_view name, std::string_view format);
  static std::string GetUIAsset(std::string_view name, std::string_view root);
  static std::string GetTextureAsset(std::string_view name, std::string_view root);
  static std::string GetUIFullPathAsset(std::string_view name, std::string_view root);
  static std::string GetModuleFullPathAsset(std::string_view name, std::string_view root);
  // With an empty module: {root}/{name}.png.
  static std::string GetUISpriteAsset(std::string_view name, std::string_view module, std::string_view root);
  static std::string GetUIMaterialAsset(std::string_view name, std::string_view root);
  static std::string GetMaterialAsset(std::string_view name, bool other);
  static std::string GetHotfixDLLAsset(std::string_view name);
  static std::string GetSceneAsset(std::string_view name);
  static std::string GetEntityAsset(std::string_view name);
  static std::string GetUIFormAsset(std::string_view name);
  static std::string GetPrefabAsset(std::string_view name, std::string_view root);
  static std::string GetEffectPrefabAsset(std::string_view name);
  static std::string GetAtlasAsset(std::string_view name, std::string_view module, std::string_view root);
  static std::string GetModelAsset(std::string_view name, std::string_view root);
  static std::string GetAnimationAsset(std::string_view name, std::string_view root);
  static std::string GetAssetFile(std::string_view name, std::string_view root);

  // The game's resource name of a framework asset name: "Assets/GameMain/NResources/Fonts/a.ttf"
  // -> "framework/Fonts/a.ttf". Names outside "Assets/GameMain/" are returned unchanged.
  static std::string ResourceName(std::string_view assetName);
};

}  // namespace QB
