/*
 * Builds the small content world the rules tests run against. Row builders turn a few arguments
 * into full table rows; SetUp writes those rows as table files, points the asset store at them and
 * wires the game context to the recording services. The files have to be on disk before tables are
 * read, and whatever was loaded earlier has to be cleared, so a test that rewrites a table calls
 * ReloadTables before using it. Table failures gather in one list during the test, and TearDown
 * fails if that list holds anything.
 */
#include "rules_fixture.h"

#include <fstream>

#include "engine/storage/writable_folder.h"
#include "tables/table_registry.h"

void TableFolder::WriteFile(const std::string& model, const std::vector<std::uint8_t>& bytes) {
  // The stream does not create folders, so this relies on the constructor having made DBModel.
  // Truncating matters when a test rewrites a table with fewer rows: old bytes would otherwise
  // trail the new ones.
  std::ofstream out(root_ / "DBModel" / (model + ".bytes"), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

tables::tmpl_carEntity Car(int id, std::string unlock, int order) {
  tables::tmpl_carEntity car;
  car.id = id;
  car.name = "car name " + std::to_string(id);
  car.order = order;
  car.unlock = std::move(unlock);
  car.des = "car des " + std::to_string(id);
  return car;
}

tables::tmpl_mapEntity Map(int id, std::string unlock) {
  tables::tmpl_mapEntity map;
  map.id = id;
  map.name = "map name " + std::to_string(id);
  map.unlock = std::move(unlock);
  map.des = "map des " + std::to_string(id);
  return map;
}

tables::tmpl_partsEntity Part(int id, int levels, std::string type) {
  tables::tmpl_partsEntity part;
  part.id = id;
  part.name = "part" + std::to_string(id);
  part.partsName = "engine";
  part.Type = std::move(type);
  // Pointers to the numbered columns let the loop below fill them by index.
  std::string* cells[] = {&part.level1,  &part.level2,  &part.level3,  &part.level4,  &part.level5,
                          &part.level6,  &part.level7,  &part.level8,  &part.level9,  &part.level10,
                          &part.level11, &part.level12, &part.level13, &part.level14, &part.level15,
                          &part.level16, &part.level17, &part.level18, &part.level19, &part.level20,
                          &part.level21, &part.level22, &part.level23, &part.level24, &part.level25};
  // With levels = 3 the first cells become "0:10", "100:11" and "200:12" and the rest keep their
  // default. The second bound stops a larger request at the 25 columns that exist.
  for (int k = 0; k < levels && k < 25; ++k) *cells[k] = std::to_string(k * 100) + ":" + std::to_string(10 + k);
  part.resourceId = 1;
  return part;
}

tables::tmpl_taskEntity Task(int id, int type, int param, int a_type, int award) {
  tables::tmpl_taskEntity task;
  task.id = id;
  task.name = "task " + std::to_string(id);
  task.type = type;
  task.param = param;
  task.a_type = a_type;
  task.award = award;
  return task;
}

tables::tmpl_achievementsEntity Achievement(int id, int type, int param, int award, int specify) {
  tables::tmpl_achievementsEntity a;
  a.id = id;
  a.name = "achievement " + std::to_string(id);
  a.type = type;
  a.param = param;
  a.award = award;
  a.Specify_requirements = specify;
  return a;
}

tables::tmpl_sign_inEntity SignIn(int id, int base_type, int base_award, int first_type, int first_award) {
  // Aggregate initialisation: the arguments must stay in the entity's field order.
  return {id, base_type, base_award, first_type, first_award};
}

void RulesTest::WriteParts(int cars, int levels) {
  std::vector<tables::tmpl_partsEntity> parts;
  // Four parts belong to each car and ids run on without gaps, so 5 cars give ids 1 to 20.
  for (int id = 1; id <= 4 * cars; ++id) parts.push_back(Part(id, levels));
  tables->Write<tables::tmpl_partsDBModel>(parts);
}

void RulesTest::SetUp() {
  std::filesystem::create_directories(dir / "data");
  tables = std::make_unique<TableFolder>(dir / "content");

  tables->Write<tables::tmpl_carDBModel>({Car(1, "-1"), Car(2, "1:5000"), Car(3, "3:5"), Car(4, "3:4"), Car(5, "4:3")});
  tables->Write<tables::tmpl_mapDBModel>({Map(1, "-1"), Map(2, "2:20"), Map(3, "3:2")});
  WriteParts(5, 10);
  tables->Write<tables::tmpl_parts_nameDBModel>({{1, "engine", "engine des"}});
  std::vector<tables::tmpl_taskEntity> taskRows;
  for (int id = 1; id <= 10; ++id) taskRows.push_back(Task(id, id, 10 * id));
  tables->Write<tables::tmpl_taskDBModel>(taskRows);
  tables->Write<tables::tmpl_achievementsDBModel>({Achievement(1, 1, 1000), Achievement(2, 5, 3)});
  std::vector<tables::tmpl_sign_inEntity> signIn;
  for (int id = 1; id <= 21; ++id) signIn.push_back(SignIn(id, 1, 100 * id));
  tables->Write<tables::tmpl_sign_inDBModel>(signIn);
  tables->Write<tables::tmpl_challengeDBModel>({{1, "c1", "1:2", ""}, {2, "c2", "3", ""}, {3, "c3", "1", ""}});
  // The three amounts follow the drawn reward kind: in the 1000 row, kind 0 pays 2000, kind 1 pays
  // 10 and kind 2 pays 2.
  tables->Write<tables::tmpl_change_awardDBModel>(
      {{1, 500, "1000:5:1"}, {2, 1000, "2000:10:2"}, {3, 1500, "3000:15:3"}});

  store = engine::AssetStore({dir / "content"});
  // The tables keep a pointer to this member, so a derived fixture can assign a new store and only
  // has to reload.
  ctx.tables.SetContent(&store);
  ctx.tables.SetFailureHandler([this](const std::string& m) { tableFailures.push_back(m); });
  ctx.tables.Clear();

  profile::GameData& gd = ctx.gameData;
  gd.SetFolder(std::make_shared<engine::WritableFolder>(dir / "data"));
  gd.playerData = profile::PlayerData{};
  gd.hooks.refresh_lobby = [this](int car, int map) { refreshes.push_back({car, map}); };
  rules::ConnectProfileHooks(ctx);

  SetNow(2026, 3, 10);
  services.random = &random;
  services.analytics = &analytics;
  services.ads = &ads;
  services.forms = &forms;
  services.tips = &tips;
  services.rewards = &rewards;
  // Wrapping the key lets a test tell text that went through localisation from a raw key.
  services.localize = [](const std::string& key) { return "L(" + key + ")"; };
  ctx.services = &services;
}

void RulesTest::ReloadTables() { ctx.tables.Clear(); }

// The message part is evaluated only when the check fails, so front() is never called on an empty
// list.
void RulesTest::TearDown() { EXPECT_TRUE(tableFailures.empty()) << tableFailures.front(); }
