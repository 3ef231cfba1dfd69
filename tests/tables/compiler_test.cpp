// The table compiler, run as the build runs it, and the authored tables it produced.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <sstream>

#include "content_checks/all_checks.h"
#include "table_fixture.h"
#include "tables/db_tool.h"
#include "tables/language_table.h"

namespace {

// The code is the tool's exit code, or -1 when the tool could not be started or did not end by a
// normal exit. The output holds both its streams in the order they were written.
struct ToolRun {
  int code;
  std::string output;
};

// Runs the tool through the shell and waits for it to end. The arguments go into the command line
// unquoted, so a path passed here must not hold spaces or other characters the shell treats
// specially.
ToolRun RunTool(const std::string& args) {
  const std::string cmd = std::string(TABLEC_PATH) + " " + args + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  // When popen fails the status is -1, which does not count as a normal exit, so the run is
  // reported with code -1 and empty output.
  const int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The names and their order must match the tmpl_task table, since the compiler checks the header
// cell by cell. There are eight columns, the number the first test looks for in the compiled
// header.
const std::string kTaskHeader = "id,name,type,param,a_type,award,resourcesID,des\n";

}  // namespace

// Takes CSV through the compiler and back through the registry. The input has a byte-order mark,
// CRLF row ends, a comma, doubled quotes and a line break inside quotes, and an empty last cell,
// and none of these may change a value or shift a column.
TEST(TableCompiler, CompilesQuotedCellsAndEmptyCells) {
  TempContent c;
  c.WriteText("tmpl_task.csv", "\xEF\xBB\xBF" + kTaskHeader +
                                   "1,\"Collect 1,000 coins\",3,1000,1,5,3,\r\n"
                                   "2,\"Say \"\"hi\"\"\nthen go\",7,1000,0,800,7,note\r\n");
  // The compiled file goes where the registry looks for this table in the same folder, so the
  // checks below read what the tool has just written.
  const auto out = c.dir() / "DBModel" / "tmpl_taskDBModel.bytes";
  const ToolRun r = RunTool((c.dir() / "tmpl_task.csv").string() + " " + out.string());
  // Stops here on failure, because the checks below follow entity pointers that would be null
  // without a compiled table.
  ASSERT_EQ(r.code, 0) << r.output;
  auto store = c.Store();
  tables::TableRegistry reg;
  reg.SetContent(&store);
  const auto& tasks = reg.Get<tables::tmpl_taskDBModel>();
  ASSERT_EQ(tasks.Table.size(), 2u);
  EXPECT_EQ(tasks.GetEntity(1)->name, "Collect 1,000 coins");
  EXPECT_EQ(tasks.GetEntity(1)->des, "");
  EXPECT_EQ(tasks.GetEntity(2)->name, "Say \"hi\"\nthen go");
  EXPECT_EQ(tasks.GetEntity(2)->award, 800);
  // The second header integer carries the column count.
  auto bytes = store.ReadBytes("DBModel/tmpl_taskDBModel", {".bytes"});
  ASSERT_TRUE(bytes);
  // Bytes 0 to 3 hold the row count, and byte 4 is the low byte of the second little-endian
  // integer, so eight columns show up as a plain 8.
  EXPECT_EQ((*bytes)[4], 8);
}

// Every refusal must give exit code 1, name the CSV file, say where the trouble is and leave no
// output file behind.
TEST(TableCompiler, RefusesWithFileRowAndColumn) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> mentions;
  };
  // The header counts as row 1, so a bad cell in the second data row is reported in row 3. The two
  // size cases sit one past a limit: 2147483648 is one more than a signed 32-bit integer holds,
  // and 65536 bytes is one more than a text cell takes. The cell count case lacks only the last
  // comma, which leaves seven cells instead of eight.
  const std::vector<Case> cases = {
      {"header", "id,title,type,param,a_type,award,resourcesID,des\n1,a,1,1,0,1,1,\n", {"row 1", "column 2", "'name'"}},
      {"short header", "id,name,type\n", {"row 1", "column 4", "param"}},
      {"bad integer", kTaskHeader + "1,a,1,1,0,1,1,\n2,b,seven,1,0,1,1,\n", {"row 3", "column 3 'type'", "seven"}},
      {"empty integer", kTaskHeader + "1,a,,1,0,1,1,\n", {"row 2", "column 3"}},
      {"too big", kTaskHeader + "1,a,1,2147483648,0,1,1,\n", {"row 2", "column 4 'param'"}},
      {"duplicate id", kTaskHeader + "1,a,1,1,0,1,1,\n2,b,1,1,0,1,1,\n1,c,1,1,0,1,1,\n", {"row 4", "duplicate id '1'"}},
      {"cell count", kTaskHeader + "1,a,1,1,0,1,1\n", {"row 2", "7 cells"}},
      {"long text",
       kTaskHeader + "1," + std::string(65536, 'x') + ",1,1,0,1,1,\n",
       {"row 2", "column 2 'name'", "65536"}},
      {"open quote", kTaskHeader + "1,\"a,1,1,0,1,1,\n", {"line 2", "not closed"}},
  };
  for (const auto& c : cases) {
    // A new folder for each case keeps an output file of one case from being seen by the check of
    // the next.
    TempContent dir;
    dir.WriteText("tmpl_task.csv", c.csv);
    const auto out = dir.dir() / "DBModel" / "tmpl_taskDBModel.bytes";
    const ToolRun r = RunTool((dir.dir() / "tmpl_task.csv").string() + " " + out.string());
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.output.find("tmpl_task.csv"), std::string::npos) << c.what << ": " << r.output;
    for (const auto& m : c.mentions) EXPECT_NE(r.output.find(m), std::string::npos) << c.what << ": " << r.output;
    // A refused table must not leave a file that a later build step or the game could load.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
  }
}

// This table has no integer id, so the text in its first column must be unique instead.
TEST(TableCompiler, LanguageTableIsKeyedByText) {
  TempContent c;
  std::string header = "Key,Desc,CN,EN,FR,DE,IT,ES,PT,JP,RU,DK,CN2,UAE,KR,CZ,GR,FI,HU,LT,MY,NL,PL,BR,RO,SL,SE,TG\n";
  std::string row = "Play,button";
  // Key and Desc are already in the row, and 26 language cells bring it to the header's 28
  // columns. The duplicate is then the only thing wrong with the input.
  for (int i = 0; i < 26; ++i) row += ",t" + std::to_string(i);
  c.WriteText("Language.csv", header + row + "\n" + row + "\n");
  const ToolRun r = RunTool((c.dir() / "Language.csv").string() + " " + (c.dir() / "out.bytes").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("duplicate Key 'Play'"), std::string::npos) << r.output;
}

// The tables shipped with the game, as the build compiled them.
class AuthoredContent : public ::testing::Test {
 protected:
  // The registry keeps working from the store it is given here, so the store is filled first and
  // the tables are asked for only afterwards.
  void SetUp() override {
    store_ = engine::AssetStore({std::filesystem::path(CRESTLINE_BINARY_DIR) / "content",
                                 std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
    tables_.SetContent(&store_);
  }
  // Declared before the registry, so it is destroyed after it.
  engine::AssetStore store_;
  tables::TableRegistry tables_;
};

TEST_F(AuthoredContent, PassesTheContentCheck) {
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(store_, out), 0) << out.str();
}

// Pins the rows that other code finds by number. Reordering or renaming vehicles, parts or maps in
// the authored tables fails here even when the content check still passes.
TEST_F(AuthoredContent, VehiclesPartsAndMapsAgreeWithTheRun) {
  const auto& cars = DBTool::get_db_cars(tables_);
  ASSERT_EQ(cars.Table.size(), 15u);
  EXPECT_EQ(cars.GetEntity(1)->name, "Hopper");
  EXPECT_EQ(cars.GetEntity(1)->unlock, "-1");
  EXPECT_EQ(cars.GetEntity(2)->name, "Trail Bike");
  EXPECT_EQ(cars.GetEntity(3)->name, "Ridge Truck");
  EXPECT_EQ(cars.GetEntity(4)->name, "Dune Buggy");
  EXPECT_EQ(cars.GetEntity(15)->name, "Street Racer");
  const auto& parts = DBTool::get_db_parts(tables_);
  std::vector<std::string> bike_types, truck_types;
  // The loops count from zero and the ids from one, so these read part rows 5 to 8 and then rows 9
  // to 12.
  for (int i = 4; i < 8; ++i) bike_types.push_back(parts.GetEntity(i + 1)->Type);
  for (int i = 8; i < 12; ++i) truck_types.push_back(parts.GetEntity(i + 1)->Type);
  EXPECT_NE(std::find(bike_types.begin(), bike_types.end(), "13"), bike_types.end());
  EXPECT_NE(std::find(bike_types.begin(), bike_types.end(), "14"), bike_types.end());
  EXPECT_NE(std::find(truck_types.begin(), truck_types.end(), "5"), truck_types.end());
  tables::NumberText culture;
  for (const auto& p : parts.Table) {
    // The price comparison below uses zero-based levels and starts at 2, so its first pair is
    // level3 against level2. The step from level1 to level2 is not checked.
    const int n = DBTool::GetMaxPartLevel(p);
    EXPECT_GE(n, 10) << p.id;
    EXPECT_LE(n, 25) << p.id;
    // Prices grow level by level.
    for (int k = 2; k < n; ++k)
      EXPECT_GT(DBTool::ReadSplitNums(culture, DBTool::GetPartlevel(p, k))[0],
                DBTool::ReadSplitNums(culture, DBTool::GetPartlevel(p, k - 1))[0])
          << p.id << " level " << k;
  }
  const auto& maps = DBTool::get_db_maps(tables_);
  ASSERT_EQ(maps.Table.size(), 15u);
  EXPECT_EQ(maps.GetEntity(1)->name, "Countryside");
  EXPECT_EQ(maps.GetEntity(2)->name, "Desert");
  EXPECT_EQ(maps.GetEntity(3)->name, "Snow Peak");
  std::set<std::string> kinds;
  // Keeps the text before the first colon. A cell without a colon, such as "-1", is kept whole,
  // because find then gives npos and substr takes everything.
  for (const auto& c : cars.Table) kinds.insert(c.unlock.substr(0, c.unlock.find(':')));
  for (const auto& m : maps.Table) kinds.insert(m.unlock.substr(0, m.unlock.find(':')));
  // Compares the whole set, so the test fails on a new kind of unlock and also when one of the
  // five is no longer used.
  EXPECT_EQ(kinds, (std::set<std::string>{"-1", "1", "2", "3", "4"}));
}

// Builds one content folder with many separate faults and expects a message for each from a single
// check. The check must therefore carry on after a fault and not stop at the first.
TEST(ContentCheck, ReportsEachBrokenBound) {
  TempContent c;
  // Two vehicles but one part row with a short ladder, two tasks, a car id gap, too few sign-in days.
  c.WriteTable("tmpl_carDBModel", 2, [](tables::MMO_MemoryStream& ms, int i) {
    // The ids are 1 and 3, so the second row breaks the rule that ids follow the row number.
    ms.WriteInt(i == 0 ? 1 : 3);
    ms.WriteUTF8String("car");
    ms.WriteInt(1);
    ms.WriteUTF8String(i == 0 ? "-1" : "7");
    // Cells carry no names in the binary form, so each remaining column still needs a cell, even
    // an empty one, or the next row would be read from the wrong place.
    for (int k = 0; k < 22; ++k) ms.WriteUTF8String("");
  });
  c.WriteTable("tmpl_mapDBModel", 1, [](tables::MMO_MemoryStream& ms, int) {
    ms.WriteInt(1);
    for (const char* s : {"map", "-1", "", "", "", ""}) ms.WriteUTF8String(s);
  });
  c.WriteTable("tmpl_partsDBModel", 1, [](tables::MMO_MemoryStream& ms, int) {
    ms.WriteInt(1);
    for (const char* s : {"", "Engine", "2"}) ms.WriteUTF8String(s);
    // Ten levels are filled and fifteen left empty. The fourth has two numbers where its
    // neighbours have three, and that is the one reported as level4.
    for (int k = 0; k < 25; ++k) ms.WriteUTF8String(k < 10 ? (k == 3 ? "300:20" : "100:20:1000") : "");
    ms.WriteInt(2);
  });
  // An empty function is enough here, since with zero rows it is not called.
  c.WriteTable("tmpl_parts_nameDBModel", 0, {});
  c.WriteTable("tmpl_taskDBModel", 2, [](tables::MMO_MemoryStream& ms, int i) {
    ms.WriteInt(i + 1);
    ms.WriteUTF8String("t");
    for (int v : {i == 0 ? 1 : 11, 1, 0, 1, 1}) ms.WriteInt(v);
    ms.WriteUTF8String("");
  });
  c.WriteTable("tmpl_achievementsDBModel", 0, {});
  c.WriteTable("tmpl_sign_inDBModel", 1, [](tables::MMO_MemoryStream& ms, int) {
    for (int v : {1, 4, 9, 0, 0}) ms.WriteInt(v);
  });
  // The "1:2" leads to row 2 of tmpl_change_award, while only row 1 is written below.
  c.WriteTable("tmpl_challengeDBModel", 1, [](tables::MMO_MemoryStream& ms, int) {
    ms.WriteInt(1);
    for (const char* s : {"", "1:2", ""}) ms.WriteUTF8String(s);
  });
  c.WriteTable("tmpl_change_awardDBModel", 1, [](tables::MMO_MemoryStream& ms, int) {
    ms.WriteInt(1);
    ms.WriteInt(300);
    ms.WriteUTF8String("1000:5");
  });
  // Scene 1 lists a template for vehicle 1 only, and that one does not exist; its sky picture
  // is missing, its far and near layers and its strip picture too; the tutorial scene is missing.
  c.WriteText("scenes/map1.json", R"({"objects":[{"name":"PlayUI","children":[{"name":"Scripts",
      "components":[{"type":"GamePlay","cars":["vehicles/nothing"]}]}]},
      {"name":"TerrainCurveNodesEditor","components":[{"type":"TerrainCurve","groundMaterial":{"texture":"art/g"}}]},
      {"name":"Background","children":[{"name":"sky","components":[{"type":"BackgroundScroll","texture":"art/sky"}]}]}]})");
  c.WriteText("art/g.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
  // The garage's vehicle atlas names a picture that is not there and lacks vehicle 3; no map atlas.
  c.WriteText("ui/Atlas/Car.json", R"({"folder":"art","sprites":{"1":"g","3":"none"}})");
  auto store = c.Store();
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(store, out), 1);
  const std::string report = out.str();
  // Each entry is only a part of a message, so the wording around it may change without breaking
  // the test.
  for (const char* m :
       {"tmpl_car: row 2 has id 3", "tmpl_car 3: unlock '7'", "1 parts for 2 vehicles",
        "tmpl_parts 1 level4: part kind 2 needs", "tmpl_task: 2 tasks", "tmpl_task 2: type 11", "tmpl_sign_in: 1 days",
        "tmpl_sign_in 1 base: vehicle 9", "tmpl_change_award 2, which does not exist",
        "tmpl_change_award 1: award '1000:5'",
        "scenes/map1: vehicle template vehicles/nothing of tmpl_car 1 does not exist",
        "scenes/map1: no vehicle template for tmpl_car 3", "tutorial: no play scene scenes/tutorial",
        "scenes/map1: background layer sky picture 'art/sky' does not exist",
        "scenes/map1: no background layer background_far", "scenes/map1: no background layer background_near",
        "scenes/map1: course capMaterial picture '' does not exist"})
    EXPECT_NE(report.find(m), std::string::npos) << m << "\n" << report;
  for (const char* m : {"ui/Atlas/Car: sprite '3' of tmpl_car 3 names 'art/none', which does not exist",
                        "ui/Atlas/Map: no atlas", "ui/Atlas/Common: no sprite 'car1' for tmpl_car 1"})
    EXPECT_NE(report.find(m), std::string::npos) << m << "\n" << report;
  // The ground picture art/g was written above, so it must not be reported. This guards against a
  // check that complains about every picture.
  EXPECT_EQ(report.find("groundMaterial"), std::string::npos) << report;
}
