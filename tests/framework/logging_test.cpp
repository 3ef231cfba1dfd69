// Log routing: the debug gate, crash reports of errors (once, even when reporting logs), the file.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <fstream>
#include <sstream>

#include "framework/game_entry_base.h"
#include "framework/platform_component_base.h"
#include "framework/qb_config_component.h"
#include "framework/qb_debug.h"
#include "framework/qb_log_helper.h"
#include "support/scratch_dir.h"

namespace {

// Keeps the name and reason of each report and drops the third argument, so tests can compare the
// pairs directly.
struct FakeBridge : QB::PlatformComponentBase {
  bool debug = false;
  std::shared_ptr<spdlog::logger> logger;  // when set, each report logs an error of its own
  std::vector<std::pair<std::string, std::string>> reports;
  bool IsDebug() const override { return debug; }
  bool IsIphoneX() override { return false; }
  void RecordCustomException(const std::string& name, const std::string& reason, const std::string&) override {
    reports.emplace_back(name, reason);
    // The error is logged from inside a report that an error caused. If the log helper reported
    // this one too, the two would call each other without end.
    if (logger) logger->error("report failed: {}", name);
  }
};

// Writes a Bool entry straight into the configuration's dictionary and replaces any entry already
// under that key, so no dictionary file is needed.
void SetSwitch(QB::QBConfigComponent& config, const char* key, bool on) {
  QB::QBGroup g;
  g.m_Type = QB::DataType::Bool;
  g.mBoolValue = on;
  config.CustomDic[key] = g;
}

// The sink writes into text by reference, so text is declared before the logger. The pattern
// leaves out the time, which lets tests compare whole output exactly.
struct LogFixture : ::testing::Test {
  std::ostringstream text;
  std::shared_ptr<spdlog::logger> logger =
      std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(text));
  QB::GameEntryBase registry;
  QB::QBConfigComponent config;
  FakeBridge bridge;
  LogFixture() { logger->set_pattern("%l %v"); }
  // Kept out of the constructor so that a test can first log while the registry has no bridge,
  // then go on with one.
  void Register() {
    registry.QBConfig = &config;
    registry.Platform = &bridge;
  }
};

TEST_F(LogFixture, BeforeTheBridgeIsRegisteredOnlyErrorsPrint) {
  QB::QBDebug debug(registry, logger);
  // The switch is on and the configuration is registered below, yet IsDebug stays false: without a
  // bridge the switch does not count.
  SetSwitch(config, "ShowAllLog", true);
  registry.QBConfig = &config;
  EXPECT_FALSE(debug.IsDebug());
  debug.Log("hidden");
  debug.LogW("hidden {0}", 1);
  debug.LogE("shown {0} {1}", "a", 2);
  // The message itself ends in a space, a line break and a space, and the logger adds its own line
  // break after that, hence two breaks for one call.
  EXPECT_EQ(text.str(), "error [QB] shown a 2 \n \n");
}

TEST_F(LogFixture, DebugOutputFollowsTheSwitchOrTheBridgeFlag) {
  QB::QBDebug debug(registry, logger);
  Register();
  EXPECT_FALSE(debug.IsDebug());
  bridge.debug = true;
  EXPECT_TRUE(debug.IsDebug());
  // The flag goes back off before the switch is set, so each source is shown to be enough by
  // itself. The same QBDebug object follows both changes, so the answer is not fixed at
  // construction.
  bridge.debug = false;
  SetSwitch(config, "ShowAllLog", true);
  EXPECT_TRUE(debug.IsDebug());
  debug.LogI("{0} of {1}", 1, 2);
  // Index 5 has no argument. The text comes out unformatted instead of throwing, and at level
  // info, the same as LogI.
  debug.LogD("bad {5}", 1);  // a format that does not fit is logged as it stands
  EXPECT_EQ(text.str(), "info [QB] 1 of 2 \n \ninfo [QB] bad {5} \n \n");
}

TEST_F(LogFixture, ErrorsAreReportedOnceEvenWhenReportingLogsAnError) {
  auto helper = std::make_shared<QB::QBLogHelper>(registry, std::filesystem::temp_directory_path());
  // The helper is added as a second sink after the text one, so it sees the same messages that are
  // printed.
  logger->sinks().push_back(helper);
  // This error is dropped, not kept for later: once the bridge is registered the count below
  // covers just the errors logged after that.
  logger->error("NullReference: the car is missing");
  EXPECT_TRUE(bridge.reports.empty());  // no bridge yet
  Register();
  bridge.logger = logger;
  logger->warn("a warning is not reported");
  logger->error("NullReference: the car is missing");
  logger->error("no colon here");
  // Two errors are logged here and the bridge logs one more for each, four in all. The bridge's
  // own two must not be reported, so 2 is right.
  ASSERT_EQ(bridge.reports.size(), 2u);
  // The text before the colon becomes the name and the rest the reason, with its leading space
  // kept. Without a colon the name is "Exception" and the whole text is the reason.
  EXPECT_EQ(bridge.reports[0], (std::pair<std::string, std::string>{"NullReference", " the car is missing"}));
  EXPECT_EQ(bridge.reports[1], (std::pair<std::string, std::string>{"Exception", "no colon here"}));
  EXPECT_NE(text.str().find("report failed: Exception"), std::string::npos);  // its own line still prints
}

TEST_F(LogFixture, TheLocalFileIsOnePerStartCappedAndOldOnesAreRemoved) {
  test_support::ScratchDir dir("qblog");
  Register();
  // The new file counts towards the limit: three old logs and the new one make four, so the oldest
  // is removed. "other.txt" lacks the log prefix and is neither counted nor deleted.
  config.LogFileCount = 3;
  config.LogFileMaxKiB = 1;
  for (const char* old : {"Crestline_Log_2020-01-01-00-00-00.txt", "Crestline_Log_2020-01-02-00-00-00.txt",
                          "Crestline_Log_2020-01-03-00-00-00.txt", "other.txt"})
    std::ofstream(dir / old) << "old";

  auto off = std::make_shared<QB::QBLogHelper>(registry, dir.path());
  off->LogMessageReceived();
  EXPECT_FALSE(off->FilePath().has_value());  // the switch is off

  SetSwitch(config, "LogLocalWriter", true);
  auto helper = std::make_shared<QB::QBLogHelper>(registry, dir.path());
  // Passing a fixed time keeps the run independent of the clock. Only the prefix of the resulting
  // name is compared.
  helper->LogMessageReceived(std::time_t{1700000000});
  ASSERT_TRUE(helper->FilePath().has_value());
  EXPECT_EQ(helper->FilePath()->filename().string().substr(0, 14), "Crestline_Log_");
  logger->sinks().push_back(helper);
  logger->info("first line");
  for (int i = 0; i < 100; ++i) logger->info("filler line {} that takes up room in the file", i);
  // The file is read while the helper still has it open, so whatever is buffered must be written
  // out first.
  logger->flush();

  std::ifstream in(*helper->FilePath());
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(content.substr(0, content.find('\n')).find("first line"), std::string::npos);
  // The filler alone is over 4000 bytes, far above the 1 KiB cap. The extra 100 bytes leave room
  // for the closing note that mentions the size cap.
  EXPECT_LT(content.size(), 1024u + 100u);
  EXPECT_NE(content.find("size cap"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "Crestline_Log_2020-01-01-00-00-00.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Crestline_Log_2020-01-02-00-00-00.txt"));  // three kept, the new one too
  EXPECT_TRUE(std::filesystem::exists(dir / "other.txt"));
}

}  // namespace
