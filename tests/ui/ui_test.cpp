// Canvas layout, drawing order, touch routing and the scrolling elements.
#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

using nlohmann::json;
using namespace engine;
using namespace engine::ui;

namespace {

// Wraps the given elements in a single root object named "Canvas", which is why the paths in the
// tests start with "Canvas/". The array is the scene's list of root objects, so it has to stay an
// array even with one entry.
json CanvasWith(json children) {
  return json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), std::move(children))});
}

// The Image goes with the Button on the same object: it gives the button something to draw and
// hit, and it carries the tint that SelectableTest reads back.
json ButtonObject(const std::string& name, json rect) {
  return UiObject(name, std::move(rect), json::array({{{"type", "Image"}}, {{"type", "Button"}}}));
}

}  // namespace

TEST(CanvasLayout, ScalesToWindowHeightAndAnchors) {
  // A 200x100 box pinned to the top-right corner, 20 units in from both edges.
  UiFixture f(CanvasWith(json::array({UiObject("Box", {{"anchorMin", {1, 1}},
                                                       {"anchorMax", {1, 1}},
                                                       {"pivot", {1, 1}},
                                                       {"anchoredPosition", {-20, -20}},
                                                       {"sizeDelta", {200, 100}}})})));
  struct Case {
    int w, h;
  };
  // 2400x1080 is the wide case: the scale comes from the height alone, so it stays 1 and the extra
  // width only moves the right edge.
  for (Case c : {Case{1920, 1080}, Case{1280, 720}, Case{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    f.w = c.w;
    f.h = c.h;
    // A frame of zero length lays the canvas out for the new window size without advancing time.
    f.Frame(0);
    // At 1280x720 the scale is 2/3, so the corner is expected at x 1280 - 13.33 and y 13.33.
    // Screen y grows downwards while anchoredPosition y grows upwards, hence -20 in the layout and
    // +20 here.
    const float s = c.h / 1080.0f;
    auto* rt = f.Get<RectTransform>("Canvas/Box");
    const Vec2 top_right = rt->ToScreen().Apply(rt->LocalRect().Max());
    EXPECT_NEAR(top_right.x, c.w - 20 * s, 0.01);
    EXPECT_NEAR(top_right.y, 20 * s, 0.01);
    // The centre is the 20 unit margin plus half the 200 unit width from the right edge, 120 units
    // in all.
    EXPECT_NEAR(rt->ScreenCenter().x, c.w - 120 * s, 0.01);
  }
  // Stretch follows the parent; game code moving the transform moves the anchored position.
  UiFixture g(CanvasWith(json::array({UiObject("Full", {{"stretch", true}})})));
  auto* full = g.Get<RectTransform>("Canvas/Full");
  EXPECT_FLOAT_EQ(full->Size().x, 1920);
  EXPECT_FLOAT_EQ(full->Size().y, 1080);
  // The position is written on the transform, not on anchoredPosition. The next frame has to take
  // it over as the anchored position; laying out from the old value would put the element back at
  // 0.
  full->transform().SetLocalPosition({0, -334, 0});
  g.Frame(0);
  EXPECT_FLOAT_EQ(full->anchoredPosition.y, -334);
  EXPECT_FLOAT_EQ(full->transform().LocalPosition().y, -334);
}

TEST(PointerRouting, FrontMostTargetTakesThePressAndGroupsBlockOrPass) {
  struct Case {
    bool group_blocks;
    bool group_interactable;
    bool back_clicked;
  };
  // With blocksRaycasts on, the cover stops the press whether or not the group is interactable, so
  // the second case still leaves Back unclicked. Only switching blocksRaycasts off lets the press
  // through to the button behind.
  for (Case c : {Case{true, true, false}, Case{true, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(std::string("blocks=") + (c.group_blocks ? "1" : "0") +
                 " interactable=" + (c.group_interactable ? "1" : "0"));
    // Back button first, then a full-screen cover in a canvas group with a dimming image: drawn later, so in front.
    UiFixture f(CanvasWith(json::array({ButtonObject("Back", {{"sizeDelta", {300, 100}}}),
                                        UiObject("Cover", {{"stretch", true}},
                                                 json::array({{{"type", "CanvasGroup"},
                                                               {"blocksRaycasts", c.group_blocks},
                                                               {"interactable", c.group_interactable}},
                                                              {{"type", "Image"}, {"color", {0, 0, 0, 0.7}}}}))})));
    int back = 0;
    f.Get<Button>("Canvas/Back")->onClick.AddListener([&] { ++back; });
    // The centre of the 1920x1080 window lies on both the 300x100 button and the full-screen
    // cover, so only drawing order and the group's flags decide who gets the press.
    const Vec2 centre{960, 540};
    const bool taken = f.ui.PointerDown(centre);
    f.ui.PointerUp(centre);
    // True in all three cases: a plain Image without any handler still takes the press, so the
    // game behind the UI does not see it.
    EXPECT_TRUE(taken);
    EXPECT_EQ(back, c.back_clicked ? 1 : 0);
    EXPECT_EQ(f.ui.Raycast(centre)->Name(), c.group_blocks ? "Cover" : "Back");
  }
}

TEST(PointerRouting, ClickNeedsReleaseOnTheSameButtonAndRespectsInteractable) {
  UiFixture f(
      CanvasWith(json::array({ButtonObject("A", {{"anchoredPosition", {-400, 0}}, {"sizeDelta", {200, 100}}}),
                              ButtonObject("B", {{"anchoredPosition", {400, 0}}, {"sizeDelta", {200, 100}}})})));
  int a = 0, presses = 0, releases = 0;
  auto* btn = f.Get<Button>("Canvas/A");
  btn->onClick.AddListener([&] { ++a; });
  btn->onPress.AddListener([&] { ++presses; });
  btn->onRelease.AddListener([&] { ++releases; });
  // The anchored offsets of -400 and 400 put the button centres at 960 - 400 = 560 and 960 + 400 =
  // 1360. Both buttons span y 490 to 590, so y 900 misses them.
  const Vec2 pa{560, 540}, pb{1360, 540}, empty{960, 900};
  EXPECT_FALSE(f.ui.PointerDown(empty));  // nothing there: the game may use the press
  f.ui.PointerDown(pa);
  f.ui.PointerUp(pb);  // released elsewhere: pressed and released, no click
  EXPECT_EQ(a, 0);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  f.ui.PointerDown(pa);
  f.ui.PointerUp(pa);
  EXPECT_EQ(a, 1);
  btn->interactable = false;
  f.ui.PointerDown(pa);
  f.ui.PointerUp(pa);
  EXPECT_EQ(a, 1);
  // One press came from the drag to B and one from the click. The press on the disabled button
  // must not add a third, so onPress is held back as well as onClick.
  EXPECT_EQ(presses, 2);
}

TEST(PageListTest, DragEndsOnTheNearestPage) {
  // The page is as wide as the list, so one page is 400 pixels of drag and the distances below
  // divide evenly into pages.
  json page = UiObject("Page", {{"sizeDelta", {400, 300}}}, json::array({{{"type", "Image"}}, {{"type", "Button"}}}));
  UiFixture f(CanvasWith(json::array({UiObject(
      "List", {{"sizeDelta", {400, 300}}},
      json::array(
          {{{"type", "Image"}},
           {{"type", "PageList"}, {"content", "Canvas/List/Content"}, {"pageTemplate", "Canvas/List/Content/Page"}}}),
      json::array({UiObject("Content", {{"sizeDelta", {400, 300}}}, json::array(), json::array({page}))}))})));
  auto* list = f.Get<PageList>("Canvas/List");
  ASSERT_NE(list, nullptr);
  // Five copies of the template give pages 0 to 4, which makes page 4 the last one for the
  // GoToPage call at the end.
  for (int i = 0; i < 5; ++i) ASSERT_NE(list->AddPage(), nullptr);
  std::vector<int> selected;
  list->onPageSelected.AddListener([&](int p) { selected.push_back(p); });
  f.Frame(0);
  EXPECT_EQ(list->NearestPage(), 0);
  int clicks = 0;
  list->Page(1)->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  struct Case {
    float drag_px;  // leftwards, window pixels (canvas scale 1 here)
    int expected;
  };
  // From page 0: 1.4 pages left lands on 1, 1.6 on 2; dragging right past the start stays on 0.
  for (Case c : {Case{560, 1}, Case{640, 2}, Case{-300, 0}}) {
    SCOPED_TRACE(c.drag_px);
    // Each case starts again from page 0. The list of events is cleared only after that, so an
    // event from this reset cannot be mistaken for the one the drag causes.
    list->GoToPage(0, true);
    f.Frame(0);
    selected.clear();
    Vec2 p{960, 540};
    f.ui.PointerDown(p);
    // The drag is spread over eight moves with a frame after each, as a real finger would do; 560
    // pixels go in steps of 70. The last move already reaches the release point, so the release
    // adds no distance of its own.
    for (int step = 1; step <= 8; ++step) {
      f.ui.PointerMove(p - Vec2{c.drag_px * step / 8, 0});
      f.Frame(1 / 60.0f);
    }
    f.ui.PointerUp(p - Vec2{c.drag_px, 0});
    // Thirty frames are half a second, the time in which the list must have settled on its page.
    for (int i = 0; i < 30; ++i) f.Frame(1 / 60.0f);
    // Exactly one event per drag, also in the last case, where the list settles on page 0 from
    // which it started.
    EXPECT_EQ(selected, std::vector<int>{c.expected});
    EXPECT_EQ(list->CurrentPage(), c.expected);
    EXPECT_EQ(list->NearestPage(), c.expected);
    EXPECT_FALSE(list->IsSnapping());
  }
  EXPECT_EQ(clicks, 0);  // a drag that starts on a page's button is not a click

  // Previous / next, and a disabled list fires nothing.
  list->Next();
  // This relies on the last drag case having left the list on page 0.
  EXPECT_EQ(list->CurrentPage(), 1);
  list->Previous();
  // The second call is made on page 0 and has to stay there, neither going negative nor wrapping
  // to the last page.
  list->Previous();
  EXPECT_EQ(list->CurrentPage(), 0);
  selected.clear();
  list->SetListEnabled(false);
  list->GoToPage(4);
  EXPECT_TRUE(selected.empty());
  // Disabling silences the event but not the move: the page still changes to 4.
  EXPECT_EQ(list->CurrentPage(), 4);
}

TEST(ScrollRectTest, DragMovesContentInsideTheViewport) {
  UiFixture f(CanvasWith(json::array({UiObject(
      "View", {{"sizeDelta", {400, 400}}},
      json::array({{{"type", "Image"}},
                   {{"type", "RectMask"}},
                   {{"type", "ScrollRect"}, {"content", "Canvas/View/Content"}, {"horizontal", false}}}),
      json::array({UiObject(
          "Content", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {0, 1000}}},
          json::array({{{"type", "Image"}}}))}))})));
  auto* scroll = f.Get<ScrollRect>("Canvas/View");
  auto* content = f.Get<RectTransform>("Canvas/View/Content");
  // Normalized y is 1 at the top of the content and 0 at the bottom. The content is 1000 tall in a
  // view of 400, so there are 600 units to scroll between the two.
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4);  // top shown
  f.ui.PointerDown({960, 540});
  f.ui.PointerMove({960, 520});
  // The distance counts from the press at 540, so it includes the 20 pixels of the move before.
  // 340 is below the 600 available, so no limit applies yet.
  f.ui.PointerMove({960, 200});  // drag up 340 px: content moves up
  f.Frame(1 / 60.0f);
  // The content hangs by its top edge, which starts 200 above the view's centre, half the view's
  // height. Local y grows upwards, so dragging up adds to it.
  EXPECT_NEAR(content->transform().LocalPosition().y, 200 + 340, 0.5);
  f.ui.PointerMove({960, -2000});  // far beyond the end: stops with the bottom at the view's bottom
  f.ui.PointerUp({960, -2000});
  f.Frame(1 / 60.0f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4);
  // Touches outside the mask do not reach the clipped content.
  EXPECT_EQ(f.ui.Raycast({960, 100}), nullptr);
  // Scrolled to the end, the content spans y -260 to 740 on screen, so both points lie within its
  // rectangle, but the view only shows y 340 to 740. At 700 the view's own Image is hit too; the
  // child wins because it is drawn after its parent.
  EXPECT_EQ(f.ui.Raycast({960, 700})->Name(), "Content");
}

TEST(SliderTest, PressAndDragSetTheValueAndMoveTheFill) {
  // The fill starts with both anchors at the left edge and no width, so the width it has later
  // comes from the slider. Its raycastTarget is off to leave presses to the bar underneath.
  UiFixture f(CanvasWith(json::array(
      {UiObject("Bar", {{"sizeDelta", {400, 40}}},
                json::array({{{"type", "Image"}},
                             {{"type", "Slider"},
                              {"minValue", 0},
                              {"maxValue", 8},
                              {"wholeNumbers", true},
                              {"fillRect", "Canvas/Bar/Fill"}}}),
                json::array({UiObject("Fill", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}, {"sizeDelta", {0, 0}}},
                                      json::array({{{"type", "Image"}, {"raycastTarget", false}}}))}))})));
  auto* slider = f.Get<Slider>("Canvas/Bar");
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // The bar spans x 760 to 1160, so 1060 is 300 of 400 pixels along, and 0.75 of the range 0 to 8
  // is 6.
  f.ui.PointerDown({960 + 100, 540});  // three quarters along
  EXPECT_FLOAT_EQ(slider->Value(), 6);
  // 350 of 400 pixels give exactly 7, so rounding to whole numbers does not blur the expected
  // value.
  f.ui.PointerMove({960 + 150, 540});
  f.ui.PointerMove({960 + 500, 540});  // past the end: clamped
  f.ui.PointerUp({960 + 500, 540});
  // The fill gets its new width from layout, so a frame has to pass before its size is read.
  f.Frame(0);
  EXPECT_FLOAT_EQ(slider->Value(), 8);
  EXPECT_FLOAT_EQ(f.Get<RectTransform>("Canvas/Bar/Fill")->Size().x, 400);
  // One event for each change of value, and none for the release, which leaves the value at 8.
  EXPECT_EQ(values, (std::vector<float>{6, 7, 8}));
  slider->interactable = false;
  // The left end stands for 0, the value furthest from 8, so a slider that still reacted would
  // show clearly.
  f.ui.PointerDown({960 - 200, 540});
  f.ui.PointerUp({960 - 200, 540});
  EXPECT_FLOAT_EQ(slider->Value(), 8);
}

TEST(ImageTest, NativeSizeComesFromTheSprite) {
  engine::AssetStore assets({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  // The store is given a pointer to the assets, so they are declared first and are destroyed after
  // it.
  SpriteStore store(&assets);
  SpritePtr check = store.Resolve("art/ui/check");
  ASSERT_NE(check, nullptr);
  EXPECT_GT(check->size.x, 0);
  EXPECT_EQ(store.Resolve("art/ui/check"), check);  // loaded once
  EXPECT_EQ(store.Resolve("art/ui/none"), nullptr);
  UiFixture f(CanvasWith(json::array(
      {UiObject("Icon", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}, json::array({{{"type", "Image"}}}))})));
  auto* img = f.Get<Image>("Canvas/Icon");
  img->SetSprite(check);
  // The icon is stretched between opposite corners, where sizeDelta is added to the parent's size.
  // Copying the sprite's size into sizeDelta alone would give 1920 plus the sprite's width, so the
  // anchors have to be accounted for as well.
  img->SetNativeSize();
  f.Frame(0);
  EXPECT_FLOAT_EQ(f.Get<RectTransform>("Canvas/Icon")->Size().x, check->size.x);
  EXPECT_FLOAT_EQ(f.Get<RectTransform>("Canvas/Icon")->Size().y, check->size.y);
}

TEST(ImageTest, SpritesAndAtlasesNothingHoldsAreForgotten) {
  engine::AssetStore assets({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  SpriteStore store(&assets);
  SpritePtr kept = store.Resolve("art/ui/check");
  // The returned pointer is gone at the end of the statement, so from here on only the store knows
  // the lock sprite. "kept" stays held through the whole test.
  ASSERT_NE(store.Resolve("art/ui/lock"), nullptr);
  SpriteAtlasPtr common = store.LoadAtlas("ui/Atlas/Common");
  ASSERT_NE(common, nullptr);
  // Counts the two single sprites together with whatever loading the atlas added.
  const std::size_t loaded = store.Size();
  EXPECT_EQ(store.DropUnused(), 1u);  // the lock; the atlas is still held, so are its sprites
  common.reset();
  // One entry went in the first pass and "kept" must survive, which leaves loaded - 2 for the
  // atlas and its sprites. One call has to drop both, although the sprites only become unused once
  // the atlas is gone.
  EXPECT_EQ(store.DropUnused(), loaded - 2);
  EXPECT_EQ(store.Size(), 1u);
  EXPECT_EQ(store.Resolve("art/ui/check"), kept);
  EXPECT_NE(store.Resolve("art/ui/lock"), nullptr);  // loads again when asked for
}

TEST(ImageTest, AtlasesFromJsonOrFolder) {
  const test_support::ScratchDir scratch("atlas");
  const auto& root = scratch.path();
  // "Icons" lies next to "Atlas", not inside it, so the "folder" entry in the JSON has to be
  // looked up from the asset root.
  std::filesystem::create_directories(root / "Atlas");
  std::filesystem::create_directories(root / "Icons");
  std::filesystem::copy_file(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content/art/ui/check.svg",
                             root / "Icons/ok.svg");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the store reads it. The entries cover both spellings of a sprite, a plain name and an
  // object with "file", and a name without a file behind it.
  std::ofstream(root / "Atlas/Common.json")
      << R"({"folder": "Icons", "sprites": {"tick": "ok", "tick2": {"file": "ok"}, "gone": "nope"}})";
  engine::AssetStore assets({root});
  SpriteStore store(&assets);
  SpriteAtlasPtr atlas = store.LoadAtlas("Atlas/Common");
  ASSERT_NE(atlas, nullptr);
  EXPECT_NE(atlas->Get("tick"), nullptr);
  // Both names lead to the same file and must share one sprite instead of loading it twice.
  EXPECT_EQ(atlas->Get("tick"), atlas->Get("tick2"));
  // An entry whose file is missing gives null for that name only; the atlas itself still loads.
  EXPECT_EQ(atlas->Get("gone"), nullptr);
  EXPECT_NE(store.Resolve("Icons:ok"), nullptr);  // a folder is an atlas too
  EXPECT_EQ(store.LoadAtlas("Atlas/Missing"), nullptr);
}

TEST(LayoutGroupTest, ColumnInAScrollViewSizesTheContent) {
  json items = json::array();
  for (int i = 0; i < 4; ++i)
    items.push_back(
        UiObject("Item" + std::to_string(i), {{"sizeDelta", {300, 100}}}, json::array({{{"type", "Image"}}})));
  items[2]["active"] = false;  // hidden rows take no room
  UiFixture f(CanvasWith(json::array({UiObject(
      "Content", {{"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {400, 0}}},
      json::array(
          {{{"type", "LayoutGroup"}, {"spacing", 10}, {"padTop", 20}, {"padBottom", 20}, {"fitContent", true}}}),
      items)})));
  auto* content = f.Get<RectTransform>("Canvas/Content");
  // Three visible rows make 360. Counting the hidden one would add 100 and another gap of 10,
  // giving 470. The height was 0 in the layout, so all of it comes from fitContent.
  EXPECT_FLOAT_EQ(content->Size().y, 20 + 100 + 10 + 100 + 10 + 100 + 20);
  const float top = content->ScreenCenter().y - content->Size().y / 2;  // canvas scale 1 here
  EXPECT_NEAR(f.Get<RectTransform>("Canvas/Content/Item0")->ScreenCenter().y, top + 20 + 50, 0.01);
  // Item3 follows Item1 directly, with a single gap between them: its centre is 290 below the top.
  EXPECT_NEAR(f.Get<RectTransform>("Canvas/Content/Item3")->ScreenCenter().y, top + 20 + 100 + 10 + 100 + 10 + 50,
              0.01);
  // A row of 300 in a column of 400 is centred, so it shares the canvas centre at 960.
  EXPECT_NEAR(f.Get<RectTransform>("Canvas/Content/Item3")->ScreenCenter().x, 960, 0.01);
}

TEST(PointerRouting, TwoFingersHoldTwoButtons) {
  UiFixture f(
      CanvasWith(json::array({ButtonObject("Gas", {{"anchoredPosition", {400, 0}}, {"sizeDelta", {200, 200}}}),
                              ButtonObject("Brake", {{"anchoredPosition", {-400, 0}}, {"sizeDelta", {200, 200}}})})));
  auto* gas = f.Get<Button>("Canvas/Gas");
  auto* brake = f.Get<Button>("Canvas/Brake");
  // The second argument tells the fingers apart. Each finger keeps its own pressed button, so the
  // second press must not release or replace the first.
  EXPECT_TRUE(f.ui.PointerDown({1360, 540}, 1));
  EXPECT_TRUE(f.ui.PointerDown({560, 540}, 2));
  EXPECT_TRUE(gas->IsPressed());
  EXPECT_TRUE(brake->IsPressed());
  // Lifting finger 2 may release only the button that finger pressed.
  f.ui.PointerUp({560, 540}, 2);
  EXPECT_TRUE(gas->IsPressed());
  EXPECT_FALSE(brake->IsPressed());
  EXPECT_FALSE(f.ui.PointerMove({0, 0}, 2));  // a finger the UI does not hold
  f.ui.PointerUp({1360, 540}, 1);
  EXPECT_FALSE(gas->IsPressed());
}

TEST(CanvasLayout, AnElementLaidOutBeforeFollowsEachLaterChange) {
  // "Box" 200x100 at the centre with a stretched "Inner"; a settled layout is kept between frames
  // and must still follow whatever a case changes.
  struct Case {
    const char* what;
    std::function<void(UiFixture&, RectTransform& box)> change;
    std::function<void(UiFixture&, RectTransform& box, RectTransform& inner)> check;
  };
  const Case cases[] = {
      {"size",
       [](UiFixture&, RectTransform& box) {
         box.sizeDelta = {300, 50};
       },
       [](UiFixture&, RectTransform&, RectTransform& inner) {
         EXPECT_FLOAT_EQ(inner.Size().x, 300);
         EXPECT_FLOAT_EQ(inner.Size().y, 50);
       }},
      {"anchors",
       [](UiFixture&, RectTransform& box) {
         // With the anchors at opposite corners and no sizeDelta, the box takes the canvas size of
         // 1920x1080.
         box.anchorMin = {0, 0};
         box.anchorMax = {1, 1};
         box.sizeDelta = {0, 0};
       },
       [](UiFixture&, RectTransform&, RectTransform& inner) {
         EXPECT_FLOAT_EQ(inner.Size().x, 1920);
         EXPECT_FLOAT_EQ(inner.Size().y, 1080);
       }},
      {"pivot",
       [](UiFixture&, RectTransform& box) {
         // The anchored position stays at the centre, but now holds the box's lower left corner.
         // The box spans x 960 to 1160 and screen y 440 to 540, so its centre is at (1060, 490).
         box.pivot = {0, 0};
       },
       [](UiFixture&, RectTransform&, RectTransform& inner) {
         EXPECT_NEAR(inner.ScreenCenter().x, 1060, 0.01);
         EXPECT_NEAR(inner.ScreenCenter().y, 490, 0.01);
       }},
      {"moved by game code",
       [](UiFixture&, RectTransform& box) {
         box.transform().SetLocalPosition({100, 0, 0});
       },
       [](UiFixture&, RectTransform& box, RectTransform& inner) {
         EXPECT_FLOAT_EQ(box.anchoredPosition.x, 100);
         EXPECT_NEAR(inner.ScreenCenter().x, 1060, 0.01);
       }},
      {"scaled",
       [](UiFixture&, RectTransform& box) {
         box.transform().SetLocalScale({2, 2, 1});
       },
       [](UiFixture&, RectTransform&, RectTransform& inner) {
         // The local rectangle is mapped to the screen first because scale is not part of it: 200
         // units wide at scale 2 are 400 pixels.
         const Rect& r = inner.LocalRect();
         EXPECT_NEAR(inner.ToScreen().Apply(r.Max()).x - inner.ToScreen().Apply(r.Min()).x, 400, 0.01);
       }},
      {"window",
       [](UiFixture& f, RectTransform&) {
         // Half the height halves the canvas scale. The centre moves to (480, 270), and the right
         // edge lies 100 units, now 50 pixels, from it.
         f.w = 960;
         f.h = 540;
       },
       [](UiFixture&, RectTransform&, RectTransform& inner) {
         EXPECT_NEAR(inner.ScreenCenter().x, 480, 0.01);
         EXPECT_NEAR(inner.ScreenCenter().y, 270, 0.01);
         EXPECT_NEAR(inner.ToScreen().Apply(inner.LocalRect().Max()).x, 530, 0.01);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds its own fixture, so a change made by one does not carry over into the next.
    UiFixture f(CanvasWith(json::array(
        {UiObject("Box", {{"sizeDelta", {200, 100}}}, json::array(),
                  json::array({UiObject("Inner", {{"stretch", true}}, json::array({{{"type", "Image"}}}))}))})));
    // This frame settles the layout. Without it the change could be picked up by a first layout,
    // and a stale one would go unnoticed.
    f.Frame(0);
    auto* box = f.Get<RectTransform>("Canvas/Box");
    auto* inner = f.Get<RectTransform>("Canvas/Box/Inner");
    c.change(f, *box);
    f.Frame(0);
    c.check(f, *box, *inner);
  }
}

TEST(CanvasLayout, DrawnElementsFollowTheCanvasTreeAndNotTheWorld) {
  UiFixture f(CanvasWith(json::array({ButtonObject("Box", {{"sizeDelta", {200, 100}}})})));
  // Only Box counts: the canvas object has no Image of its own.
  EXPECT_EQ(f.ui.DrawCount(), 1u);
  GameObject& world = f.scene.CreateGameObject("World");
  world.AddComponent<Image>();  // outside every canvas: not drawn
  f.Frame(0);
  EXPECT_EQ(f.ui.DrawCount(), 1u);
  GameObject& extra = f.scene.CreateGameObject("Extra", f.Find("Canvas"));
  extra.AddComponent<RectTransform>();
  extra.AddComponent<Image>();
  f.Frame(0);
  EXPECT_EQ(f.ui.DrawCount(), 2u);
  EXPECT_EQ(f.ui.Raycast({960, 540})->Name(), "Extra");  // drawn last, so in front
  f.scene.Destroy(*f.Find("Canvas/Extra"));
  // Destroying takes effect at the end of a frame, so the count is only right after a second one.
  f.Frame(0);  // gone at the end of this frame
  f.Frame(0);
  EXPECT_EQ(f.ui.DrawCount(), 1u);
  EXPECT_EQ(f.ui.Raycast({960, 540})->Name(), "Box");
  GameObject& second = f.scene.CreateGameObject("Second");
  second.AddComponent<RectTransform>();
  second.AddComponent<Canvas>();
  GameObject& cover = f.scene.CreateGameObject("Cover", &second);
  cover.AddComponent<RectTransform>().Stretch();
  cover.AddComponent<Image>();
  f.Frame(0);
  // Box on the first canvas and Cover on the second. The Image on "World" still exists and still
  // has no canvas above it, so it stays uncounted.
  EXPECT_EQ(f.ui.DrawCount(), 2u);
  // The canvas created later lies in front of the earlier one.
  EXPECT_EQ(f.ui.Raycast({960, 540})->Name(), "Cover");
}

TEST(SelectableTest, InteractableFollowsCanvasGroupsAddedChangedAndLeft) {
  UiFixture f(CanvasWith(json::array(
      {UiObject("Panel", json::object(), json::array(), json::array({ButtonObject("Ok", {{"sizeDelta", {200, 100}}})})),
       UiObject("Locked", json::object(), json::array({{{"type", "CanvasGroup"}, {"interactable", false}}}))})));
  auto* ok = f.Get<Button>("Canvas/Panel/Ok");
  auto* image = f.Get<Image>("Canvas/Panel/Ok");
  EXPECT_TRUE(ok->IsInteractable());
  auto& group = f.Find("Canvas/Panel")->AddComponent<CanvasGroup>();
  group.interactable = false;
  // No frame has run since the group was added, so the answer must reflect the group's present
  // state. The tint is different: it is applied during a frame, which is why one comes before the
  // colour is read.
  EXPECT_FALSE(ok->IsInteractable());
  f.Frame(0);
  EXPECT_FLOAT_EQ(image->color.a, ok->disabledColor.a);  // the tint follows
  group.interactable = true;
  EXPECT_TRUE(ok->IsInteractable());
  group.interactable = false;
  // The group still says interactable = false here, so the button can only become usable again if
  // disabled groups are skipped.
  group.SetEnabled(false);  // a disabled group has no say
  EXPECT_TRUE(ok->IsInteractable());
  // The new parent holds a group that is not interactable, so the button has to look at its
  // present ancestors and not at those it started with.
  ok->gameObject().SetParent(f.Find("Canvas/Locked"), false);
  EXPECT_FALSE(ok->IsInteractable());
  // Only the group component is destroyed; the object and the button beneath it remain. The
  // removal completes with the next frame, and the frame after that brings the tint back to full
  // alpha.
  f.scene.Destroy(*f.Get<CanvasGroup>("Canvas/Locked"));
  f.Frame(0);
  EXPECT_TRUE(ok->IsInteractable());
  f.Frame(0);
  EXPECT_FLOAT_EQ(image->color.a, 1);
}
