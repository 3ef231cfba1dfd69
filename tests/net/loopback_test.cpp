// The network stack against a real loopback server on 127.0.0.1: commands, the probe, downloads
// and the update queue, with the server well and misbehaving.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "net/answer_records.h"
#include "net/wire_codec.h"
#include "net_fixture.h"

namespace {

using net::CallBackStatus;
using net_test::Mode;
using net_test::NetFixture;
using net_test::Pump;

// Log lines of the default logger while it lives.
class LogCapture {
 public:
  // The sink writes into `out_` by reference, so `out_` must be declared before `sink_`.
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  // The logger shares ownership of the sink and would go on writing to `out_` after it is gone, so
  // the sink has to be taken out here. It is found by pointer, which leaves the logger's other
  // sinks in place.
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  int Count(const std::string& text) const {
    const std::string all = out_.str();
    int n = 0;
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }

 private:
  std::ostringstream out_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

// What a callback reported. `calls` tells a request that was never answered (0, status still
// CALL_INVALID) from one that was answered twice.
struct Outcome {
  int calls = 0;
  CallBackStatus status = CallBackStatus::CALL_INVALID;
  int32_t error = 0;
};

// Sends a command and notes its result in `out`. The callback holds `out` by reference, so it must
// live as long as the stack may still call back. The result of adding is not passed on: a refused
// duplicate shows up as `out.calls` staying 0. Keep the returned request to read its Response.
template <class T = net::NetData>
std::shared_ptr<T> Send(NetFixture& f, const std::string& command, Outcome& out, nlohmann::json data = nullptr) {
  auto request = f.stack.commands.NewRequest<T>(command);
  request->IsToJson = true;
  request->RequestData = std::move(data);
  request->CallBackFc = [&out](CallBackStatus s, net::NetData& r) {
    ++out.calls;
    out.status = s;
    out.error = r.mErrorCode;
  };
  f.stack.commands.AddExecuteCommand(request);
  return request;
}

// Follows one command both ways: what the server decoded from the request, and what the caller got
// from the answer.
TEST(Loopback, CommandRoundTrip) {
  NetFixture f;
  Outcome out;
  // Enough data that the body is several kilobytes even compressed.
  std::string blob;
  // A fixed pseudo-random run of letters, the same each time, starting "aq". Unsigned overflow
  // wraps by definition, and the letter comes from the high bits, which vary better than the low
  // ones. With 26 letters a character holds about 4.7 bits, so 6000 of them cannot shrink much
  // below 3500 bytes, whereas a repeated letter would compress to almost nothing.
  for (uint32_t x = 1; blob.size() < 6000; x = x * 1103515245u + 12345u)
    blob += static_cast<char>('a' + (x >> 16) % 26);
  auto request =
      Send<net::NetDataOf<std::vector<net::QBCondition>>>(f, "findCondition", out, {{"mIds", {1, 2}}, {"blob", blob}});
  ASSERT_TRUE(Pump(f.stack, [&] { return out.calls > 0; }));
  EXPECT_EQ(out.status, CallBackStatus::CALL_SUCCESS);
  ASSERT_TRUE(request->Response());
  ASSERT_EQ(request->Response()->size(), 2u);
  // The second record of the server's default answer for findCondition, which has the values 5 and
  // 9.
  EXPECT_EQ(request->Response()->at(1).mValue, 9);

  const auto received = f.server->Commands();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].command, "findCondition");
  EXPECT_EQ(received[0].libEncoding, "libPondlyZip");
  const auto& envelope = received[0].envelope;
  ASSERT_TRUE(envelope.is_object()) << received[0].rawBody;
  // The request's index travels as text in mTimestamp, and the server sends it back for matching.
  EXPECT_EQ(envelope["mTimestamp"], std::to_string(request->Index));
  EXPECT_EQ(envelope["mDeviceId"], "device-1");
  // The version and the game id come from ConfigFor, the device id from the fixture's stack
  // arguments.
  EXPECT_EQ(envelope["mVersion"], "2.3.4");
  EXPECT_EQ(envelope["mGameId"], 7);
  EXPECT_EQ(envelope["mData"]["mIds"][1], 2);
  EXPECT_EQ(envelope["mData"]["blob"], blob);
  EXPECT_EQ(f.stack.commands.PendingCount(), 0u);
}

// Shows that decoding depends on the command as well as on the type asked for. "advice" is
// requested as an int64_t, yet it succeeds with an empty Response, so a caller must check Response
// even after success.
TEST(Loopback, TypedAnswersOfTheKnownCommands) {
  NetFixture f;
  Outcome notice, time, other;
  auto n = Send<net::NetDataOf<std::vector<net::NoticeData>>>(f, "findNotice", notice);
  auto t = Send<net::NetDataOf<int64_t>>(f, "time", time);
  // Set before the request is sent, because the server looks the answer up when the request
  // arrives.
  f.server->SetAnswer("advice", {{"mValue", 1}});
  auto a = Send<net::NetDataOf<int64_t>>(f, "advice", other);  // not decoded: not a known command
  ASSERT_TRUE(Pump(f.stack, [&] { return notice.calls && time.calls && other.calls; }));
  ASSERT_TRUE(n->Response());
  EXPECT_EQ(n->Response()->at(0).mContent, "Welcome");
  ASSERT_TRUE(t->Response());
  EXPECT_EQ(*t->Response(), 1766534400000);
  EXPECT_EQ(other.status, CallBackStatus::CALL_SUCCESS);
  EXPECT_FALSE(a->Response());
}

// Both requests are made before the first tick, so the first is still pending when the second is
// added. The second is dropped without a callback, and the server sees one command.
TEST(Loopback, DuplicateTimeRequestIsNotSent) {
  NetFixture f;
  Outcome first, second;
  Send(f, "time", first);
  Send(f, "time", second);
  ASSERT_TRUE(Pump(f.stack, [&] { return first.calls > 0; }));
  EXPECT_EQ(first.status, CallBackStatus::CALL_SUCCESS);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(f.server->Commands().size(), 1u);
}

// However the server misbehaves, the caller sees the same thing: one failed callback with
// kTransportError and nothing left pending. This covers the HTML page too, although it arrives
// with status 200.
TEST(Loopback, MisbehavingServerFailsTheRequestOnce) {
  struct Case {
    Mode mode;
    const char* name;
  };
  for (const Case c : {Case{Mode::Delay, "slow"}, Case{Mode::Fail500, "500"}, Case{Mode::Drop, "dropped"},
                       Case{Mode::GzipBomb, "gzip bomb"}, Case{Mode::CaptivePortal, "html page"}}) {
    // The client's limit of 400 ms is far below the 3000 ms delay, so the slow case ends by
    // timeout. When the fixture goes, the server's destructor wakes the delayed handler, and the
    // loop does not sit out the 3 seconds.
    NetFixture f(true, 400);
    f.server->SetMode(c.mode, 3000);
    Outcome out;
    Send(f, "findMail", out);
    ASSERT_TRUE(Pump(f.stack, [&] { return out.calls > 0; })) << c.name;
    EXPECT_EQ(out.status, CallBackStatus::CALL_FAILED) << c.name;
    EXPECT_EQ(out.error, net::kTransportError) << c.name;
    Pump(
        f.stack, [] { return false; }, 100);  // a late answer changes nothing
    // The pump above ran its full 100 ms because its condition never holds, which leaves time for
    // a second callback to show up here.
    EXPECT_EQ(out.calls, 1) << c.name;
    EXPECT_EQ(f.stack.commands.PendingCount(), 0u) << c.name;
  }
}

struct ProbeResult {
  int calls = 0;
  bool ok = false;
};

// Starts a probe and notes its answer in `result`, which must outlive the probe. A start that is
// ignored gives no sign except that `calls` stays 0.
void Probe(NetFixture& f, ProbeResult& result) {
  f.stack.checkNet.StartDoCheckNet([&result](bool ok) {
    ++result.calls;
    result.ok = ok;
  });
}

TEST(Loopback, ProbePassesOnTheExpectedPageAndOnlyTheFirstCallerIsAnswered) {
  NetFixture f;
  ProbeResult first, second;
  Probe(f, first);
  Probe(f, second);  // ignored: a probe runs
  ASSERT_TRUE(Pump(f.stack, [&] { return first.calls > 0; }));
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(second.calls, 0);
  // A good page settles the probe at the first attempt, and the ignored second start added none.
  EXPECT_EQ(f.stack.checkNet.Attempts(), 1);
}

// Two kinds of portal: one answers the probe address itself with status 200 and a login page, the
// other redirects. The first shows that the status alone is not enough and that the body must
// match the expected text.
TEST(Loopback, CaptivePortalIsNotTheInternet) {
  for (const std::string path : {"/probe", "/portal-redirect"}) {
    NetFixture f;
    if (path == "/probe") f.server->SetMode(Mode::CaptivePortal);
    // The fixture's own stack is set up for "/probe", so a second one is built with the address
    // under test. It is this stack that must be pumped.
    net::NetStack stack(
        [&] {
          auto c = net_test::ConfigFor(f.server.get());
          c.NetConfigs["CheckNetUrl1"] = f.server->Url(path);
          return c;
        }(),
        {"device-1", "default", false}, f.dir.path());
    ProbeResult result;
    stack.checkNet.StartDoCheckNet([&](bool ok) {
      ++result.calls;
      result.ok = ok;
    });
    ASSERT_TRUE(Pump(stack, [&] { return result.calls > 0; })) << path;
    EXPECT_FALSE(result.ok) << path;
    // One address is configured, and it is tried three times before the probe reports false.
    EXPECT_EQ(stack.checkNet.Attempts(), 3) << path;
  }
}

TEST(Loopback, ProbeOfTwoUnreachablePagesReportsFalseAfterSixAttempts) {
  std::string closed;
  {
    // Lives just long enough to yield a port. Once it is destroyed nothing listens there, so
    // connecting fails without leaving the machine.
    net_test::LoopbackServer gone;
    closed = gone.Url("/probe");
  }
  test_support::ScratchDir dir("net-probe");
  // Without a server no addresses are filled in, so the two probe pages set below are the only
  // ones.
  QB::QBConfigData config = net_test::ConfigFor(nullptr, 400);
  config.NetConfigs["CheckNetUrl1"] = closed;
  config.NetConfigs["CheckNetUrl2"] = closed + "2";
  net::NetStack stack(config, {"device-1", "default", false}, dir.path());
  LogCapture log;
  int calls = 0;
  bool ok = true;
  stack.checkNet.StartDoCheckNet([&](bool result) {
    ++calls;
    ok = result;
  });
  ASSERT_TRUE(Pump(stack, [&] { return calls > 0; }));
  EXPECT_FALSE(ok);
  // Two addresses with three attempts each.
  EXPECT_EQ(stack.checkNet.Attempts(), 6);
  // The line is logged after each address's third failure, the last address included, hence 2 and
  // not 1.
  EXPECT_EQ(log.Count("network check: three failures in a row, trying the next address"), 2);
  EXPECT_FALSE(stack.checkNet.IsChecking());
}

TEST(Loopback, DownloadReportsProgressAndLandsWhole) {
  NetFixture f;
  std::string bytes(3u << 20, '\0');
  // Seven is odd, so i * 7 runs through all 256 byte values before it repeats, zero and line ends
  // included. A transfer or a file write that treated the data as text would change it.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  f.server->SetFile("level.dat", bytes);
  std::vector<CallBackStatus> seen;
  int64_t last = 0;
  f.stack.downloads.AddDownload("Downloads", "level.dat", f.server->Url("/files/level.dat"), {},
                                [&](CallBackStatus s, net::DownloadData& r) {
                                  seen.push_back(s);
                                  last = r.CurrentLength;
                                },
                                {static_cast<int64_t>(bytes.size()), {}});
  // START and UPDATE are steps on the way, so the pump runs until the newest status is neither.
  // The check for an empty list comes first because back() needs an element.
  ASSERT_TRUE(Pump(f.stack, [&] {
    return !seen.empty() && seen.back() != CallBackStatus::CALL_UPDATE && seen.back() != CallBackStatus::CALL_START;
  }));
  ASSERT_EQ(seen.back(), CallBackStatus::CALL_SUCCESS);
  EXPECT_EQ(seen.front(), CallBackStatus::CALL_START);
  EXPECT_GE(std::count(seen.begin(), seen.end(), CallBackStatus::CALL_UPDATE), 1);
  // The length seen by the final callback is the whole 3145728 bytes.
  EXPECT_EQ(last, static_cast<int64_t>(bytes.size()));
  std::ifstream in(f.dir / "Downloads/level.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  EXPECT_EQ(f.stack.downloads.RecordCount(), 0u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir / "Downloads"), {}), 1);  // no temp left
}

// Three cases name a path outside the download folder, and two fetch a 10-byte file that does not
// fit its check: 11 bytes expected, or a hash of 64 times 'a'. Each must fail exactly once.
TEST(Loopback, DownloadsThatWouldLeaveTheFolderOrArriveWrongAreRefused) {
  NetFixture f;
  f.server->SetFile("x.dat", "0123456789");
  struct Case {
    std::string folder, name;
    net::DownloadCheck check;
    const char* why;
  };
  const Case cases[] = {
      {"Downloads", "../escape.dat", {}, "dot-dot name"},
      {"Downloads", "/tmp/escape.dat", {}, "absolute name"},
      {"../outside", "x.dat", {}, "dot-dot folder"},
      {"Downloads", "x.dat", {11, {}}, "wrong size"},
      {"Downloads", "x.dat", {std::nullopt, std::string(64, 'a')}, "wrong hash"},
  };
  for (const Case& c : cases) {
    int failed = 0;
    f.stack.downloads.AddDownload(
        c.folder, c.name, f.server->Url("/files/x.dat"), {},
        [&](CallBackStatus s, net::DownloadData&) {
          if (s == CallBackStatus::CALL_FAILED) ++failed;
          EXPECT_NE(s, CallBackStatus::CALL_SUCCESS) << c.why;
        },
        c.check);
    ASSERT_TRUE(Pump(f.stack, [&] { return failed > 0; })) << c.why;
    EXPECT_EQ(failed, 1) << c.why;
  }
  // It also shows that a wrong size or hash is not fetched again: two downloads made two requests.
  EXPECT_EQ(f.server->RequestCount(), 2);  // only the two well-named downloads asked the server
  EXPECT_FALSE(std::filesystem::exists(f.dir.path().parent_path() / "escape.dat"));
  EXPECT_FALSE(std::filesystem::exists(f.dir / "Downloads/x.dat"));
  // No part of the two rejected files stays behind, under a temporary name or the final one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir / "Downloads"), {}), 0);
  EXPECT_EQ(f.stack.downloads.RecordCount(), 0u);
}

// Writes the bytes to `scratch` and hashes that file. The stream is a temporary, so it is closed
// at the end of its statement and the file is complete before it is read. Opening it again empties
// it, so one scratch path can serve several calls.
std::string Sha256Of(const std::string& bytes, const std::filesystem::path& scratch) {
  std::ofstream(scratch, std::ios::binary) << bytes;
  return net::FileSha256(scratch);
}

// Runs three requests for two groups through the queue, the first of which must fail without
// holding up the second.
TEST(Loopback, UpdateQueueGoesOnAfterAFailedGroupAndMergesCallbacks) {
  NetFixture f;
  const std::string a = "first asset", b(200000, 'b');
  // Built from the real sizes and hashes, so the downloads have to pass the same checks as any
  // listed file.
  const std::string manifest =
      nlohmann::json{{"files",
                      {{{"name", "a.dat"}, {"size", a.size()}, {"sha256", Sha256Of(a, f.dir / "scratch")}},
                       {{"name", "b.dat"}, {"size", b.size()}, {"sha256", Sha256Of(b, f.dir / "scratch")}}}}}
          .dump();
  // A group "good" is described by good.json, and its files lie under good/, both below the
  // ResourceUrl of the fixture.
  f.server->SetFile("good.json", manifest);
  f.server->SetFile("good/a.dat", a);
  f.server->SetFile("good/b.dat", b);
  // "broken" lists a file the server does not have: its downloads fail past the retries.
  f.server->SetFile("broken.json", R"({"files": [{"name": "missing.dat"}]})");

  std::vector<std::string> ends;
  // Makes a callback that notes only how a group ended and leaves out progress. `who` is copied
  // because the argument is gone when the callback runs, while `ends` is shared by reference.
  auto record = [&ends](const std::string& who) {
    return [&ends, who](CallBackStatus s, int64_t, int64_t, const std::string& name) {
      if (s == CallBackStatus::CALL_SUCCESS || s == CallBackStatus::CALL_FAILED)
        ends.push_back(who + ":" + name + (s == CallBackStatus::CALL_SUCCESS ? ":ok" : ":failed"));
    };
  };
  f.stack.updates.UpdateResources("broken", record("one"));
  f.stack.updates.UpdateResources("good", record("two"));
  f.stack.updates.UpdateResources("good", record("three"));  // merged with "two"
  // Three requests but two entries: the second request for "good" joined the one already waiting.
  EXPECT_EQ(f.stack.updates.Queue().size(), 2u);
  ASSERT_TRUE(Pump(f.stack, [&] { return ends.size() == 3; }));
  // The groups end in the order they were asked for, and both callers of the merged group hear the
  // result, first come first.
  EXPECT_EQ(ends, (std::vector<std::string>{"one:broken:failed", "two:good:ok", "three:good:ok"}));
  EXPECT_FALSE(f.stack.updates.IsBusy());
  // The larger file is read back from disk, since a callback of success does not by itself prove
  // the contents.
  std::ifstream in(f.dir / "Assets/good/b.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), b);
}

// The part after the last slash loses its extension, so "Assets/Maps/desert.dat" gives "desert". A
// short name without one, such as "abc", comes back whole, and an empty path gives an empty name.
TEST(UpdateResourceService, GroupNameIsTheLastPartWithoutItsExtension) {
  EXPECT_EQ(net::UpdateResourceService::GetGroupName("Assets/Maps/desert.dat"), "desert");
  EXPECT_EQ(net::UpdateResourceService::GetGroupName("ui.dat"), "ui");
  EXPECT_EQ(net::UpdateResourceService::GetGroupName("a/abc"), "abc");  // too short to have one
  EXPECT_EQ(net::UpdateResourceService::GetGroupName(""), "");
}

}  // namespace
