#include "tables/content_check.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tables/db_tool.h"
#include "tables/table_registry.h"

namespace {

// Play scene resources, as the app's scene table names them: the map with id k is build index k
// ("scenes/map<k>"), the tutorial course build index 16. A scene's run controller lists the
// vehicle templates by vehicle index.
constexpr int kTutorialScene = 16;
std::string SceneName(int build_index) {
  return build_index == kTutorialScene ? "scenes/tutorial" : "scenes/map" + std::to_string(build_index);
}

// The "cars" list of the first GamePlay component in a scene document, or nullptr.
const nlohmann::json* FindVehicleList(const nlohmann::json& node) {
  if (node.is_object()) {
    auto type = node.find("type");
    if (type != node.end() && *type == "GamePlay") {
      auto cars = node.find("cars");
      return cars != node.end() && cars->is_array() ? &*cars : nullptr;
    }
  }
  if (node.is_object() || node.is_array()) {
    for (const auto& child : node)
      if (const auto* found = FindVehicleList(child)) return found;
  }
  return nullptr;
}

class Checker {
 public:
  Checker(const engine::AssetStore& content, std::ostream& out) : content_(content), out_(out) {
    registry_.SetContent(&content_);
    registry_.SetFailureHandler([this](const std::string& message) { Problem(message); });
  }

  void Problem(const std::string& line) {
    out_ << line << "\n";
    ++problems_;
  }
  int problems() const { return problems_; }

  template <class M>
  const M& Load() {
    return registry_.Get<M>();
  }

  template <class M>
  void CheckIds(const M& table, std::string_view what) {
    for (std::size_t i = 0; i < table.Table.size(); ++i) {
      const int want = static_cast<int>(i) + 1;
      if (table.Table[i].id != want) {
        Problem(std::string(what) + ": row " + std::to_string(want) + " has id " + std::to_string(table.Table[i].id) +
                ", ids must run 1.." + std::to_string(table.Table.size()) + " in order without gaps");
        return;
      }
    }
  }

  void CheckUnlock(std::string_view what, int id, const std::string& unlock) {
    const auto nums = SplitStrict(unlock);
    bool ok = false;
    if (nums && nums->size() == 1) ok = (*nums)[0] == -1;
    if (nums && nums->size() == 2) ok = (*nums)[0] >= 1 && (*nums)[0] <= 4 && (*nums)[1] >= 0;
    if (!ok)
      Problem(std::string(what) + " " + std::to_string(id) + ": unlock '" + unlock +
              "' is not -1 or kind:amount (kind 1 to 4)");
  }

  // Every piece must be a plain number: the game would read a bad piece as 0.
  static std::optional<std::vector<double>> SplitStrict(const std::string& text) {
    std::vector<double> nums;
    std::size_t start = 0;
    while (true) {
      const auto colon = text.find(':', start);
      const std::string piece = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      char* end = nullptr;
      const double v = std::strtod(piece.c_str(), &end);
      if (piece.empty() || end == piece.c_str()) return std::nullopt;
      while (*end == ' ') ++end;
      if (*end != '\0') return std::nullopt;
      nums.push_back(v);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    return nums;
  }

  bool HasResource(const std::string& name) const { return content_.Find(name, {".json"}).has_value(); }

 private:
  const engine::AssetStore& content_;
  std::ostream& out_;
  TableRegistry registry_;
  int problems_ = 0;
};

// How many numbers after the price each part kind reads.
int ParamsNeeded(int type) {
  switch (type) {
    case 2:
    case 3:
    case 6:
      return 2;
    case 14:
      return 8;
    default:
      return 1;
  }
}

}  // namespace

int RunContentCheck(const engine::AssetStore& content, std::ostream& out) {
  Checker c(content, out);

  const auto& cars = c.Load<tmpl_carDBModel>();
  const auto& maps = c.Load<tmpl_mapDBModel>();
  const auto& parts = c.Load<tmpl_partsDBModel>();
  const auto& tasks = c.Load<tmpl_taskDBModel>();
  const auto& achieves = c.Load<tmpl_achievementsDBModel>();
  const auto& sign_in = c.Load<tmpl_sign_inDBModel>();
  const auto& challenge = c.Load<tmpl_challengeDBModel>();
  const auto& awards = c.Load<tmpl_change_awardDBModel>();
  (void)c.Load<tmpl_parts_nameDBModel>();

  // Vehicles and maps.
  const int n_cars = static_cast<int>(cars.Table.size());
  const int n_maps = static_cast<int>(maps.Table.size());
  if (n_cars == 0) c.Problem("tmpl_car: no vehicles");
  if (n_cars > 15) c.Problem("tmpl_car: " + std::to_string(n_cars) + " vehicles, at most 15 fit the profile");
  if (n_maps == 0) c.Problem("tmpl_map: no maps");
  if (n_maps > 20) c.Problem("tmpl_map: " + std::to_string(n_maps) + " maps, at most 20 fit the profile");
  c.CheckIds(cars, "tmpl_car");
  c.CheckIds(maps, "tmpl_map");
  for (const auto& car : cars.Table) c.CheckUnlock("tmpl_car", car.id, car.unlock);
  for (const auto& map : maps.Table) c.CheckUnlock("tmpl_map", map.id, map.unlock);

  // Templates: once play scenes exist, every map row needs its scene, and every scene's run
  // controller needs an existing vehicle template for every vehicle row.
  std::vector<int> scenes;
  for (const auto& map : maps.Table) scenes.push_back(map.id);
  scenes.push_back(kTutorialScene);
  bool any_scene = false;
  for (int s : scenes) any_scene = any_scene || c.HasResource(SceneName(s));
  for (int s : scenes) {
    if (!any_scene) break;
    const std::string name = SceneName(s);
    auto text = content.ReadText(name, {".json"});
    if (!text) {
      c.Problem((s == kTutorialScene ? std::string("tutorial") : "tmpl_map " + std::to_string(s)) + ": no play scene " +
                name);
      continue;
    }
    const auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    const nlohmann::json* list = doc.is_discarded() ? nullptr : FindVehicleList(doc);
    if (list == nullptr) {
      c.Problem(name + ": no run controller with a vehicle list");
      continue;
    }
    for (const auto& car : cars.Table) {
      const auto index = static_cast<std::size_t>(car.id - 1);
      if (index >= list->size() || !(*list)[index].is_string()) {
        c.Problem(name + ": no vehicle template for tmpl_car " + std::to_string(car.id));
      } else if (!c.HasResource((*list)[index].get<std::string>())) {
        c.Problem(name + ": vehicle template " + (*list)[index].get<std::string>() + " of tmpl_car " +
                  std::to_string(car.id) + " does not exist");
      }
    }
  }

  // Parts: four per vehicle, ladders of 10 to 25 levels with the numbers their kind reads.
  if (parts.Table.size() != static_cast<std::size_t>(n_cars) * 4)
    c.Problem("tmpl_parts: " + std::to_string(parts.Table.size()) + " parts for " + std::to_string(n_cars) +
              " vehicles, there must be four per vehicle");
  c.CheckIds(parts, "tmpl_parts");
  for (const auto& part : parts.Table) {
    const std::string who = "tmpl_parts " + std::to_string(part.id);
    const auto type = Checker::SplitStrict(part.Type);
    if (!type || type->size() != 1 || (*type)[0] < 1 || (*type)[0] > 14 || (*type)[0] != static_cast<int>((*type)[0])) {
      c.Problem(who + ": Type '" + part.Type + "' is not a part kind 1 to 14");
      continue;
    }
    const int kind = static_cast<int>((*type)[0]);
    const int levels = DBTool::GetMaxPartLevel(part);
    for (int k = 0; k < levels; ++k) {
      const std::string cell = DBTool::GetPartlevel(part, k);
      const auto nums = Checker::SplitStrict(cell);
      const std::string where = who + " level" + std::to_string(k + 1);
      if (!nums) {
        c.Problem(where + ": '" + cell + "' is not colon-separated numbers");
        continue;
      }
      if (static_cast<int>(nums->size()) < ParamsNeeded(kind) + 1)
        c.Problem(where + ": part kind " + std::to_string(kind) + " needs a price and " +
                  std::to_string(ParamsNeeded(kind)) + " numbers");
      if (k > 0 && (*nums)[0] <= 0) c.Problem(where + ": a level within the ladder needs a price above 0");
    }
  }

  // Progression.
  if (tasks.Table.size() < 3)
    c.Problem("tmpl_task: " + std::to_string(tasks.Table.size()) + " tasks, at least 3 are drawn each day");
  c.CheckIds(tasks, "tmpl_task");
  for (const auto& t : tasks.Table) {
    if (t.type < 1 || t.type > 10)
      c.Problem("tmpl_task " + std::to_string(t.id) + ": type " + std::to_string(t.type) + " counts nothing");
    if (t.a_type < 0 || t.a_type > 2) c.Problem("tmpl_task " + std::to_string(t.id) + ": a_type must be 0, 1 or 2");
  }
  if (achieves.Table.size() > 47)
    c.Problem("tmpl_achievements: " + std::to_string(achieves.Table.size()) + " rows, at most 47 fit the profile");
  c.CheckIds(achieves, "tmpl_achievements");
  for (const auto& a : achieves.Table) {
    const std::string who = "tmpl_achievements " + std::to_string(a.id);
    const bool known = (a.type >= 1 && a.type <= 8) || (a.type >= 10 && a.type <= 13);
    if (!known) c.Problem(who + ": type " + std::to_string(a.type) + " tests no counter");
    if ((a.type == 10 || a.type == 11) && cars.GetEntity(a.Specify_requirements) == nullptr)
      c.Problem(who + ": Specify_requirements " + std::to_string(a.Specify_requirements) + " is no vehicle id");
  }
  if (sign_in.Table.size() < 21)
    c.Problem("tmpl_sign_in: " + std::to_string(sign_in.Table.size()) + " days, at least 21 are needed");
  c.CheckIds(sign_in, "tmpl_sign_in");
  auto check_reward = [&](int day, const char* col, int code, int amount, bool zero_ok) {
    const std::string who = "tmpl_sign_in " + std::to_string(day) + " " + col;
    if (code == 0 && zero_ok) return;
    if (code < 1 || code > 5) c.Problem(who + ": reward code " + std::to_string(code) + " is not 1 to 5");
    if (code == 4 && cars.GetEntity(amount) == nullptr)
      c.Problem(who + ": vehicle " + std::to_string(amount) + " does not exist");
    if (code == 5 && maps.GetEntity(amount) == nullptr)
      c.Problem(who + ": map " + std::to_string(amount) + " does not exist");
  };
  for (const auto& s : sign_in.Table) {
    check_reward(s.id, "base", s.base_type, s.base_award, false);
    check_reward(s.id, "first", s.first_type, s.first_award, true);
  }
  if (challenge.Table.size() > static_cast<std::size_t>(n_maps))
    c.Problem("tmpl_challenge: " + std::to_string(challenge.Table.size()) + " rows for " + std::to_string(n_maps) +
              " maps");
  c.CheckIds(challenge, "tmpl_challenge");
  int options = 0;
  for (const auto& row : challenge.Table) {
    const std::string who = "tmpl_challenge " + std::to_string(row.id);
    if (row.Distance.empty()) continue;
    const auto ids = Checker::SplitStrict(row.Distance);
    if (!ids) {
      c.Problem(who + ": Distance '" + row.Distance + "' is not colon-separated ids");
      continue;
    }
    for (double id : *ids) {
      const auto* award = awards.GetEntity(static_cast<int>(id));
      if (award == nullptr) {
        c.Problem(who + ": Distance names tmpl_change_award " + std::to_string(static_cast<int>(id)) +
                  ", which does not exist");
        continue;
      }
      ++options;
      const auto amounts = Checker::SplitStrict(award->award);
      if (!amounts || amounts->size() != 3)
        c.Problem("tmpl_change_award " + std::to_string(award->id) + ": award '" + award->award +
                  "' must hold three amounts");
    }
  }
  if (options == 0) c.Problem("tmpl_challenge: no challenge option at all");

  return c.problems() == 0 ? 0 : 1;
}
