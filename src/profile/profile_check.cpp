#include "profile/profile_check.h"

#include <array>
#include <string_view>

#include "profile/player_data.h"
#include "profile/profile_json.h"

namespace profile {
namespace {

// Keys every profile this game ever wrote has; a file with none of them is something else.
constexpr std::array<std::string_view, 6> kCoreKeys{"goldcoin", "diamond", "nitrogen", "cars", "maps", "achieveData"};

template <class Json>
const char* KindName(const Json& v) {
  if (v.is_number()) return "a number";
  if (v.is_boolean()) return "true or false";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

bool SameKind(const nlohmann::json& a, const nlohmann::ordered_json& b) {
  return (a.is_number() && b.is_number()) || (a.is_boolean() && b.is_boolean()) || (a.is_string() && b.is_string()) ||
         (a.is_array() && b.is_array()) || (a.is_object() && b.is_object());
}

// The shape of a saved profile: the default profile as written, with one timer so the timer
// lists show what their entries hold.
nlohmann::ordered_json Reference() {
  PlayerData sample;
  sample.tiktokController.dict.Add("sample", timing::TiktokItem{"sample"});
  return ToJson(sample);
}

std::string Check(const nlohmann::json& value, const nlohmann::ordered_json& reference, const std::string& path);

// A list's entries: like the reference's first entry, or numbers when the default list is empty
// (the per-index lists of cars, maps, parts and best distances).
std::string CheckEntries(const nlohmann::json& list, const nlohmann::ordered_json& reference, const std::string& path) {
  const nlohmann::ordered_json number = 0;
  const nlohmann::ordered_json& entry = reference.empty() ? number : reference.front();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (std::string problem = Check(list[i], entry, path + "[" + std::to_string(i) + "]"); !problem.empty())
      return problem;
  return {};
}

std::string Check(const nlohmann::json& value, const nlohmann::ordered_json& reference, const std::string& path) {
  if (!SameKind(value, reference)) return path + " is " + KindName(value) + ", not " + KindName(reference);
  if (value.is_array()) return CheckEntries(value, reference, path);
  if (!value.is_object()) return {};
  for (const auto& [key, child] : value.items()) {
    auto it = reference.find(key);
    if (it == reference.end()) continue;  // a key of a newer build: ignored by the reader too
    if (std::string problem = Check(child, *it, path.empty() ? key : path + "." + key); !problem.empty())
      return problem;
  }
  return {};
}

}  // namespace

std::string ProfileProblem(const nlohmann::json& doc) {
  if (!doc.is_object()) return "the file is " + std::string(KindName(doc)) + ", not a JSON object";
  bool has_core = false;
  for (std::string_view key : kCoreKeys) has_core = has_core || doc.contains(key);
  if (!has_core) return "the file holds none of the profile's fields (goldcoin, diamond, cars, ...)";
  return Check(doc, Reference(), "");
}

std::optional<PlayerData> SoundProfileFromText(std::string_view text, std::string& problem) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problem = "not valid JSON";
    return std::nullopt;
  }
  problem = ProfileProblem(doc);
  if (!problem.empty()) return std::nullopt;
  PlayerData data;
  FromJson(doc, data);
  return data;
}

}  // namespace profile
