/*
 * Gathers text keys from two sources and holds them against the language rows. ProgramKeys lists
 * those written in code, LabelKeys reads those placed in JSON files, and CheckKeys takes such a
 * list and reports the gaps. The lists may repeat keys, since CheckKeys drops duplicates itself.
 */
#include "localization/key_check.h"

#include "localization/input_names.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <unordered_map>

namespace localization {
namespace {

// Walks the whole document depth first, so a label is found at whatever depth it is nested.
// Strings, numbers and other plain values end the descent.
void CollectKeys(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    auto type = node.find("type");
    auto key = node.find("key");
    // The type test keeps out other objects that happen to have a "key" field. An empty or
    // non-text key is passed over and so never reported as missing.
    if (type != node.end() && *type == "LocalizedComponent" && key != node.end() && key->is_string() &&
        !key->get<std::string>().empty()) {
      out.push_back(key->get<std::string>());
    }
    // A matching label is searched further too, because its own fields may hold more labels.
    for (const auto& [k, v] : node.items()) CollectKeys(v, out);
  } else if (node.is_array()) {
    for (const auto& v : node) CollectKeys(v, out);
  }
}

}  // namespace

// A text key newly looked up by code has to be added here as well, or CheckKeys will not notice
// that its row is missing.
std::vector<std::string> ProgramKeys() {
  std::vector<std::string> keys = {"买",
                                   "买氮气",
                                   "video文本1",
                                   "video文本2",
                                   "剩余",
                                   "完成",
                                   "准备好迎接挑战了吗?",
                                   "你想重新开始游戏吗?",
                                   "免费试用n次",
                                   "挑战消耗",
                                   "翻转",
                                   "后空翻",
                                   "飞跃时间",
                                   "等级:{0}范围:+{1}",
                                   "等级:{0}达到:{1}m",
                                   "达到:{0}m",
                                   "致谢",
                                   "Video is loading...",
                                   "升到最大等级",
                                   "Thanks!",
                                   "Progress cannot be saved",
                                   "天",
                                   "小时",
                                   "分钟",
                                   "秒",
                                   "MAX",
                                   "The course could not be loaded.",
                                   // The replay bar and the ghost codes (src/run, src/replay).
                                   "Play",
                                   "Pause",
                                   "1x",
                                   "2x",
                                   "Ghost code copied",
                                   "This is not a ghost code.",
                                   "This ghost comes from another version of the game.",
                                   "This ghost code is damaged.",
                                   "This ghost is for a map or vehicle this game does not have.",
                                   "You do not own this ghost's vehicle yet.",
                                   "You have not unlocked this ghost's map yet.",
                                   // The results panel's copy that did not take.
                                   "The ghost code could not be copied."};
  // Both ends are included: "Day 1" up to "Day 21".
  for (int day = 1; day <= 21; ++day) keys.push_back("Day " + std::to_string(day));
  // Taken from the array InputName uses, so the check and the lookup cannot drift apart.
  for (std::string_view name : kInputNameKeys) keys.emplace_back(name);
  return keys;
}

std::vector<std::string> LabelKeys(const std::filesystem::path& dir) {
  std::vector<std::string> keys;
  std::error_code ec;
  // A missing folder gives an empty list instead of an exception.
  if (!std::filesystem::is_directory(dir, ec)) return keys;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions switched off, malformed JSON comes back as a discarded value and that file
    // adds no keys.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_discarded()) CollectKeys(doc, keys);
  }
  return keys;
}

int CheckKeys(const std::vector<std::string>& keys, const std::vector<LocalizedManager::Row>& rows, std::ostream& out) {
  std::unordered_map<std::string, const LocalizedManager::Row*> by_key;
  // The map points into `rows`, which must stay unchanged while it is used. emplace keeps the
  // first row when a key occurs twice.
  for (const auto& r : rows) by_key.emplace(r.key, &r);
  int problems = 0;
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    // A key used by several labels is reported once.
    if (!seen.insert(key).second) continue;
    auto it = by_key.find(key);
    if (it == by_key.end()) {
      out << "language table: no row for key \"" << key << "\"\n";
      ++problems;
      // A missing row counts as one problem, not 26. A row with two empty cells counts as two.
      continue;
    }
    for (int i = 0; i < kLanguageCount; ++i) {
      if (it->second->cells[static_cast<std::size_t>(i)].empty()) {
        out << "language table: key \"" << key << "\" has no " << kLanguages[static_cast<std::size_t>(i)].column
            << " text\n";
        ++problems;
      }
    }
  }
  return problems;
}

}  // namespace localization
