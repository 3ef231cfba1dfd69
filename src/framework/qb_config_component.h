#pragma once
// The framework configuration component, on the object "QBConfig" under the framework root.
// Its values come from the configuration file named by its "file" field (a resource name,
// "config/QBConfig" by default) or from the file the host names instead (--config); a file that
// is missing or bad leaves LoadError() set, which stops start-up (see GameEntry).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/qb_config_data.h"

namespace engine {
class GameObject;
}

namespace QB {

class GameEntryBase;

class QBConfigComponent : public engine::ComponentT<QBConfigComponent>, public QBConfigData {
 public:
  static constexpr std::string_view kDefaultFile = "config/QBConfig";

  explicit QBConfigComponent(std::filesystem::path fileOverride = {}) : file_override_(std::move(fileOverride)) {}
  QBConfigComponent(const QBConfigComponent& o) = default;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  // Takes the values of a configuration (tests, or a host that read the file itself).
  void Apply(const QBConfigData& data);
  // Empty when the configuration file was read without error.
  const std::string& LoadError() const { return load_error_; }
  const std::string& FileName() const { return file_name_; }

  // The registry whose Localization and Event services LoadDictionary uses and whose slots
  // IsShowNetLog checks; set by the entry at start-up.
  void Attach(GameEntryBase& registry) { registry_ = &registry; }

  // Reloads the dictionary `name` of the current language; see QBLocalization::ReadData.
  void LoadDictionary(const std::string& dictionaryName);

  // Readers of the custom table. Bool, Str and Object answer false / "" / nullptr for an absent
  // key; the others have no default and answer nothing for it (and log the missing key).
  bool CustomBool(std::string_view key) const { return GroupBool(CustomDic, key); }
  std::string CustomStr(std::string_view key) const { return GroupStr(CustomDic, key); }
  engine::GameObject* CustomObject(std::string_view key) const { return GroupObject(CustomDic, key); }
  std::optional<engine::Vec3> CustomVec3(std::string_view key) const;
  std::optional<std::string> CustomSprite(std::string_view key) const;
  std::optional<std::string> CustomFont(std::string_view key) const;
  std::optional<int32_t> CustomInt(std::string_view key) const;
  std::optional<float> CustomFloat(std::string_view key) const;
  // The same readers over the ad table.
  bool AdConfigBool(std::string_view key) const { return GroupBool(AdConfigDic, key); }
  std::string AdConfigStr(std::string_view key) const { return GroupStr(AdConfigDic, key); }
  engine::GameObject* AdConfigObject(std::string_view key) const { return GroupObject(AdConfigDic, key); }
  std::optional<engine::Vec3> AdConfigVec3(std::string_view key) const;
  std::optional<std::string> AdConfigSprite(std::string_view key) const;
  std::optional<std::string> AdConfigFont(std::string_view key) const;
  std::optional<int32_t> AdConfigInt(std::string_view key) const;
  std::optional<float> AdConfigFloat(std::string_view key) const;

  // OnlyTextInEditor is answered as Bytes.
  QBLoadType GetLoadType() const;
  // The device's unique identifier (on the desktop derived from the machine id).
  std::string DeviceUniqueIdentifier() const;
  const std::string& OpenIdUniqueIdentifier() const { return DebugOpenId; }
  void SetOpenIdUniqueIdentifier(std::string id) { DebugOpenId = std::move(id); }
  bool IsGM() const { return CustomBool("IsGM"); }
  bool IsDebug() const { return CustomBool("isDebug"); }
  bool IsLogLocalWriter() const { return CustomBool("LogLocalWriter"); }
  // False until both the QBConfig and Platform slots are filled; then the bridge's debug flag
  // or the "ShowNetLog" switch.
  bool IsShowNetLog() const;

 private:
  const QBGroup* Find(const QBGroupTable& table, std::string_view key, bool required) const;
  bool GroupBool(const QBGroupTable& table, std::string_view key) const;
  std::string GroupStr(const QBGroupTable& table, std::string_view key) const;
  engine::GameObject* GroupObject(const QBGroupTable& table, std::string_view key) const;
  template <class T, class Get>
  std::optional<T> Required(const QBGroupTable& table, std::string_view key, Get get) const;

  void OnDictionaryLoaded(const std::string& assetName);
  void OnDictionaryFailed(const std::string& assetName, const std::string& error);

  GameEntryBase* registry_ = nullptr;
  std::filesystem::path file_override_;
  std::string file_name_;
  std::string load_error_;
};

}  // namespace QB
