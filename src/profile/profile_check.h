#pragma once
// Whether a parsed Data.json is a sound profile. The reader forgives a missing key (a file from an
// older build takes the default), but a file that is not an object, has a key of the wrong kind
// ("goldcoin":"1560", "achieveData":[]) or holds none of the profile's core keys is not the
// player's progress: loading it would zero coins and distances, so it is treated like an
// unreadable file (restored from the backup, kept aside, never copied over the backup).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "profile/player_data.h"

namespace profile {

// "" for a sound profile; otherwise what is wrong, naming the key ("goldcoin is a string, not a number").
std::string ProfileProblem(const nlohmann::json& doc);

// The profile in a file's whole text (a byte-order mark accepted) when it is a sound one;
// otherwise nullopt, with `problem` saying why.
std::optional<PlayerData> SoundProfileFromText(std::string_view text, std::string& problem);

}  // namespace profile
