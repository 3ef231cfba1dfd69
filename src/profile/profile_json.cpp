#include "profile/profile_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

template <class T>
ordered_json Array(const T& values) {
  ordered_json a = ordered_json::array();
  for (const auto& v : values) a.push_back(v);
  return a;
}

// Readers: a key that is absent or of the wrong kind leaves the field at its default. Numbers out
// of the field's range are clamped rather than wrapped.
template <class T>
bool NumberAs(const json& v, T& out) {
  constexpr auto lo = std::numeric_limits<T>::min();
  constexpr auto hi = std::numeric_limits<T>::max();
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
    out = d <= static_cast<double>(lo) ? lo : d >= static_cast<double>(hi) ? hi : static_cast<T>(d);
    return true;
  }
  return false;
}
int IntOr0(const json& v) {
  int out = 0;
  NumberAs(v, out);
  return out;
}
void Read(const json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it != j.end()) NumberAs(*it, out);
}
void Read(const json& j, const char* key, std::int64_t& out) {
  auto it = j.find(key);
  if (it != j.end()) NumberAs(*it, out);
}
void Read(const json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}
void Read(const json& j, const char* key, std::vector<int>& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  out.clear();
  for (const auto& v : *it) out.push_back(IntOr0(v));
}
template <std::size_t N>
void Read(const json& j, const char* key, std::array<int, N>& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  out.fill(0);
  for (std::size_t i = 0; i < N && i < it->size(); ++i) {
    out[i] = IntOr0((*it)[i]);
  }
}
template <class Rec>
void ReadObject(const json& j, const char* key, Rec& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_object()) FromJson(*it, out);
}

ordered_json ToJson(const TongJiData& d) {
  return ordered_json{{"fuel", d.fuel},         {"diamond", d.diamond},   {"gold", d.gold},
                      {"flip", d.flip},         {"backflip", d.backflip}, {"neckflip", d.neckflip},
                      {"distance", d.distance}, {"jump", d.jump},         {"hitTree", d.hitTree},
                      {"hitTomb", d.hitTomb},   {"rewardAd", d.rewardAd}, {"intersititialAd", d.intersititialAd}};
}
void FromJsonRec(const json& j, TongJiData& d) {
  Read(j, "fuel", d.fuel);
  Read(j, "diamond", d.diamond);
  Read(j, "gold", d.gold);
  Read(j, "flip", d.flip);
  Read(j, "backflip", d.backflip);
  Read(j, "neckflip", d.neckflip);
  Read(j, "distance", d.distance);
  Read(j, "jump", d.jump);
  Read(j, "hitTree", d.hitTree);
  Read(j, "hitTomb", d.hitTomb);
  Read(j, "rewardAd", d.rewardAd);
  Read(j, "intersititialAd", d.intersititialAd);
}

ordered_json ToJson(const DailyTask& d) {
  return ordered_json{{"time", d.time},           {"ids", Array(d.ids)},    {"state", Array(d.state)},
                      {"jl_map_id", d.jl_map_id}, {"jl_dis", d.jl_dis},     {"jl_type", d.jl_type},
                      {"jl_num", d.jl_num},       {"jl_times", d.jl_times}, {"jl_state", d.jl_state}};
}
void FromJsonRec(const json& j, DailyTask& d) {
  Read(j, "time", d.time);
  Read(j, "ids", d.ids);
  Read(j, "state", d.state);
  Read(j, "jl_map_id", d.jl_map_id);
  Read(j, "jl_dis", d.jl_dis);
  Read(j, "jl_type", d.jl_type);
  Read(j, "jl_num", d.jl_num);
  Read(j, "jl_times", d.jl_times);
  Read(j, "jl_state", d.jl_state);
}

ordered_json ToJson(const AchieveData& d) {
  return ordered_json{{"distance", d.distance},
                      {"unlockLevel", d.unlockLevel},
                      {"unlockCar", d.unlockCar},
                      {"maxCar", d.maxCar},
                      {"flip", d.flip},
                      {"backflip", d.backflip},
                      {"neckflip", d.neckflip},
                      {"sigle_gold", d.sigle_gold},
                      {"car_dis", Array(d.car_dis)},
                      {"car_jump", Array(d.car_jump)},
                      {"complete_achieve", d.complete_achieve},
                      {"get_fuel", d.get_fuel},
                      {"map_dis", Array(d.map_dis)}};
}
void FromJsonRec(const json& j, AchieveData& d) {
  Read(j, "distance", d.distance);
  Read(j, "unlockLevel", d.unlockLevel);
  Read(j, "unlockCar", d.unlockCar);
  Read(j, "maxCar", d.maxCar);
  Read(j, "flip", d.flip);
  Read(j, "backflip", d.backflip);
  Read(j, "neckflip", d.neckflip);
  Read(j, "sigle_gold", d.sigle_gold);
  Read(j, "car_dis", d.car_dis);
  Read(j, "car_jump", d.car_jump);
  Read(j, "complete_achieve", d.complete_achieve);
  Read(j, "get_fuel", d.get_fuel);
  Read(j, "map_dis", d.map_dis);
}

ordered_json ToJson(const AchieveState& d) {
  return ordered_json{{"state", Array(d.state)}, {"ids", Array(d.ids)}, {"compl_ids", Array(d.compl_ids)}};
}
void FromJsonRec(const json& j, AchieveState& d) {
  Read(j, "state", d.state);
  Read(j, "ids", d.ids);
  Read(j, "compl_ids", d.compl_ids);
}

// DataDot has many flat fields: one list drives both directions.
template <class F>
void ForEachDataDotField(DataDot& d, F&& f) {
  f("playtimes", d.playtimes);
  f("play1", d.play1);
  f("play2", d.play2);
  f("play3", d.play3);
  f("play4", d.play4);
  f("play5", d.play5);
  f("play6", d.play6);
  f("play7", d.play7);
  f("play8", d.play8);
  f("play9", d.play9);
  f("play10", d.play10);
  f("frist_midRun", d.frist_midRun);
  f("ui_gameover", d.ui_gameover);
  f("over1", d.over1);
  f("over2", d.over2);
  f("over3", d.over3);
  f("over4", d.over4);
  f("over5", d.over5);
  f("over6", d.over6);
  f("over7", d.over7);
  f("over8", d.over8);
  f("over9", d.over9);
  f("over10", d.over10);
  f("interstitial_advert", d.interstitial_advert);
  f("interstitial6", d.interstitial6);
  f("interstitial8", d.interstitial8);
  f("interstitial10", d.interstitial10);
  f("reward_advert", d.reward_advert);
  f("reward4", d.reward4);
  f("new_car", d.new_car);
  f("car1", d.car1);
  f("car2", d.car2);
  f("car3", d.car3);
  f("new_map", d.new_map);
  f("map1", d.map1);
  f("map2", d.map2);
  f("map3", d.map3);
  f("distanceless100", d.distanceless100);
  f("distanceless200", d.distanceless200);
  f("distanceless300", d.distanceless300);
  f("distanceless400", d.distanceless400);
  f("distanceless500", d.distanceless500);
  f("distanceless600", d.distanceless600);
  f("distance", d.distance);
  f("FinishTask", d.FinishTask);
}

ordered_json ToJson(const DataDot& d) {
  ordered_json j = ordered_json::object();
  DataDot copy = d;
  ForEachDataDotField(copy, [&j](const char* key, const auto& v) { j[key] = v; });
  return j;
}
void FromJsonRec(const json& j, DataDot& d) {
  ForEachDataDotField(d, [&j](const char* key, auto& v) { Read(j, key, v); });
}

std::string_view StripBom(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  return text;
}

std::optional<json> ParseObject(std::string_view text) {
  text = StripBom(text);
  json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

}  // namespace

void FromJson(const json& j, TongJiData& d) { FromJsonRec(j, d); }
void FromJson(const json& j, DailyTask& d) { FromJsonRec(j, d); }
void FromJson(const json& j, AchieveData& d) { FromJsonRec(j, d); }
void FromJson(const json& j, AchieveState& d) { FromJsonRec(j, d); }
void FromJson(const json& j, DataDot& d) { FromJsonRec(j, d); }

ordered_json ToJson(const TiktokController& timers) {
  ordered_json keys = ordered_json::array();
  ordered_json values = ordered_json::array();
  for (const auto& [key, item] : timers.dict) {
    keys.push_back(key);
    values.push_back(ordered_json{{"name", item.name},
                                  {"seconds", item.seconds},
                                  {"phase", static_cast<int>(item.phase)},
                                  {"type", static_cast<int>(item.type)}});
  }
  return ordered_json{{"dict", ordered_json{{"m_keys", keys}, {"m_values", values}}}};
}

void FromJson(const json& j, TiktokController& timers) {
  auto dict = j.find("dict");
  if (dict == j.end() || !dict->is_object()) return;
  auto keys = dict->find("m_keys");
  auto values = dict->find("m_values");
  if (keys == dict->end() || values == dict->end() || !keys->is_array() || !values->is_array()) return;
  if (keys->empty() || keys->size() != values->size()) return;
  TikTokItemDictionary restored;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const auto& k = (*keys)[i];
    const auto& v = (*values)[i];
    if (!k.is_string() || !v.is_object()) continue;
    TiktokItem item;
    if (auto n = v.find("name"); n != v.end() && n->is_string()) item.name = n->get<std::string>();
    if (auto s = v.find("seconds"); s != v.end() && s->is_number()) {
      const double sec = s->get<double>();
      item.seconds = std::isfinite(sec) ? static_cast<float>(std::clamp(sec, -3.0e38, 3.0e38)) : 0.0f;
    }
    int phase = 0, type = 0;
    Read(v, "phase", phase);
    Read(v, "type", type);
    item.phase = phase == 1 ? TiktokPhase::Over : TiktokPhase::Timing;
    item.type = (type >= 0 && type <= 3) ? static_cast<TiktokType>(type) : TiktokType::A;
    restored.Add(k.get<std::string>(), std::move(item));
  }
  timers.dict = std::move(restored);
}

ordered_json ToJson(const PlayerData& d) {
  ordered_json j = ordered_json::object();
  j["diamond"] = d.diamond;
  j["goldcoin"] = d.goldcoin;
  j["nitrogen"] = d.nitrogen;
  j["ad_car_coin"] = Array(d.ad_car_coin);
  j["ad_map_coin"] = Array(d.ad_map_coin);
  j["carID"] = d.carID;
  j["mapID"] = d.mapID;
  j["double_award"] = d.double_award;
  j["tiktokController"] = ToJson(d.tiktokController);
  j["offline_ticks"] = d.offline_ticks;
  j["dailydata"] = ToJson(d.dailydata);
  j["dailytask"] = ToJson(d.dailytask);
  j["achieveData"] = ToJson(d.achieveData);
  j["achieveState"] = ToJson(d.achieveState);
  j["maps"] = Array(d.maps);
  j["cars"] = Array(d.cars);
  j["parts"] = Array(d.parts);
  j["unlockparts"] = Array(d.unlockparts);
  j["gaofen"] = Array(d.gaofen);
  j["dataDot"] = ToJson(d.dataDot);
  j["LastSignIn"] = d.LastSignIn;
  j["SignInTimes"] = d.SignInTimes;
  j["AdDiscountStart"] = d.AdDiscountStart;
  j["AdDiscountItemId"] = d.AdDiscountItemId;
  j["GoldDiscountTimes"] = d.GoldDiscountTimes;
  j["isOnPo"] = d.isOnPo;
  j["isPassPo"] = d.isPassPo;
  j["isOn2KM"] = d.isOn2KM;
  j["isBuyCar"] = d.isBuyCar;
  j["isGushN2"] = d.isGushN2;
  return j;
}

void FromJson(const json& j, PlayerData& d) {
  Read(j, "diamond", d.diamond);
  Read(j, "goldcoin", d.goldcoin);
  Read(j, "nitrogen", d.nitrogen);
  Read(j, "ad_car_coin", d.ad_car_coin);
  Read(j, "ad_map_coin", d.ad_map_coin);
  Read(j, "carID", d.carID);
  Read(j, "mapID", d.mapID);
  Read(j, "double_award", d.double_award);
  ReadObject(j, "tiktokController", d.tiktokController);
  Read(j, "offline_ticks", d.offline_ticks);
  ReadObject(j, "dailydata", d.dailydata);
  ReadObject(j, "dailytask", d.dailytask);
  ReadObject(j, "achieveData", d.achieveData);
  ReadObject(j, "achieveState", d.achieveState);
  Read(j, "maps", d.maps);
  Read(j, "cars", d.cars);
  Read(j, "parts", d.parts);
  Read(j, "unlockparts", d.unlockparts);
  Read(j, "gaofen", d.gaofen);
  ReadObject(j, "dataDot", d.dataDot);
  Read(j, "LastSignIn", d.LastSignIn);
  Read(j, "SignInTimes", d.SignInTimes);
  Read(j, "AdDiscountStart", d.AdDiscountStart);
  Read(j, "AdDiscountItemId", d.AdDiscountItemId);
  Read(j, "GoldDiscountTimes", d.GoldDiscountTimes);
  Read(j, "isOnPo", d.isOnPo);
  Read(j, "isPassPo", d.isPassPo);
  Read(j, "isOn2KM", d.isOn2KM);
  Read(j, "isBuyCar", d.isBuyCar);
  Read(j, "isGushN2", d.isGushN2);
}

ordered_json ToJson(const SettingData& d) {
  return ordered_json{{"language", static_cast<int>(d.language)},
                      {"ZhenDongOn", d.ZhenDongOn},
                      {"BGMOn", d.BGMOn},
                      {"MusicOn", d.MusicOn},
                      {"isSFX", d.isSFX},
                      {"isHaptic", d.isHaptic},
                      {"isRateGame", d.isRateGame},
                      {"isAdvert", d.isAdvert},
                      {"isNewbie", d.isNewbie}};
}

void FromJson(const json& j, SettingData& d) {
  int language = static_cast<int>(d.language);
  Read(j, "language", language);
  if (language >= 0 && language <= 3) d.language = static_cast<LanguageType>(language);
  Read(j, "ZhenDongOn", d.ZhenDongOn);
  Read(j, "BGMOn", d.BGMOn);
  Read(j, "MusicOn", d.MusicOn);
  Read(j, "isSFX", d.isSFX);
  Read(j, "isHaptic", d.isHaptic);
  Read(j, "isRateGame", d.isRateGame);
  Read(j, "isAdvert", d.isAdvert);
  Read(j, "isNewbie", d.isNewbie);
}

std::optional<PlayerData> PlayerDataFromText(std::string_view text) {
  auto j = ParseObject(text);
  if (!j) return std::nullopt;
  PlayerData d;
  FromJson(*j, d);
  return d;
}

std::optional<SettingData> SettingDataFromText(std::string_view text) {
  auto j = ParseObject(text);
  if (!j) return std::nullopt;
  SettingData d;
  FromJson(*j, d);
  return d;
}
