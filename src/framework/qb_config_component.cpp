/*
 * Fills the framework configuration from a JSON file, answers keyed lookups in its two tables and
 * starts dictionary reloads. Read settles on a path, has the file parsed and hands a good result
 * to Apply. The lookups then go through Find, which either returns a pointer into a table or null.
 * LoadDictionary works by events: it needs an attached registry, subscribes two handlers and asks
 * the localization service to read, and whichever handler gets the matching answer removes both.
 */
#include "framework/qb_config_component.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "framework/asset_utility.h"
#include "framework/device_identity.h"
#include "framework/event_pool.h"
#include "framework/game_entry_base.h"
#include "framework/platform_component_base.h"
#include "framework/qb_config_file.h"
#include "framework/qb_constant.h"
#include "framework/qb_localization.h"
#include "framework/qb_notification.h"

namespace QB {

// Failures are not thrown: each one leaves a text in load_error_ and the configuration values as
// they were, so the caller has to look at LoadError() afterwards.
void QBConfigComponent::Read(const nlohmann::json& fields, engine::LoadContext& ctx) {
  engine::Component::Read(fields, ctx);
  std::string name(kDefaultFile);
  if (auto it = fields.find("file"); it != fields.end()) {
    // This is checked before the override path is considered, so a "file" field of the wrong type
    // is an error even when the host names another file.
    if (!it->is_string()) {
      load_error_ = "QBConfig: field \"file\" must be a resource name";
      return;
    }
    name = it->get<std::string>();
  }
  // The override wins over the named resource. Without an asset store there is nothing to search,
  // and the empty result ends in the same "not found" error.
  const auto path = !file_override_.empty() ? std::optional(file_override_)
                    : ctx.assets()          ? ctx.assets()->Find(name, {".json"})
                                            : std::nullopt;
  if (!path) {
    load_error_ = "the configuration file \"" + name + ".json\" was not found in the content folders";
    return;
  }
  // Set before parsing, so FileName() also names a file that turns out to be bad.
  file_name_ = path->string();
  QBConfigReadResult result = ReadQBConfigFile(*path);
  for (const std::string& notice : result.notices) spdlog::warn("{}", notice);
  // Assigned on success too, which clears the error of an earlier read. The data is applied only
  // when it is empty, because a failed parse can leave result.data half filled.
  load_error_ = result.error;
  if (result.ok()) Apply(result.data);
}

// The cast limits the assignment to the QBConfigData base, so the registry, the override path, the
// file name and the load error keep their values.
void QBConfigComponent::Apply(const QBConfigData& data) { static_cast<QBConfigData&>(*this) = data; }

// The pointer refers to the entry inside the table, so it must not be kept across Apply, which
// replaces the tables. `required` changes only the logging, not the result.
const QBGroup* QBConfigComponent::Find(const QBGroupTable& table, std::string_view key, bool required) const {
  auto it = table.find(key);
  if (it != table.end()) return &it->second;
  if (required) spdlog::error("QBConfig: the key \"{}\" is not in the table", key);
  return nullptr;
}

bool QBConfigComponent::GroupBool(const QBGroupTable& table, std::string_view key) const {
  const QBGroup* g = Find(table, key, false);
  return g && g->mBoolValue;
}

std::string QBConfigComponent::GroupStr(const QBGroupTable& table, std::string_view key) const {
  const QBGroup* g = Find(table, key, false);
  return g ? g->mStrValue : std::string();
}

// Without a scene the answer is null even for a path that exists under the framework root.
engine::GameObject* QBConfigComponent::GroupObject(const QBGroupTable& table, std::string_view key) const {
  const QBGroup* g = Find(table, key, false);
  if (!g || g->mGameObject.empty() || !GetScene()) return nullptr;
  // Paths are relative to the framework root first, then to the scene.
  if (auto* found = gameObject().Root().FindChild(g->mGameObject)) return found;
  return GetScene()->Find(g->mGameObject);
}

// The optional separates a missing key from a stored zero: an entry with mIntValue 0 answers 0, an
// absent one answers nullopt.
template <class T, class Get>
std::optional<T> QBConfigComponent::Required(const QBGroupTable& table, std::string_view key, Get get) const {
  if (const QBGroup* g = Find(table, key, true)) return get(*g);
  return std::nullopt;
}

// CustomInt, for example, becomes Required<int32_t> over CustomDic reading mIntValue. T(g.member)
// makes a copy, so the answer does not depend on the table entry staying alive.
#define QB_REQUIRED_READER(Name, Table, T, member)                                \
  std::optional<T> QBConfigComponent::Name(std::string_view key) const {          \
    return Required<T>(Table, key, [](const QBGroup& g) { return T(g.member); }); \
  }
QB_REQUIRED_READER(CustomVec3, CustomDic, engine::Vec3, mVec3Value)
QB_REQUIRED_READER(CustomSprite, CustomDic, std::string, mSpriteValue)
QB_REQUIRED_READER(CustomFont, CustomDic, std::string, mFontValue)
QB_REQUIRED_READER(CustomInt, CustomDic, int32_t, mIntValue)
QB_REQUIRED_READER(CustomFloat, CustomDic, float, mFloatValue)
QB_REQUIRED_READER(AdConfigVec3, AdConfigDic, engine::Vec3, mVec3Value)
QB_REQUIRED_READER(AdConfigSprite, AdConfigDic, std::string, mSpriteValue)
QB_REQUIRED_READER(AdConfigFont, AdConfigDic, std::string, mFontValue)
QB_REQUIRED_READER(AdConfigInt, AdConfigDic, int32_t, mIntValue)
QB_REQUIRED_READER(AdConfigFloat, AdConfigDic, float, mFloatValue)
#undef QB_REQUIRED_READER

QBLoadType QBConfigComponent::GetLoadType() const {
  // A configuration that leaves LoadType out has OnlyTextInEditor as its default and so answers
  // Bytes here; Text, Bytes and Json pass through unchanged.
  return LoadType == QBLoadType::OnlyTextInEditor ? QBLoadType::Bytes : LoadType;
}

std::string QBConfigComponent::DeviceUniqueIdentifier() const { return DesktopDeviceId(); }

bool QBConfigComponent::IsShowNetLog() const {
  if (!registry_ || !registry_->QBConfig || !registry_->Platform) return false;
  if (registry_->Platform->IsDebug()) return true;
  return CustomBool(QBConstant::Config::ShowNetLog);
}

void QBConfigComponent::LoadDictionary(const std::string& dictionaryName) {
  if (!registry_ || !registry_->Localization || !registry_->Event) {
    spdlog::error("QBConfig: LoadDictionary(\"{}\") before the localization service is registered", dictionaryName);
    return;
  }
  // Both handlers are subscribed before ReadData is called, so an answer that arrives during that
  // call is not missed.
  EventPool& events = *registry_->Event;
  const std::string assetName =
      AssetUtility::GetDictionaryAsset(registry_->Localization->Language(), dictionaryName, QBLoadType::Json);
  // Only answers to this component's own request count; others leave the handlers subscribed.
  events.Subscribe(kEventLoadDictionarySuccess, this, [this](const void*, const QBEventArgs& e) {
    // The pointer form of any_cast gives null for user data of another type instead of throwing;
    // the comparison then rules out requests made by another QBConfigComponent.
    const auto* owner = std::any_cast<QBConfigComponent*>(&e.UserData);
    if (owner && *owner == this) OnDictionaryLoaded(e.EventType);
  });
  events.Subscribe(kEventLoadDictionaryFailure, this, [this, assetName](const void*, const QBEventArgs& e) {
    const auto* owner = std::any_cast<QBConfigComponent*>(&e.UserData);
    if (owner && *owner == this) OnDictionaryFailed(assetName, e.EventType);
  });
  spdlog::info("QBConfig: loading dictionary {}", assetName);
  // The old texts stay until the new dictionary has been read in full.
  registry_->Localization->ReadData(assetName, std::any(this));
}

// registry_ and its Event slot are used unchecked here because the handler leading here is
// subscribed only after LoadDictionary has tested them.
void QBConfigComponent::OnDictionaryLoaded(const std::string& assetName) {
  EventPool& events = *registry_->Event;
  events.Unsubscribe(kEventLoadDictionarySuccess, this);
  events.Unsubscribe(kEventLoadDictionaryFailure, this);
  // Pushed after the handlers are removed: a listener that reacted by calling LoadDictionary at
  // once would otherwise have its new subscriptions removed along with the old ones.
  QBNotification(events).Push(this, QBConstant::Notification::EID_UI_BASE,
                              std::string(QBConstant::Notification::LANGUAGE));
  spdlog::info("Load dictionary '{}' OK.", assetName);
}

void QBConfigComponent::OnDictionaryFailed(const std::string& assetName, const std::string& error) {
  EventPool& events = *registry_->Event;
  events.Unsubscribe(kEventLoadDictionarySuccess, this);
  events.Unsubscribe(kEventLoadDictionaryFailure, this);
  spdlog::error("Can not load dictionary '{}' from '{}' with error message '{}'.", assetName, assetName, error);
}

}  // namespace QB
