// Scripts against a scene: steps, expectations and the messages of failures.
#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_script.h"
#include "ui_fixture.h"

using nlohmann::json;
using namespace engine::ui;

namespace {

// Lets a script drive a UiFixture: frames run back to back without waiting, while key presses and
// screenshots are only recorded for the test to compare.
struct FixtureHost : ScriptHost {
  UiFixture& f;
  // Seconds of simulated time, advanced by RunFrames alone; the fixture's own first frame does not
  // count.
  double real = 0;
  std::vector<std::string> keys, shots;
  explicit FixtureHost(UiFixture& fx) : f(fx) {}
  engine::GameObject* FindPath(std::string_view path) override {
    // "Canvas/Play/Label" splits into the root name "Canvas" and the rest "Play/Label", which goes
    // to FindChild. Without a slash, substr takes the whole path as the root name.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (std::size_t i = 0; i < f.scene.RootCount(); ++i) {
      engine::GameObject* r = f.scene.Root(i);
      if (r->Name() != first) continue;
      if (slash == std::string_view::npos) return r;
      // A failed child lookup does not end the search: a later root of the same name still gets
      // its turn.
      if (auto* c = r->FindChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
  }
  void RunFrames(int n) override {
    for (int i = 0; i < n; ++i) {
      // Steps are a fixed 1/60 s, so about 30 frames make half a second and results do not depend
      // on the machine's speed.
      f.Frame(1 / 60.0f);
      real += 1 / 60.0;
    }
  }
  double RealTime() const override { return real; }
  UiSystem& Ui() override { return f.ui; }
  bool Key(std::string_view name, bool down) override {
    // Escape is the one key known here; returning false for others is what the "key Hyper down"
    // case relies on.
    if (name != "Escape") return false;
    keys.push_back(std::string(name) + (down ? " down" : " up"));
    return true;
  }
  bool Screenshot(const std::string& file) override {
    shots.push_back(file);
    return true;
  }
};

// In the 1920x1080 window Play spans x 560 to 760, Under 1160 to 1360 and Cover 1060 to 1460.
// Cover is taller too and comes later among the siblings, so it lies over the whole of Under,
// while Play stays free.
json Scene() {
  json button = UiObject(
      "Play", {{"anchoredPosition", {-300, 0}}, {"sizeDelta", {200, 100}}},
      json::array({{{"type", "Image"}}, {{"type", "Button"}}}),
      json::array({UiObject("Label", {{"stretch", true}}, json::array({{{"type", "Text"}, {"text", "Play"}}}))}));
  json hidden = UiObject("Hidden", {{"sizeDelta", {100, 100}}}, json::array({{{"type", "Image"}}}));
  hidden["active"] = false;
  json covered = UiObject("Under", {{"anchoredPosition", {300, 0}}, {"sizeDelta", {200, 100}}},
                          json::array({{{"type", "Image"}}, {{"type", "Button"}}}));
  json cover = UiObject("Cover", {{"anchoredPosition", {300, 0}}, {"sizeDelta", {400, 400}}},
                        json::array({{{"type", "Image"}}}));
  return json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}),
                               json::array({button, hidden, covered, cover}))});
}

}  // namespace

TEST(UiScript, StepsRunAndExpectationsHold) {
  UiFixture f(Scene());
  FixtureHost host(f);
  int clicks = 0;
  // Rewriting the label with the count lets the script itself check that each click arrived,
  // before the next step runs.
  f.Get<Button>("Canvas/Play")->onClick.AddListener([&] {
    ++clicks;
    f.Get<Text>("Canvas/Play/Label")->text = "Clicked " + std::to_string(clicks);
  });
  ScriptRunner runner(host);
  // One click comes from the click step and one from the press and release pair. The expected text
  // is given once in quotes and once bare, as both forms must work.
  ScriptResult r = runner.RunText(R"(# a comment
click Canvas/Play
expect-text Canvas/Play/Label "Clicked 1"
press Canvas/Play
release Canvas/Play
expect-text Canvas/Play/Label Clicked 2
expect-active Canvas/Play
key Escape down
key Escape up
wait 0.5
frames 3
screenshot out.png
quit
click Canvas/Play
)");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(clicks, 2);  // nothing after quit runs
  EXPECT_EQ(host.keys, (std::vector<std::string>{"Escape down", "Escape up"}));
  EXPECT_EQ(host.shots, std::vector<std::string>{"out.png"});
  // The three extra frames add 0.05 s to the wait.
  EXPECT_GE(host.real, 0.5);
}

TEST(UiScript, FailuresStopWithAClearMessage) {
  struct Case {
    const char* script;
    // Number of the script line that fails, counted from 1.
    int line;
    const char* message_part;
  };
  // The cases that open with "frames 1" show that the reported line is that of the failing step,
  // not always the first. The long frame count does not fit in 64 bits, whereas 1e300 is a valid
  // double that is too long a wait.
  const Case cases[] = {
      {"frames 1\nexpect-text Canvas/Play/Label Stop", 2, "shows \"Play\", expected \"Stop\""},
      {"expect-active Canvas/Hidden", 1, "is not active"},
      {"click Canvas/Nowhere", 1, "no object at Canvas/Nowhere"},
      {"click Canvas/Under", 1, "covered by Canvas/Cover"},
      {"key Hyper down", 1, "unknown key"},
      {"frames 1\njump Canvas/Play", 2, "unknown step: jump"},
      {"wait soon", 1, "needs a number"},
      {"frames 99999999999999999999", 1, "frames takes at most"},
      {"frames 1\nwait 1e300", 2, "wait takes at most"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new scene and host for each case, so no frames or clicks carry over from the one before.
    UiFixture f(Scene());
    FixtureHost host(f);
    ScriptResult r = ScriptRunner(host).RunText(c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    EXPECT_NE(r.message.find(c.message_part), std::string::npos) << r.message;
  }
}

TEST(UiScript, TheGameAddsStepsOfItsOwn) {
  // A host with one step of two words, the second taking the rest of the line.
  struct GameHost : FixtureHost {
    using FixtureHost::FixtureHost;
    std::vector<std::vector<std::string>> seen;
    // The step's name and how many arguments it takes.
    std::vector<ScriptCommand> ExtraCommands() const override { return {{"expect-label", 2}}; }
    std::string RunExtra(const ScriptStep& s) override {
      // Recorded before the verdict, so the failing step is in the list as well.
      seen.push_back(s.args);
      // An empty string means success; other text becomes the failure message, after the step's
      // name.
      return s.args[0] == "missing" ? "no such label" : "";
    }
  };
  UiFixture f(Scene());
  GameHost host(f);
  ScriptResult r = ScriptRunner(host).RunText("expect-label title \"Ready to go\"\nexpect-label missing x");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 2);
  EXPECT_NE(r.message.find("expect-label: no such label"), std::string::npos) << r.message;
  ASSERT_EQ(host.seen.size(), 2u);
  // The arguments leave out the step's name, and the quotes around the last one are gone.
  EXPECT_EQ(host.seen[0], (std::vector<std::string>{"title", "Ready to go"}));

  // Too few words is a parse error, before any step runs.
  host.seen.clear();
  r = ScriptRunner(host).RunText("frames 1\nexpect-label title");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("line 2: expect-label needs 2 arguments"), std::string::npos) << r.message;
  EXPECT_TRUE(host.seen.empty());
}
