// The command service without a network: keys, the duplicate rule, timeouts and dispatch of
// answers. The stack has no server, so nothing is sent; the clock is the test's.
#include <gtest/gtest.h>

#include "framework/qb_config_data.h"
#include "net/answer_records.h"
#include "net/net_stack.h"
#include "support/scratch_dir.h"

namespace {

using net::CallBackStatus;

// A service with its own clock and an empty folder for each test. `dir` and `now` are declared
// before `stack` because members are built in that order, and the stack's constructor takes the
// path and a clock that reads `now`. Keep that order when adding members.
struct Offline {
  // The clock captures `this` and reads `now` at each call, so a test moves time by changing the
  // field, without sleeping.
  Offline() : stack(Config(), {"device-1", "default", false}, dir.path(), [this] { return now; }) {}
  static QB::QBConfigData Config() {
    QB::QBConfigData c;
    // The limit that the timeout test steps over: 1000 on the same scale as `now`.
    c.NetConfigs["WebRequestTimeout"] = "1000";
    return c;
  }
  // A request that is kept but never sent (so only the rules of the service act on it).
  template <class T = net::NetData>
  std::shared_ptr<T> Kept(const std::string& command, QB::ERequestStatus status = QB::ERequestStatus::RS_URL) {
    auto r = stack.commands.NewRequest<T>(command);
    r->RequestStatus = status;
    // Each call back adds one line of the form command:result:code, such as "time:failed:-404".
    // Comparing the whole vector therefore checks the order and the number of calls as well as
    // their results.
    r->CallBackFc = [this, command](CallBackStatus s, net::NetData& req) {
      outcomes.push_back(command + ":" + (s == CallBackStatus::CALL_SUCCESS ? "ok" : "failed") + ":" +
                         std::to_string(req.mErrorCode));
    };
    return r;
  }

  test_support::ScratchDir dir{"net-offline"};
  int64_t now = 1'000'000;
  net::NetStack stack;
  std::vector<std::string> outcomes;
};

// The index joins the key when it is not 0, so findMail with index 3 gives "findMail_3" and with
// index 0 plain "findMail". "time" keeps its bare name even with index 4, which is why two time
// requests collide.
TEST(CommandService, KeysAreTheCommandOrCommandAndIndex) {
  net::NetData a("findMail", 3), b("time", 4), c("findMail", 0);
  EXPECT_EQ(net::CommandService::GetKey(a), "findMail_3");
  EXPECT_EQ(net::CommandService::GetKey(b), "time");
  EXPECT_EQ(net::CommandService::GetKey(c), "findMail");
}

// "time" has one key for all its requests, so it can show the duplicate rule. Nothing here calls
// Tick, so the outcomes come from adding requests alone.
TEST(CommandService, DuplicateIsRefusedWhileThePendingOneIsYoungAndReplacedOnceStale) {
  Offline o;
  auto first = o.Kept("time", QB::ERequestStatus::RS_NONE);
  first->Asyn = true;
  ASSERT_TRUE(o.stack.commands.AddExecuteCommand(first));
  // Exactly 5000 after the first request still counts as young. One step more, at 5001, makes it
  // stale.
  o.now += 5000;
  auto second = o.Kept("time", QB::ERequestStatus::RS_NONE);
  EXPECT_FALSE(o.stack.commands.AddExecuteCommand(second));
  EXPECT_FALSE(first->Asyn);  // a refused synchronous request makes the pending one synchronous
  // The pending request is now older than the window: the new one takes its place and the old
  // one's caller hears that it failed.
  o.now += 1;
  EXPECT_TRUE(o.stack.commands.AddExecuteCommand(o.Kept("time", QB::ERequestStatus::RS_NONE)));
  // One entry only: the replaced first request failed during the add itself, and the refused
  // second request was never called back.
  EXPECT_EQ(o.outcomes, (std::vector<std::string>{"time:failed:-404"}));
  EXPECT_EQ(o.stack.commands.PendingCount(), 1u);
  // Two requests of another command have their own keys.
  EXPECT_TRUE(o.stack.commands.AddExecuteCommand(o.Kept("findMail")));
  EXPECT_TRUE(o.stack.commands.AddExecuteCommand(o.Kept("findMail")));
  // One "time" and two "findMail" requests, the latter kept apart by their indexes.
  EXPECT_EQ(o.stack.commands.PendingCount(), 3u);
  // A queued request is never taken.
  auto queued = o.Kept("advice");
  queued->Queue = true;
  EXPECT_FALSE(o.stack.commands.AddExecuteCommand(queued));
}

// Requests with status RS_URL run into the limit of 1000, while one with RS_NONE stays pending
// however far the clock moves.
TEST(CommandService, TimeoutsFailOnePerTickAndRequestsWithoutStatusNeverTimeOut) {
  Offline o;
  for (const char* c : {"a", "b", "c"}) o.stack.commands.AddExecuteCommand(o.Kept(c));
  o.stack.commands.AddExecuteCommand(o.Kept("forever", QB::ERequestStatus::RS_NONE));
  // One past the limit, so all three RS_URL requests are overdue at once and the loop can show
  // that a tick fails just one of them.
  o.now += 1001;
  for (int tick = 1; tick <= 3; ++tick) {
    o.stack.Tick();
    EXPECT_EQ(o.outcomes.size(), static_cast<std::size_t>(tick));
  }
  EXPECT_EQ(o.outcomes, (std::vector<std::string>{"a:failed:-404", "b:failed:-404", "c:failed:-404"}));
  o.now += 100000;
  o.stack.Tick();
  EXPECT_EQ(o.outcomes.size(), 3u);
  // The index counts requests across commands: "forever" is the fourth request made by this stack,
  // after a, b and c, hence "forever_4".
  EXPECT_TRUE(o.stack.commands.IsPending("forever_4"));
}

// Feeds raw answer texts to one pending request. An answer counts as a match when its command and
// timestamp fit the request, and its mData then decides the result: records of the right type
// succeed, an mError number becomes the error code, and data that cannot be decoded gives -1.
// Answers that do not match leave the request pending.
TEST(CommandService, AnswersAreMatchedDecodedAndJudged) {
  struct Case {
    const char* name;
    std::string answer;   // {} marks where the index goes
    const char* outcome;  // empty: not dispatched, still pending
  };
  const Case cases[] = {
      {"success", R"({"responseMsg":{"mCommand":"findCondition","mTimestamp":"{}","mData":[{"mId":1,"mValue":2}]}})",
       "findCondition:ok:0"},
      {"error code", R"({"responseMsg":{"mCommand":"findCondition","mTimestamp":"{}","mData":{"mError":7}}})",
       "findCondition:failed:7"},
      {"malformed error", R"({"responseMsg":{"mCommand":"findCondition","mTimestamp":"{}","mData":{"mError":"x"}}})",
       "findCondition:failed:-1"},
      {"wrong record", R"({"responseMsg":{"mCommand":"findCondition","mTimestamp":"{}","mData":{"mId":"one"}}})",
       "findCondition:failed:-1"},
      {"fraction past any whole number",
       R"({"responseMsg":{"mCommand":"findCondition","mTimestamp":"{}","mData":[{"mId":1,"mValue":8.5e37}]}})",
       "findCondition:failed:-1"},
      {"numeric timestamp", R"({"responseMsg":{"mCommand":"findCondition","mTimestamp":{},"mData":[]}})",
       "findCondition:ok:0"},
      {"array", R"({"responseMsg":[{"mCommand":"findCondition","mTimestamp":"{}"}]})", ""},
      {"other index", R"({"responseMsg":{"mCommand":"findCondition","mTimestamp":"999"}})", ""},
      {"no command", R"({"responseMsg":{"mTimestamp":"{}"}})", ""},
      {"not json", R"({"responseMsg":)", ""},
  };
  for (const Case& c : cases) {
    Offline o;
    // The record type given here is what mData is decoded into, so "wrong record" fails on the
    // text "one" in a number field.
    auto request = o.Kept<net::NetDataOf<std::vector<net::QBCondition>>>("findCondition");
    ASSERT_TRUE(o.stack.commands.AddExecuteCommand(request));
    std::string answer = c.answer;
    // The index is known only once the request exists, so it is filled in here. With index 1,
    // "mTimestamp":"{}" becomes "mTimestamp":"1". Cases without the mark go through unchanged.
    if (auto at = answer.find("{}"); at != std::string::npos) answer.replace(at, 2, std::to_string(request->Index));
    // This overload takes the text of an answer, not a request. The clock stands still in this
    // test, so a failure seen after ExecuteCommand comes from the answer and not from a timeout.
    o.stack.commands.AddExecuteCommand(answer);
    o.stack.commands.ExecuteCommand();
    if (*c.outcome) {
      EXPECT_EQ(o.outcomes, std::vector<std::string>{c.outcome}) << c.name;
    } else {
      EXPECT_TRUE(o.outcomes.empty()) << c.name;
      EXPECT_EQ(o.stack.commands.PendingCount(), 1u) << c.name;
    }
    if (std::string(c.name) == "success") {
      ASSERT_TRUE(request->Response()) << c.name;
      EXPECT_EQ(request->Response()->at(0).mValue, 2);
    }
  }
}

// The add still returns true without a server. The caller learns of the failure through its
// callback at the next tick, so code that sends must not take true to mean that the request went
// out.
TEST(CommandService, WithoutAServerACommandFailsAtTheNextTickAndNothingWaits) {
  Offline o;
  auto request = o.stack.commands.NewRequest("time");
  int calls = 0;
  int32_t code = 0;
  request->CallBackFc = [&](CallBackStatus s, net::NetData& r) {
    ++calls;
    code = r.mErrorCode;
    EXPECT_EQ(s, CallBackStatus::CALL_FAILED);
  };
  EXPECT_TRUE(o.stack.commands.AddExecuteCommand(request));
  EXPECT_EQ(o.stack.http.InFlight(), 0u);
  o.stack.Tick();  // the same instant: no timeout involved
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(code, -404);
  EXPECT_EQ(o.stack.commands.PendingCount(), 0u);
  EXPECT_TRUE(o.stack.netService.ServerUrl().empty());
}

// An address without a port gets 7008, an explicit port such as 443 is kept, and a missing final
// slash is added. Another scheme or text that is no address gives an empty string.
TEST(NetSettings, ServerAddressesGetTheDefaultPortAndBadOnesAreRefused) {
  EXPECT_EQ(net::NormalizeServerUrl("http://game.example", "OnlineUrl"), "http://game.example:7008/");
  EXPECT_EQ(net::NormalizeServerUrl("https://game.example:443/api", "OnlineUrl"), "https://game.example:443/api/");
  EXPECT_EQ(net::NormalizeServerUrl("ftp://game.example/", "OnlineUrl"), "");
  EXPECT_EQ(net::NormalizeServerUrl("not a url", "OnlineUrl"), "");
  QB::QBConfigData config;
  config.NetConfigs["OnlineUrl"] = "http://online.example/";
  config.NetConfigs["TestUrl"] = "http://test.example:1/";
  // The order of choice: an address passed in wins over OnlineUrl, and IsDebugTestUrl puts TestUrl
  // ahead of both.
  EXPECT_EQ(net::SelectServerUrl("", config), "http://online.example:7008/");
  EXPECT_EQ(net::SelectServerUrl("http://other.example:9/", config), "http://other.example:9/");
  config.IsDebugTestUrl = true;
  EXPECT_EQ(net::SelectServerUrl("http://other.example:9/", config), "http://test.example:1/");
}

}  // namespace
