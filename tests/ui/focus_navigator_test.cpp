// The pad's focus on plain UI: a slider takes it and moves in steps with left and right, and a
// column of buttons in a scroll view scrolls to each button the focus reaches.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

using nlohmann::json;
using namespace engine;
using namespace engine::ui;
using Direction = FocusNavigator::Direction;

namespace {

// Wraps the children in a single root object, which is why the paths in the tests start with
// Canvas.
json CanvasWith(json children) {
  return json::array({UiObject("Canvas", json::object(), json::array({{{"type", "Canvas"}}}), std::move(children))});
}

json ButtonAt(const std::string& name, json rect) {
  return UiObject(name, std::move(rect), json::array({{{"type", "Image"}}, {{"type", "Button"}}}));
}

// Adds the component type to the given fields, so a case lists only the slider's range and whether
// it takes whole numbers.
json SliderAt(const std::string& name, float y, json fields) {
  fields["type"] = "Slider";
  return UiObject(name, {{"anchoredPosition", {0, y}}, {"sizeDelta", {400, 40}}},
                  json::array({{{"type", "Image"}}, fields}));
}

// Eight 100-high buttons in a view 320 high: three show at a time.
json ScrollColumn(bool covered) {
  // Three buttons and the two gaps between them are exactly 320 high. The whole column is 8 * 100
  // + 7 * 10 + 20 = 890, which leaves 570 to scroll.
  json items = json::array();
  for (int i = 0; i < 8; ++i) items.push_back(ButtonAt("Item" + std::to_string(i), {{"sizeDelta", {300, 100}}}));
  json view = UiObject(
      "View", {{"sizeDelta", {400, 320}}},
      json::array({{{"type", "Image"}},
                   {{"type", "RectMask"}},
                   {{"type", "ScrollRect"}, {"content", "Canvas/View/Content"}, {"horizontal", false}}}),
      json::array({UiObject(
          "Content", {{"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {400, 0}}},
          json::array(
              {{{"type", "LayoutGroup"}, {"spacing", 10}, {"padTop", 10}, {"padBottom", 10}, {"fitContent", true}}}),
          items)}));
  // Children later in the array lie above earlier ones, so the cover has to be added after the
  // view.
  json children = json::array({view});
  // A panel over the whole screen that takes every touch.
  if (covered)
    children.push_back(UiObject("Cover", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                json::array({{{"type", "Image"}}})));
  return CanvasWith(children);
}

// True only when the whole item lies within the view. Both rectangles are in screen coordinates,
// so scrolling and canvas scale are already included, and touching edges count as inside.
bool Inside(const SDL_Rect& view, const RectTransform& item) {
  const SDL_Rect r = ScreenBounds(item.ToScreen(), item.LocalRect());
  return r.x >= view.x && r.y >= view.y && r.x + r.w <= view.x + view.w && r.y + r.h <= view.y + view.h;
}

}  // namespace

TEST(FocusSlider, LeftAndRightStepTheValueUpAndDownLeaveIt) {
  struct Case {
    const char* what;
    json fields;
    float start;
    Direction press;
    float expected;
  } cases[] = {
      {"a tenth of the range to the right", {{"minValue", 0}, {"maxValue", 1}}, 0.5f, Direction::Right, 0.6f},
      {"a tenth to the left", {{"minValue", 0}, {"maxValue", 1}}, 0.5f, Direction::Left, 0.4f},
      {"stops at the end", {{"minValue", 0}, {"maxValue", 1}}, 0.95f, Direction::Right, 1.0f},
      {"stops at the start", {{"minValue", 0}, {"maxValue", 1}}, 0.0f, Direction::Left, 0.0f},
      {"whole numbers step one at least",
       {{"minValue", 0}, {"maxValue", 8}, {"wholeNumbers", true}},
       3,
       Direction::Left,
       2},
      {"whole numbers round the tenth",
       {{"minValue", 0}, {"maxValue", 30}, {"wholeNumbers", true}},
       10,
       Direction::Right,
       13},
  };
  for (const Case& c : cases) {
    // Each case builds its own UI, so no value or focus carries over. The button below the slider
    // gives the focus somewhere else it could go.
    UiFixture f(CanvasWith(
        json::array({SliderAt("Volume", 100, c.fields), ButtonAt("Done", {{"anchoredPosition", {0, -100}}})})));
    auto* slider = f.Get<Slider>("Canvas/Volume");
    ASSERT_NE(slider, nullptr);
    slider->SetValue(c.start, false);
    FocusNavigator focus(f.ui);
    const std::vector<Scene*> scenes{&f.scene};
    ASSERT_EQ(focus.Candidates(scenes).size(), 2u) << c.what << ": the slider takes the focus like the button";
    focus.Focus(slider);
    focus.Move(scenes, c.press);
    EXPECT_NEAR(slider->Value(), c.expected, 1e-5) << c.what;
    // Left and right belong to the slider while it has the focus, even when the value is already
    // at its end and cannot move.
    EXPECT_EQ(focus.Focused(), slider) << c.what << ": the focus stays on the slider";
  }
  UiFixture f(CanvasWith(json::array({SliderAt("Volume", 100, {{"minValue", 0}, {"maxValue", 1}}),
                                      ButtonAt("Done", {{"anchoredPosition", {0, -100}}})})));
  FocusNavigator focus(f.ui);
  const std::vector<Scene*> scenes{&f.scene};
  focus.Focus(f.Get<Slider>("Canvas/Volume"));
  // Up and down are not used by the slider, so this press goes to the button 200 below it.
  focus.Move(scenes, Direction::Down);
  EXPECT_EQ(focus.Focused(), f.Get<Button>("Canvas/Done"));
  // The candidates are worked out afresh on each call, so the change counts at once and only the
  // button remains.
  f.Get<Slider>("Canvas/Volume")->interactable = false;
  EXPECT_EQ(focus.Candidates(scenes).size(), 1u) << "a slider that cannot be dragged cannot take the focus";
}

// Walks down the whole column, round to the top and one step on, and checks after each press that
// the list has moved no further than it had to.
TEST(FocusScroll, TheFocusWalksAColumnAndTheListShowsEachButtonItReaches) {
  UiFixture f(ScrollColumn(false));
  FocusNavigator focus(f.ui);
  const std::vector<Scene*> scenes{&f.scene};
  auto* list = f.Get<ScrollRect>("Canvas/View");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(focus.Candidates(scenes).size(), 8u) << "the buttons scrolled away count while the list is in reach";
  focus.Focus(f.Get<Button>("Canvas/View/Content/Item0"));
  for (int i = 1; i < 8; ++i) {
    focus.Move(scenes, Direction::Down);
    // The position is looked at after a frame has run, as it would be on screen.
    f.Frame(1 / 60.0f);
    const std::string name = "Item" + std::to_string(i);
    ASSERT_EQ(focus.Focused(), f.Get<Button>("Canvas/View/Content/" + name));
    EXPECT_TRUE(Inside(list->ViewBounds(), *f.Get<RectTransform>("Canvas/View/Content/" + name))) << name;
  }
  // The least move: the last button sits at the view's bottom, the list's padding under it unseen.
  EXPECT_LT(list->NormalizedPosition().y, 0.05f);
  // The 10 units of padding still hidden are about 0.018 of the 570 that can be scrolled, so the
  // position is just above 0. Exactly 0 would mean the list had jumped to its end.
  EXPECT_GT(list->NormalizedPosition().y, 0.0f);
  focus.Move(scenes, Direction::Down);  // wraps round to the top
  f.Frame(1 / 60.0f);
  EXPECT_EQ(focus.Focused(), f.Get<Button>("Canvas/View/Content/Item0"));
  EXPECT_TRUE(Inside(list->ViewBounds(), *f.Get<RectTransform>("Canvas/View/Content/Item0")));
  // The same holds at the top: the first button is fully shown with the padding above it hidden,
  // which gives about 0.98 and not 1.
  EXPECT_GT(list->NormalizedPosition().y, 0.95f);
  // A button already in view does not move the list.
  const float before = list->NormalizedPosition().y;
  // Items 0 to 2 just fill the view at this point, so the step to Item1 needs no scrolling, and
  // the position must stay exactly equal.
  focus.Move(scenes, Direction::Down);
  f.Frame(1 / 60.0f);
  EXPECT_EQ(list->NormalizedPosition().y, before);
}

// The buttons in the visible part of the list are out of reach as well, so the list of candidates
// is empty.
TEST(FocusScroll, AListUnderAPanelKeepsItsHiddenButtonsOutOfReach) {
  UiFixture f(ScrollColumn(true));
  FocusNavigator focus(f.ui);
  EXPECT_TRUE(focus.Candidates({&f.scene}).empty());
}

// A page list shows one page at a time, so reaching a button means turning to its page and not
// scrolling by the least amount.
TEST(FocusScroll, APageListGoesToThePageOfTheButtonTheFocusReaches) {
  json page = UiObject("Page", {{"sizeDelta", {400, 300}}}, json::array({{{"type", "Image"}}, {{"type", "Button"}}}));
  UiFixture f(CanvasWith(json::array({UiObject(
      "List", {{"sizeDelta", {400, 300}}},
      json::array(
          {{{"type", "RectMask"}},
           {{"type", "PageList"}, {"content", "Canvas/List/Content"}, {"pageTemplate", "Canvas/List/Content/Page"}}}),
      json::array({UiObject("Content", {{"sizeDelta", {400, 300}}}, json::array(), json::array({page}))}))})));
  auto* list = f.Get<PageList>("Canvas/List");
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 4; ++i) ASSERT_NE(list->AddPage(), nullptr);
  // A frame of zero length lets the UI take in the new pages without any time passing.
  f.Frame(0);
  FocusNavigator focus(f.ui);
  const std::vector<Scene*> scenes{&f.scene};
  ASSERT_EQ(focus.Candidates(scenes).size(), 4u) << "one page shows; the others count while the list is in reach";
  focus.Focus(list->Page(0)->GetComponent<Button>());
  for (int expected : {1, 2, 3, 0}) {  // the last press wraps round to the first page
    focus.Move(scenes, Direction::Right);
    // Half a second of frames gives the list time to come to rest on the page. Only then can the
    // current page and the nearest page be expected to agree.
    for (int i = 0; i < 30; ++i) f.Frame(1 / 60.0f);
    EXPECT_EQ(focus.Focused(), list->Page(expected)->GetComponent<Button>());
    EXPECT_EQ(list->CurrentPage(), expected);
    EXPECT_EQ(list->NearestPage(), expected);
  }
}
