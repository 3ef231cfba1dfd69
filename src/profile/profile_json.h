#pragma once
// JSON form of the saved records: the field names as keys, in field order. Reading keeps the
// defaults for absent keys (and for values of the wrong kind), so files written by older or
// newer builds still load.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "profile/player_data.h"
#include "profile/setting_data.h"

namespace profile {

nlohmann::ordered_json ToJson(const PlayerData& data);
nlohmann::ordered_json ToJson(const SettingData& data);
nlohmann::ordered_json ToJson(const timing::TiktokController& timers);
nlohmann::ordered_json ToJson(const TongJiData& day);

// Parse a whole file's text (a leading UTF-8 byte-order mark is accepted). nullopt when the text
// is not a JSON object.
std::optional<PlayerData> PlayerDataFromText(std::string_view text);
std::optional<SettingData> SettingDataFromText(std::string_view text);

void FromJson(const nlohmann::json& j, PlayerData& data);
void FromJson(const nlohmann::json& j, SettingData& data);
void FromJson(const nlohmann::json& j, timing::TiktokController& timers);

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace profile
