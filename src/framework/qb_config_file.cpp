/*
 * Turns the text of the configuration file into a QBConfigReadResult holding values, notices and
 * at most one error. ReadQBConfigFile loads the text and passes it to ParseQBConfig, which parses
 * the JSON and drives a Reader over the known keys. The Reader writes straight into the result,
 * whose fields start with their defaults, so a missing key needs no further handling. Range checks
 * and the search for unknown keys come last, since they need all known keys to have been read.
 */
#include "framework/qb_config_file.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/assets/asset_store.h"

namespace QB {

namespace {

using nlohmann::json;

// The position of a name is cast to DataType, so the order must match that enum: "String" is 0 and
// "GameObject" is 7. Inserting a name in the middle would shift the types after it.
constexpr std::array<std::string_view, 8> kDataTypeNames = {"String", "Font",    "Sprite", "Int",
                                                            "Bool",   "Vector3", "Float",  "GameObject"};
// The position is cast to QBLoadType in the same way: "Text" is 0, "Bytes" 1, "OnlyTextInEditor" 2
// and "Json" 3.
constexpr std::array<std::string_view, 4> kLoadTypeNames = {"Text", "Bytes", "OnlyTextInEditor", "Json"};

// Reads one document, stopping at the first error. Keys are named as paths ("CustomDic.ShowAllLog.mBoolValue").
class Reader {
 public:
  // The document and the result are held by reference and must outlive the Reader.
  Reader(const json& doc, std::string file, QBConfigReadResult& out) : doc_(doc), file_(std::move(file)), out_(out) {}

  bool Failed() const { return !out_.error.empty(); }

  // Only the first error is kept. Callers may therefore go on reading after a failure without the
  // message being overwritten by a later one.
  void Fail(const std::string& key, const std::string& what) {
    if (out_.error.empty()) out_.error = file_ + ": key \"" + key + "\": " + what;
  }

  // The member `key` of the top-level object, or nullptr (noted) when it is absent.
  const json* Top(std::string_view key) {
    // Recorded whether or not the key is present; NoteUnknownKeys later treats whatever is not in
    // this set as unknown.
    seen_.insert(std::string(key));
    auto it = doc_.find(key);
    if (it == doc_.end()) {
      out_.notices.push_back(file_ + ": key \"" + std::string(key) + "\" is missing; using its default");
      return nullptr;
    }
    return &*it;
  }

  // The typed readers share one pattern: Top finds the member, and the value reader writes `out`
  // only after its check has passed. A missing or bad value thus leaves the default in place.
  void String(std::string_view key, std::string& out) {
    if (const json* v = Top(key)) ReadString(*v, std::string(key), out);
  }
  void Int(std::string_view key, int32_t& out) {
    if (const json* v = Top(key)) ReadInt(*v, std::string(key), out);
  }
  void Bool(std::string_view key, bool& out) {
    if (const json* v = Top(key)) ReadBool(*v, std::string(key), out);
  }
  void Strings(std::string_view key, StringTable& out) {
    const json* v = Top(key);
    if (!v) return;
    if (!v->is_object()) return Fail(std::string(key), "must be an object of texts");
    for (auto it = v->begin(); it != v->end(); ++it) {
      // After a failed read the entry is still added with an empty text; the error already
      // recorded marks the whole result as not ok.
      std::string text;
      ReadString(it.value(), std::string(key) + "." + it.key(), text);
      out[it.key()] = std::move(text);
    }
  }
  void Groups(std::string_view key, QBGroupTable& out) {
    const json* v = Top(key);
    if (!v) return;
    if (!v->is_object()) return Fail(std::string(key), "must be an object of typed values");
    for (auto it = v->begin(); it != v->end(); ++it) {
      QBGroup group;
      // The name comes from the key of the entry. An "m_Name" member written inside the entry is
      // not read and is noted as unknown.
      group.m_Name = it.key();
      ReadGroup(it.value(), std::string(key) + "." + it.key(), group);
      out[it.key()] = std::move(group);
    }
  }
  void LoadType(std::string_view key, QBLoadType& out) {
    const json* v = Top(key);
    if (!v) return;
    // The -1 is never cast, since ReadEnum sets the value whenever it returns true.
    int32_t value = -1;
    if (!ReadEnum(*v, std::string(key), kLoadTypeNames, value)) return;
    out = static_cast<QBLoadType>(value);
  }

  // Must run after the known keys have been read, because reading is what fills seen_. A file with
  // "Loadtype" gives two notices: "LoadType" is missing and "Loadtype" is unknown. Only top-level
  // keys are covered; ReadGroup notes those inside an entry.
  void NoteUnknownKeys() {
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
      if (!seen_.count(it.key())) out_.notices.push_back(file_ + ": unknown key \"" + it.key() + "\" ignored");
  }

 private:
  void ReadString(const json& v, const std::string& key, std::string& out) {
    if (!v.is_string()) return Fail(key, "must be a text");
    out = v.get<std::string>();
  }
  void ReadInt(const json& v, const std::string& key, int32_t& out) {
    // A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does not.
    if (!v.is_number_integer()) return Fail(key, "must be a whole number");
    // Read in 64 bits first so the range can be tested: 3000000000 fits here and is refused, where
    // a direct conversion to int32_t would lose its value.
    const auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      return Fail(key, "is out of the 32-bit range");
    out = static_cast<int32_t>(n);
  }
  void ReadBool(const json& v, const std::string& key, bool& out) {
    if (!v.is_boolean()) return Fail(key, "must be true or false");
    out = v.get<bool>();
  }
  // Whole numbers are accepted too, so 3 and 3.0 give the same value.
  void ReadFloat(const json& v, const std::string& key, float& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(key, "must be a number");
    out = v.get<float>();
  }
  // Accepts either the name or its index: for the load types "Bytes" and 1 both give 1. Names must
  // match exactly, so "bytes" fails, as does the index 4 in a list of four.
  template <std::size_t N>
  bool ReadEnum(const json& v, const std::string& key, const std::array<std::string_view, N>& names, int32_t& out) {
    if (v.is_string()) {
      // The comma expression stores the index in `out` and then returns true.
      for (std::size_t i = 0; i < N; ++i)
        if (v.get<std::string>() == names[i]) return out = static_cast<int32_t>(i), true;
    } else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < static_cast<int64_t>(N)) {
      out = v.get<int32_t>();
      return true;
    }
    std::string list;
    for (std::size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
    Fail(key, "must be one of " + list);
    return false;
  }
  // The type is looked up and checked before the values, so an entry without "m_Type" fails
  // whatever else it holds. Values are stored by member name and not compared with the type: an
  // "Int" entry may also carry mStrValue.
  void ReadGroup(const json& v, const std::string& key, QBGroup& g) {
    if (!v.is_object()) return Fail(key, "must be an object with \"m_Type\" and its value");
    auto type = v.find("m_Type");
    if (type == v.end()) return Fail(key + ".m_Type", "is missing");
    int32_t t = 0;
    if (!ReadEnum(*type, key + ".m_Type", kDataTypeNames, t)) return;
    g.m_Type = static_cast<DataType>(t);
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& m = it.key();
      const std::string path = key + "." + m;
      // Already handled above; without this skip it would reach the last branch and be noted as
      // unknown.
      if (m == "m_Type") continue;
      if (m == "m_Tooltip")
        ReadString(*it, path, g.m_Tooltip);
      else if (m == "mFontValue")
        ReadString(*it, path, g.mFontValue);
      else if (m == "mSpriteValue")
        ReadString(*it, path, g.mSpriteValue);
      else if (m == "mStrValue")
        ReadString(*it, path, g.mStrValue);
      else if (m == "mIntValue")
        ReadInt(*it, path, g.mIntValue);
      else if (m == "mBoolValue")
        ReadBool(*it, path, g.mBoolValue);
      else if (m == "mFloatValue")
        ReadFloat(*it, path, g.mFloatValue);
      else if (m == "mGameObject")
        ReadString(*it, path, g.mGameObject);
      else if (m == "mDataStatus")
        ReadInt(*it, path, g.mDataStatus);
      else if (m == "mVec3Value") {
        // The size is checked before the elements are indexed. An error in one of the three
        // numbers names the path of the whole vector, not the position.
        if (!it->is_array() || it->size() != 3) return Fail(path, "must be three numbers");
        ReadFloat((*it)[0], path, g.mVec3Value.x);
        ReadFloat((*it)[1], path, g.mVec3Value.y);
        ReadFloat((*it)[2], path, g.mVec3Value.z);
      } else {
        out_.notices.push_back(file_ + ": unknown key \"" + path + "\" ignored");
      }
      // Leaves the entry at the first bad member, so no notices are added for the members after
      // it.
      if (Failed()) return;
    }
  }

  const json& doc_;
  std::string file_;
  QBConfigReadResult& out_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace

QBConfigReadResult ParseQBConfig(std::string_view text, const std::string& file_name) {
  QBConfigReadResult result;
  // With exceptions turned off, malformed text gives a discarded value, which is tested next,
  // instead of a throw.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    result.error = file_name + ": not valid JSON";
    return result;
  }
  if (!doc.is_object()) {
    result.error = file_name + ": must hold one JSON object";
    return result;
  }
  Reader r(doc, file_name, result);
  QBConfigData& d = result.data;
  // Since the first error wins, the order of these calls decides which one is reported when a file
  // has several.
  r.Strings("NetConfigs", d.NetConfigs);
  r.Strings("AbTestDic", d.AbTestDic);
  r.Strings("QrConfigs", d.QrConfigs);
  r.Groups("CustomDic", d.CustomDic);
  r.Groups("AdConfigDic", d.AdConfigDic);
  r.String("ChannelName", d.ChannelName);
  r.LoadType("LoadType", d.LoadType);
  r.Int("DataVersion", d.DataVersion);
  r.Int("CodeVersion", d.CodeVersion);
  r.String("VersionName", d.VersionName);
  r.Int("GameId", d.GameId);
  r.Bool("IsDebugTestUrl", d.IsDebugTestUrl);
  r.Bool("IsDebugDeviceID", d.IsDebugDeviceID);
  r.String("DebugDeviceUniqueID", d.DebugDeviceUniqueID);
  r.Bool("IsDebugOpenId", d.IsDebugOpenId);
  r.String("DebugOpenId", d.DebugOpenId);
  r.Strings("TestDeviceIds", d.TestDeviceIds);
  r.String("AesIv", d.AesIv);
  r.Int("LogFileMaxKiB", d.LogFileMaxKiB);
  r.Int("LogFileCount", d.LogFileCount);
  // Stops before the value checks and the unknown-key search, so a file with a wrongly typed value
  // gets no notices about unknown top-level keys.
  if (r.Failed()) return result;
  // The string cipher needs a 16-byte key and IV.
  if (d.AesIv.size() != 16) r.Fail("AesIv", "must be exactly 16 characters");
  // These limits apply to the final values, whether they came from the file or from the defaults.
  // A failure here still lets the unknown keys be noted below.
  if (d.LogFileMaxKiB < 1) r.Fail("LogFileMaxKiB", "must be at least 1");
  if (d.LogFileCount < 1) r.Fail("LogFileCount", "must be at least 1");
  r.NoteUnknownKeys();
  return result;
}

// An unreadable file gives a result with the error set and the data at its defaults. The full path
// serves as the file name in later messages.
QBConfigReadResult ReadQBConfigFile(const std::filesystem::path& path) {
  auto text = engine::ReadWholeFile(path);
  if (!text) {
    QBConfigReadResult result;
    result.error = path.string() + ": the configuration file cannot be read";
    return result;
  }
  return ParseQBConfig(*text, path.string());
}

}  // namespace QB
