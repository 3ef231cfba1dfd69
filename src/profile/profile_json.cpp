/*
 * Converts the saved records to ordered JSON and back by walking one compile-time field list per
 * record type. WriteRecord and ReadRecord apply that list and hand each member to the WriteValue
 * or ReadValue overload for its type, which recurses when the member is itself a record. The timer
 * controller has no field list: its dictionary is stored as two parallel arrays, so it has its own
 * ToJson and FromJson. Reading changes the object it is given in place, so absent keys keep
 * whatever that object held; the two FromText functions therefore parse first and then fill a
 * freshly constructed record.
 */
#include "profile/profile_json.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace profile {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

template <class T>
ordered_json Array(const T& values) {
  // Starting from an explicit array makes an empty container write as []; a default-constructed
  // value would write as null.
  ordered_json a = ordered_json::array();
  for (const auto& v : values) a.push_back(v);
  return a;
}

// Readers: a key that is absent or of the wrong kind leaves the field at its default. Numbers out
// of the field's range are clamped rather than wrapped.
template <class T>
bool NumberAs(const json& v, T& out) {
  // Returns false, with `out` untouched, for NaN and for anything that is not a number. The
  // caller's starting value is therefore the fallback.
  constexpr auto lo = std::numeric_limits<T>::min();
  constexpr auto hi = std::numeric_limits<T>::max();
  // This test has to come before is_number_integer, which is also true for unsigned values: read
  // as int64, a number above its maximum would turn negative. For an int field, 3000000000 exceeds
  // 2147483647 and is stored as 2147483647.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    out = u > static_cast<std::uint64_t>(hi) ? hi : static_cast<T>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    out = i < lo ? lo : i > hi ? hi : static_cast<T>(i);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isnan(d)) return false;
    // The bounds are compared before the cast because converting an out-of-range double to an
    // integer is undefined. The comparisons include equality since the double form of a 64-bit
    // maximum rounds up past it. For an int, 1560.9 is cut to 1560 and 1e12 becomes 2147483647.
    out = d <= static_cast<double>(lo) ? lo : d >= static_cast<double>(hi) ? hi : static_cast<T>(d);
    return true;
  }
  return false;
}
// For list entries, where position carries meaning: an entry that is not a number becomes 0
// instead of being dropped, so the later entries keep their indexes.
int IntOr0(const json& v) {
  int out = 0;
  NumberAs(v, out);
  return out;
}

// Each stored record's fields, once, in file order: the key and the member it holds. Writing
// and reading both walk this list, so a field cannot be saved and then forgotten on load.
template <class Rec, class T>
struct Field {
  const char* key;
  T Rec::*member;
};
// Deduces both the record and the member type from the member pointer, so the lists below need
// only the key and the pointer.
template <class Rec, class T>
Field(const char*, T Rec::*) -> Field<Rec, T>;
// A null pointer of this type picks a FieldsOf overload by record type alone, without constructing
// a record.
template <class Rec>
using RecordTag = std::type_identity<Rec>*;

constexpr auto FieldsOf(RecordTag<TongJiData>) {
  using R = TongJiData;
  // The keys are the names in the file, spelling included. Changing one makes ReadRecord miss the
  // value saved under the old name, and the field then keeps its default.
  return std::tuple{
      Field{"fuel", &R::fuel},         Field{"diamond", &R::diamond},   Field{"gold", &R::gold},
      Field{"flip", &R::flip},         Field{"backflip", &R::backflip}, Field{"neckflip", &R::neckflip},
      Field{"distance", &R::distance}, Field{"jump", &R::jump},         Field{"hitTree", &R::hitTree},
      Field{"hitTomb", &R::hitTomb},   Field{"rewardAd", &R::rewardAd}, Field{"intersititialAd", &R::intersititialAd}};
}

constexpr auto FieldsOf(RecordTag<DailyTask>) {
  using R = DailyTask;
  // Position in the list decides only where a key is written; reading looks each one up by name,
  // so reordering does not affect files already saved.
  return std::tuple{
      Field{"time", &R::time},           Field{"ids", &R::ids},           Field{"state", &R::state},
      Field{"jl_map_id", &R::jl_map_id}, Field{"jl_dis", &R::jl_dis},     Field{"jl_type", &R::jl_type},
      Field{"jl_num", &R::jl_num},       Field{"jl_times", &R::jl_times}, Field{"jl_state", &R::jl_state}};
}

constexpr auto FieldsOf(RecordTag<AchieveData>) {
  using R = AchieveData;
  return std::tuple{Field{"distance", &R::distance},
                    Field{"unlockLevel", &R::unlockLevel},
                    Field{"unlockCar", &R::unlockCar},
                    Field{"maxCar", &R::maxCar},
                    Field{"flip", &R::flip},
                    Field{"backflip", &R::backflip},
                    Field{"neckflip", &R::neckflip},
                    Field{"sigle_gold", &R::sigle_gold},
                    Field{"car_dis", &R::car_dis},
                    Field{"car_jump", &R::car_jump},
                    Field{"complete_achieve", &R::complete_achieve},
                    Field{"get_fuel", &R::get_fuel},
                    Field{"map_dis", &R::map_dis}};
}

constexpr auto FieldsOf(RecordTag<AchieveState>) {
  using R = AchieveState;
  return std::tuple{Field{"state", &R::state}, Field{"ids", &R::ids}, Field{"compl_ids", &R::compl_ids}};
}

constexpr auto FieldsOf(RecordTag<DataDot>) {
  using R = DataDot;
  return std::tuple{Field{"playtimes", &R::playtimes},
                    Field{"play1", &R::play1},
                    Field{"play2", &R::play2},
                    Field{"play3", &R::play3},
                    Field{"play4", &R::play4},
                    Field{"play5", &R::play5},
                    Field{"play6", &R::play6},
                    Field{"play7", &R::play7},
                    Field{"play8", &R::play8},
                    Field{"play9", &R::play9},
                    Field{"play10", &R::play10},
                    Field{"frist_midRun", &R::frist_midRun},
                    Field{"ui_gameover", &R::ui_gameover},
                    Field{"over1", &R::over1},
                    Field{"over2", &R::over2},
                    Field{"over3", &R::over3},
                    Field{"over4", &R::over4},
                    Field{"over5", &R::over5},
                    Field{"over6", &R::over6},
                    Field{"over7", &R::over7},
                    Field{"over8", &R::over8},
                    Field{"over9", &R::over9},
                    Field{"over10", &R::over10},
                    Field{"interstitial_advert", &R::interstitial_advert},
                    Field{"interstitial6", &R::interstitial6},
                    Field{"interstitial8", &R::interstitial8},
                    Field{"interstitial10", &R::interstitial10},
                    Field{"reward_advert", &R::reward_advert},
                    Field{"reward4", &R::reward4},
                    Field{"new_car", &R::new_car},
                    Field{"car1", &R::car1},
                    Field{"car2", &R::car2},
                    Field{"car3", &R::car3},
                    Field{"new_map", &R::new_map},
                    Field{"map1", &R::map1},
                    Field{"map2", &R::map2},
                    Field{"map3", &R::map3},
                    Field{"distanceless100", &R::distanceless100},
                    Field{"distanceless200", &R::distanceless200},
                    Field{"distanceless300", &R::distanceless300},
                    Field{"distanceless400", &R::distanceless400},
                    Field{"distanceless500", &R::distanceless500},
                    Field{"distanceless600", &R::distanceless600},
                    Field{"distance", &R::distance},
                    Field{"FinishTask", &R::FinishTask}};
}

// One timer of the saved timer dictionary (its name is also the dictionary key).
constexpr auto FieldsOf(RecordTag<timing::TiktokItem>) {
  using R = timing::TiktokItem;
  // `phase` and `type` are written as plain numbers and come back through their own ReadValue
  // overloads, which replace unknown numbers with a fixed value.
  return std::tuple{Field{"name", &R::name}, Field{"seconds", &R::seconds}, Field{"phase", &R::phase},
                    Field{"type", &R::type}};
}

constexpr auto FieldsOf(RecordTag<PlayerData>) {
  using R = PlayerData;
  // A member listed here must have a type that both WriteValue and ReadValue accept, or the code
  // does not compile. A file saved before a key was added loads with that member's default.
  return std::tuple{Field{"diamond", &R::diamond},
                    Field{"goldcoin", &R::goldcoin},
                    Field{"nitrogen", &R::nitrogen},
                    Field{"ad_car_coin", &R::ad_car_coin},
                    Field{"ad_map_coin", &R::ad_map_coin},
                    Field{"carID", &R::carID},
                    Field{"mapID", &R::mapID},
                    Field{"double_award", &R::double_award},
                    Field{"tiktokController", &R::tiktokController},
                    Field{"offline_ticks", &R::offline_ticks},
                    Field{"dailydata", &R::dailydata},
                    Field{"dailytask", &R::dailytask},
                    Field{"achieveData", &R::achieveData},
                    Field{"achieveState", &R::achieveState},
                    Field{"maps", &R::maps},
                    Field{"cars", &R::cars},
                    Field{"parts", &R::parts},
                    Field{"unlockparts", &R::unlockparts},
                    Field{"gaofen", &R::gaofen},
                    Field{"dataDot", &R::dataDot},
                    Field{"LastSignIn", &R::LastSignIn},
                    Field{"SignInTimes", &R::SignInTimes},
                    Field{"AdDiscountStart", &R::AdDiscountStart},
                    Field{"AdDiscountItemId", &R::AdDiscountItemId},
                    Field{"GoldDiscountTimes", &R::GoldDiscountTimes},
                    Field{"isOnPo", &R::isOnPo},
                    Field{"isPassPo", &R::isPassPo},
                    Field{"isOn2KM", &R::isOn2KM},
                    Field{"isBuyCar", &R::isBuyCar},
                    Field{"isGushN2", &R::isGushN2}};
}

constexpr auto FieldsOf(RecordTag<SettingData>) {
  using R = SettingData;
  // `language` is an enum and is stored as its number, so LanguageType::None is written as 3.
  return std::tuple{
      Field{"language", &R::language},     Field{"ZhenDongOn", &R::ZhenDongOn}, Field{"BGMOn", &R::BGMOn},
      Field{"MusicOn", &R::MusicOn},       Field{"isSFX", &R::isSFX},           Field{"isHaptic", &R::isHaptic},
      Field{"isRateGame", &R::isRateGame}, Field{"isAdvert", &R::isAdvert},     Field{"isNewbie", &R::isNewbie}};
}

// Holds for a type that has a FieldsOf overload. It keeps the record templates below from
// competing with the overloads for numbers, strings, lists and the timer controller.
template <class Rec>
concept Record = requires {
  FieldsOf(RecordTag<Rec>{});
};

// Declared ahead because the calls are mutually recursive: a record writes its values, and a value
// may be a record again. ReadRecord and ReadValue depend on each other in the same way.
template <Record Rec>
ordered_json WriteRecord(const Rec& record);
template <Record Rec>
void ReadRecord(const json& j, Rec& record);

// Writers: one value of a field.
template <class T>
requires std::is_arithmetic_v<T> ordered_json WriteValue(const T& v) { return v; }
ordered_json WriteValue(const std::string& v) { return v; }
// The number is the stored form, so renumbering an enumerator changes the meaning of existing
// files.
template <class T>
requires std::is_enum_v<T> ordered_json WriteValue(const T& v) { return static_cast<int>(v); }
ordered_json WriteValue(const std::vector<int>& v) { return Array(v); }
template <std::size_t N>
ordered_json WriteValue(const std::array<int, N>& v) {
  return Array(v);
}
ordered_json WriteValue(const timing::TiktokController& v) { return ToJson(v); }
template <Record Rec>
ordered_json WriteValue(const Rec& v) {
  return WriteRecord(v);
}

// Readers: a value of the wrong kind leaves the field at its default. Numbers out of the field's
// range are clamped rather than wrapped.
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)void ReadValue(const json& v, T& out) { NumberAs(v, out); }
// Only true and false are taken; a 0 or 1 in the file leaves the field as it was.
void ReadValue(const json& v, bool& out) {
  if (v.is_boolean()) out = v.get<bool>();
}
void ReadValue(const json& v, float& out) {
  if (!v.is_number()) return;
  const double d = v.get<double>();
  // A double beyond the float range cannot be converted with a defined result, so it is first
  // limited to 3.0e38, just below the largest float. A value of 1e39 is stored as 3.0e38.
  out = std::isfinite(d) ? static_cast<float>(std::clamp(d, -3.0e38, 3.0e38)) : 0.0f;
}
void ReadValue(const json& v, std::string& out) {
  if (v.is_string()) out = v.get<std::string>();
}
void ReadValue(const json& v, LanguageType& out) {
  int language = 0;
  // A number outside 0 to 3 leaves the language unchanged; NumberAs has already clamped huge
  // values, so they fail the range test as well.
  if (NumberAs(v, language) && language >= 0 && language <= 3) out = static_cast<LanguageType>(language);
}
void ReadValue(const json& v, timing::TiktokPhase& out) {
  int phase = 0;
  // The result is ignored on purpose of the fallback: a value that is not a number leaves `phase`
  // at 0, which gives Timing. Unlike the language, this field is overwritten whenever its key is
  // present.
  NumberAs(v, phase);
  out = phase == 1 ? timing::TiktokPhase::Over : timing::TiktokPhase::Timing;
}
void ReadValue(const json& v, timing::TiktokType& out) {
  int type = 0;
  NumberAs(v, type);
  // The range test keeps the cast within the four known values; 7 or -1 becomes A.
  out = (type >= 0 && type <= 3) ? static_cast<timing::TiktokType>(type) : timing::TiktokType::A;
}
void ReadValue(const json& v, std::vector<int>& out) {
  if (!v.is_array()) return;
  // Cleared only once the value is known to be an array, so a wrong kind keeps the old list. The
  // new length is the file's, even when that is 0.
  out.clear();
  for (const auto& e : v) out.push_back(IntOr0(e));
}
template <std::size_t N>
void ReadValue(const json& v, std::array<int, N>& out) {
  if (!v.is_array()) return;
  // Slots the file does not fill become 0 and lose their defaults, and surplus entries are
  // ignored. With N = 3, [5] gives 5, 0, 0 and [1,2,3,4] gives 1, 2, 3.
  out.fill(0);
  for (std::size_t i = 0; i < N && i < v.size(); ++i) out[i] = IntOr0(v[i]);
}
void ReadValue(const json& v, timing::TiktokController& out) {
  if (v.is_object()) FromJson(v, out);
}
template <Record Rec>
void ReadValue(const json& v, Rec& out) {
  // A nested record is merged member by member: keys missing inside the object leave those members
  // alone.
  if (v.is_object()) ReadRecord(v, out);
}

template <Record Rec>
ordered_json WriteRecord(const Rec& record) {
  ordered_json j = ordered_json::object();
  // The comma fold runs left to right and ordered_json keeps insertion order, so the keys appear
  // in the order of the field list.
  std::apply([&](const auto&... field) { ((j[field.key] = WriteValue(record.*field.member)), ...); },
             FieldsOf(RecordTag<Rec>{}));
  return j;
}

template <Record Rec>
void ReadRecord(const json& j, Rec& record) {
  // The loop runs over the field list, not over the file, so keys the list does not name are
  // passed over silently.
  auto read = [&](const auto& field) {
    if (auto it = j.find(field.key); it != j.end()) ReadValue(*it, record.*field.member);
  };
  std::apply([&](const auto&... field) { (read(field), ...); }, FieldsOf(RecordTag<Rec>{}));
}

std::string_view StripBom(std::string_view text) {
  // On text shorter than the mark, substr returns what there is and the comparison fails, so short
  // and empty texts pass through unchanged.
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  return text;
}

std::optional<json> ParseObject(std::string_view text) {
  text = StripBom(text);
  json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // A failed parse yields a discarded value instead of throwing. Valid JSON that is not an object,
  // such as 42 or [], is refused here too.
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

}  // namespace

ordered_json ToJson(const TongJiData& d) { return WriteRecord(d); }
void FromJson(const json& j, TongJiData& d) { ReadRecord(j, d); }
void FromJson(const json& j, DailyTask& d) { ReadRecord(j, d); }
void FromJson(const json& j, AchieveData& d) { ReadRecord(j, d); }
void FromJson(const json& j, AchieveState& d) { ReadRecord(j, d); }
void FromJson(const json& j, DataDot& d) { ReadRecord(j, d); }

ordered_json ToJson(const timing::TiktokController& timers) {
  // The arrays run in parallel: entry i of `keys` names the timer at entry i of `values`. Both are
  // pushed in the same loop pass to keep them aligned.
  ordered_json keys = ordered_json::array();
  ordered_json values = ordered_json::array();
  for (const auto& [key, item] : timers.dict) {
    keys.push_back(key);
    values.push_back(WriteRecord(item));
  }
  return ordered_json{{"dict", ordered_json{{"m_keys", keys}, {"m_values", values}}}};
}

void FromJson(const json& j, timing::TiktokController& timers) {
  auto dict = j.find("dict");
  // Each early return leaves `timers` exactly as it was passed in.
  if (dict == j.end() || !dict->is_object()) return;
  auto keys = dict->find("m_keys");
  auto values = dict->find("m_values");
  if (keys == dict->end() || values == dict->end() || !keys->is_array() || !values->is_array()) return;
  // Lists of different lengths cannot be paired up. An empty list also returns here, so a stored
  // empty dictionary does not clear the timers already present.
  if (keys->empty() || keys->size() != values->size()) return;
  // Entries are collected aside and moved in at the end, so the stored timers replace the old
  // dictionary instead of mixing with it.
  timing::TikTokItemDictionary restored;
  if (keys->size() > timing::TikTokItemDictionary::kMaxTimers)
    spdlog::warn("tiktokController holds {} timers; only the first {} are kept", keys->size(),
                 timing::TikTokItemDictionary::kMaxTimers);
  // The limit applies to positions in the file, so a malformed entry that is skipped still uses up
  // one of them.
  for (std::size_t i = 0; i < keys->size() && i < timing::TikTokItemDictionary::kMaxTimers; ++i) {
    const auto& k = (*keys)[i];
    const auto& v = (*values)[i];
    if (!k.is_string() || !v.is_object()) continue;
    timing::TiktokItem item;
    // The item's name is read from its own object, while the dictionary key comes from `m_keys`;
    // the two are not compared.
    ReadRecord(v, item);
    restored.Add(k.get<std::string>(), std::move(item));
  }
  timers.dict = std::move(restored);
}

ordered_json ToJson(const PlayerData& d) { return WriteRecord(d); }
void FromJson(const json& j, PlayerData& d) { ReadRecord(j, d); }

ordered_json ToJson(const SettingData& d) { return WriteRecord(d); }
void FromJson(const json& j, SettingData& d) { ReadRecord(j, d); }

// Refuses only text that is not a JSON object. An object such as {} or one with unrelated keys
// gives a default profile; SoundProfileFromText is the stricter entry.
std::optional<PlayerData> PlayerDataFromText(std::string_view text) {
  auto j = ParseObject(text);
  if (!j) return std::nullopt;
  PlayerData d;
  FromJson(*j, d);
  return d;
}

// Settings missing from the text keep their defaults: {"BGMOn":false} turns that one off and
// leaves the rest as constructed.
std::optional<SettingData> SettingDataFromText(std::string_view text) {
  auto j = ParseObject(text);
  if (!j) return std::nullopt;
  SettingData d;
  FromJson(*j, d);
  return d;
}

}  // namespace profile
