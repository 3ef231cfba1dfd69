/*
 * Builds asset paths from a name and a few parts by joining strings; nothing here checks that a
 * file exists. Nearly all paths go through Res, which puts them under the resource folder, while
 * GetConfigAsset stays one level above it. ResourceName goes the other way, turning such a path
 * into the name used in the game's content, so both directions must agree on the two prefixes
 * below.
 */
#include "framework/asset_utility.h"

namespace QB {

namespace {

constexpr std::string_view kGameMain = "Assets/GameMain/";
constexpr std::string_view kResources = "NResources/";

// Expects a path without a leading slash, since both prefixes end in one: "Fonts/a.ttf" gives
// "Assets/GameMain/NResources/Fonts/a.ttf".
std::string Res(std::string_view rest) {
  std::string out(kGameMain);
  out += kResources;
  out += rest;
  return out;
}

// The parts are only views, so they must live until the call returns; the result is a string of
// its own.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// OnlyTextInEditor counts as bytes here. Every other load type, Json included, gives "txt".
std::string_view TextExtension(QBLoadType type) {
  return type == QBLoadType::Bytes || type == QBLoadType::OnlyTextInEditor ? "bytes" : "txt";
}

}  // namespace

// Does not use Res, so the path has no "NResources/": name "a" with a text load type gives
// "Assets/GameMain/Configs/a.txt".
std::string AssetUtility::GetConfigAsset(std::string_view name, QBLoadType loadType) {
  return Join({kGameMain, "Configs/", name, ".", TextExtension(loadType)});
}

// Folder and extension change together, so a table has either a Txt/a.txt or a Bytes/a.bytes path,
// never a mix.
std::string AssetUtility::GetDataTableAsset(std::string_view name, QBLoadType loadType) {
  return TextExtension(loadType) == "txt" ? Res(Join({"DataTables/Txt/", name, ".txt"}))
                                          : Res(Join({"DataTables/Bytes/", name, ".bytes"}));
}

std::string AssetUtility::GetDictionaryAsset(std::string_view language, std::string_view name, QBLoadType loadType) {
  // Dictionaries have their own rule instead of TextExtension: Json keeps its own extension and
  // the fallback is "xml", not "txt".
  const std::string_view ext = loadType == QBLoadType::Json                                                ? "json"
                               : loadType == QBLoadType::Bytes || loadType == QBLoadType::OnlyTextInEditor ? "bytes"
                                                                                                           : "xml";
  return Res(Join({"Localization/", language, "/Dictionaries/", name, ".", ext}));
}

std::string AssetUtility::GetFontAsset(std::string_view name) { return Res(Join({"Fonts/", name, ".ttf"})); }

// `format` is the extension without its dot, as the dot is added here.
std::string AssetUtility::GetSoundAsset(std::string_view name, std::string_view format) {
  return Res(Join({"Sounds/", name, ".", format}));
}

std::string AssetUtility::GetUIAsset(std::string_view name, std::string_view root) {
  return Res(Join({root, "/", name, ".png"}));
}

std::string AssetUtility::GetTextureAsset(std::string_view name, std::string_view root) {
  return GetUIAsset(name, root);
}

// Adds no extension, so `name` must bring its own, as in "Icons/a.png".
std::string AssetUtility::GetUIFullPathAsset(std::string_view name, std::string_view root) {
  return Res(Join({root, "/", name}));
}

std::string AssetUtility::GetModuleFullPathAsset(std::string_view name, std::string_view root) {
  return GetUIFullPathAsset(name, root);
}

std::string AssetUtility::GetUISpriteAsset(std::string_view name, std::string_view module, std::string_view root) {
  // Without this case an empty module would leave a double slash and a "Sprites" folder in the
  // path.
  if (module.empty()) return Res(Join({root, "/", name, ".png"}));
  return Res(Join({root, "/", module, "/Sprites/", name, ".png"}));
}

std::string AssetUtility::GetUIMaterialAsset(std::string_view name, std::string_view root) {
  return Res(Join({root, "/Material/", name, ".mat"}));
}

// `other` drops the "Material/" folder, so the name itself may then carry a folder.
std::string AssetUtility::GetMaterialAsset(std::string_view name, bool other) {
  return other ? Res(Join({name, ".mat"})) : Res(Join({"Material/", name, ".mat"}));
}

std::string AssetUtility::GetHotfixDLLAsset(std::string_view name) { return Res(Join({"HotfixDLL/", name, ".bytes"})); }

// Our scenes and templates are JSON files; the remaining names follow the same scheme.
std::string AssetUtility::GetSceneAsset(std::string_view name) { return Res(Join({"Scenes/", name, ".json"})); }
std::string AssetUtility::GetEntityAsset(std::string_view name) { return Res(Join({"Entity/", name, ".json"})); }
std::string AssetUtility::GetUIFormAsset(std::string_view name) { return Res(Join({"UI/", name, ".json"})); }
std::string AssetUtility::GetPrefabAsset(std::string_view name, std::string_view root) {
  return Res(Join({root, "/Prefabs/", name, ".json"}));
}
std::string AssetUtility::GetEffectPrefabAsset(std::string_view name) {
  return Res(Join({"Effects/Prefabs/", name, ".json"}));
}
std::string AssetUtility::GetAtlasAsset(std::string_view name, std::string_view module, std::string_view root) {
  return Res(Join({root, "/", module, "/Atlas/", name, ".json"}));
}
std::string AssetUtility::GetModelAsset(std::string_view name, std::string_view root) {
  return Res(Join({root, "/", name, ".json"}));
}
// Same pattern as GetModelAsset, so an equal name and root give the same path for both.
std::string AssetUtility::GetAnimationAsset(std::string_view name, std::string_view root) {
  return Res(Join({root, "/", name, ".json"}));
}
std::string AssetUtility::GetAssetFile(std::string_view name, std::string_view root) {
  return Res(Join({root, "/", name}));
}

std::string AssetUtility::ResourceName(std::string_view assetName) {
  // substr stops at the end of a short name, so a name shorter than the prefix just fails the
  // comparison and comes back unchanged.
  if (assetName.substr(0, kGameMain.size()) != kGameMain) return std::string(assetName);
  std::string_view rest = assetName.substr(kGameMain.size());
  // This part is optional, so config paths work too: "Assets/GameMain/Configs/a.txt" becomes
  // "framework/Configs/a.txt".
  if (rest.substr(0, kResources.size()) == kResources) rest.remove_prefix(kResources.size());
  return "framework/" + std::string(rest);
}

}  // namespace QB
