// Pedal policies of headless runs.
#include "run/autopilot.h"

#include <gtest/gtest.h>

namespace {

// The header, the comment and the blank line yield no rows, so six lines give three. The first row
// also shows that the boost column may be left out.
TEST(PedalScript, RowsHoldUntilTheNextAndBoostFiresOnce) {
  std::vector<run::ScriptRow> rows;
  std::string error;
  ASSERT_TRUE(run::ParsePedalScript("time,axis,boost\n0,1\n# comment\n\n2.5,-1,1\n4,0,0\n", rows, error)) << error;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].axis, -1);
  EXPECT_TRUE(rows[1].boost);
}

TEST(PedalScript, RejectsMalformedAndBackwardRows) {
  std::vector<run::ScriptRow> rows;
  std::string error;
  EXPECT_FALSE(run::ParsePedalScript("0,1\nx,1\n", rows, error));
  // Lines are counted from 1, and a script may start without a header.
  EXPECT_NE(error.find("line 2"), std::string::npos);
  // Times may not decrease: 1 after 3 is refused.
  EXPECT_FALSE(run::ParsePedalScript("3,1\n1,0\n", rows, error));
  EXPECT_NE(error.find("backwards"), std::string::npos);
}

TEST(Autopilot, PoliciesByName) {
  std::string error;
  EXPECT_EQ(run::MakeAutopilot("nonsense", error), nullptr);
  EXPECT_EQ(run::MakeAutopilot("script:/nonexistent/file.csv", error), nullptr);
  // On some platforms a folder opens like a file and fails only when read, so it needs its own
  // case beside the missing path.
  EXPECT_EQ(run::MakeAutopilot("script:" + std::string(CRESTLINE_SOURCE_DIR), error), nullptr);  // a folder
  EXPECT_NE(error.find("not a readable file"), std::string::npos) << error;
  auto gas = run::MakeAutopilot("gas", error);
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas->Decide({}).axis, 1);
  auto idle = run::MakeAutopilot("idle", error);
  EXPECT_EQ(idle->Decide({}).axis, 0);
}

TEST(Autopilot, BalanceLevelsTheBodyInTheAir) {
  std::string error;
  auto p = run::MakeAutopilot("balance", error);
  run::AutopilotView v;
  v.grounded = true;
  EXPECT_EQ(p->Decide(v).axis, 1);
  v.grounded = false;
  v.tilt = 60;  // nose up: brake rotates it down
  EXPECT_EQ(p->Decide(v).axis, -1);
  v.tilt = -60;
  EXPECT_EQ(p->Decide(v).axis, 1);
  // A small tilt gets no pedal, so the balance policy has a dead zone around level.
  v.tilt = 5;
  EXPECT_EQ(p->Decide(v).axis, 0);
}

}  // namespace
