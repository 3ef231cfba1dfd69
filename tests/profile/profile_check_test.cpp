// Which parsed files count as the player's profile.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "profile/player_data.h"
#include "profile/profile_check.h"
#include "profile/profile_json.h"

namespace {

using profile::PlayerData;
using profile::ProfileProblem;

// Each text here parses as JSON, so a refusal comes from ProfileProblem and not from the parser.
// Problems name a path with list positions counted from zero: in [1, "1"] the string is cars[1],
// and a null inside car_dis is reported with its parent's name.
TEST(ProfileCheck, WrongKindsNonObjectsAndForeignFilesAreNotProfiles) {
  const struct {
    const char* text;
    const char* problem;
  } bad[] = {
      {"{}", "none of the profile's fields"},
      {R"({"name": "settings", "BGMOn": true})", "none of the profile's fields"},
      {"[1, 2]", "not a JSON object"},
      {"1560", "not a JSON object"},
      {R"({"goldcoin": "1560"})", "goldcoin is a string, not a number"},
      {R"({"goldcoin": 5, "achieveData": []})", "achieveData is a list, not an object"},
      {R"({"goldcoin": 5, "cars": [1, "1"]})", "cars[1] is a string, not a number"},
      {R"({"goldcoin": 5, "achieveData": {"car_dis": [1, null]}})", "achieveData.car_dis[1] is null, not a number"},
      {R"({"goldcoin": 5, "double_award": 1})", "double_award is a number, not true or false"},
      {R"({"goldcoin": 5, "tiktokController": {"dict": {"m_keys": [3], "m_values": []}}})",
       "tiktokController.dict.m_keys[0] is a number, not a string"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    const std::string problem = ProfileProblem(nlohmann::json::parse(c.text));
    // Only a fragment has to occur in the message, so the wording around it may change. An empty
    // answer, which stands for a sound profile, fails too, as no fragment is found in it.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(ProfileCheck, AFullProfileAnOlderOneAndNewerKeysAreSound) {
  PlayerData full;
  full.goldcoin = 1560;
  full.cars = {1, 1};
  // One timer makes the key and value arrays non-empty, so the check also has to accept their
  // elements.
  full.tiktokController.dict.Add("gift", timing::TiktokItem{"gift", {}, {}, 60.0f});
  EXPECT_EQ(ProfileProblem(nlohmann::json::parse(ToJson(full).dump())), "");
  // Written before most fields existed, or by a newer build with keys this one does not know.
  EXPECT_EQ(ProfileProblem(nlohmann::json::parse(R"({"goldcoin": 10, "diamond": 2})")), "");
  EXPECT_EQ(ProfileProblem(nlohmann::json::parse(R"({"goldcoin": 10, "futureField": "x"})")), "");
}

}  // namespace
