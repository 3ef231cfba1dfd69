/*
 * Moves a content rectangle under a view, either freely or page by page. ScrollRect sends drags,
 * inertia and requests through MoveContent, which clamps to the range from Limits and reports real
 * movement. PageList drags its content directly, then GoToPage picks a target and Update eases
 * towards it. Both work with rectangles from the last layout, and both write the content's
 * anchored position together with its transform.
 */
#include "engine/ui/scroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/ui/ui_json.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {
// Screen pixels (y down) to canvas units (y up).
Vec2 ToCanvas(Vec2 screen_delta, float scale) {
  // At scale 2 a drag of 10 right and 6 down becomes (5, -3); a scale of zero or less gives no
  // movement instead of a division by zero.
  return scale > 0 ? Vec2{screen_delta.x / scale, -screen_delta.y / scale} : Vec2{};
}
}  // namespace

void ScrollRect::Read(const nlohmann::json& f, LoadContext& ctx) {
  Component::Read(f, ctx);
  if (f.contains("content")) ctx.Link(f["content"], content);
  if (f.contains("viewport")) ctx.Link(f["viewport"], viewport);
  ReadField(f, "horizontal", horizontal);
  ReadField(f, "vertical", vertical);
  ReadField(f, "inertia", inertia);
  ReadField(f, "decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::Limits(Vec2& lo, Vec2& hi) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  // Without a view both ends stay at the present position, so MoveContent has nowhere to go.
  lo = hi = c ? c->transform().LocalPosition().xy() : Vec2{};
  if (!c || !v) return;
  const Rect& cr = c->LocalRect();
  const Rect& vr = v->LocalRect();
  // Content larger than the view may move until either edge reaches the view's edge;
  // smaller content stays at the start (left / top).
  if (cr.w >= vr.w) {
    // A view from -200 to 200 and content 1000 wide with its pivot at the left edge give lo = -800
    // and hi = -200, so 600 units of travel.
    lo.x = vr.x + vr.w - cr.w - cr.x;
    hi.x = vr.x - cr.x;
  } else {
    lo.x = hi.x = vr.x - cr.x;
  }
  if (cr.h >= vr.h) {
    lo.y = vr.y + vr.h - cr.h - cr.y;
    hi.y = vr.y - cr.y;
  } else {
    lo.y = hi.y = vr.y + vr.h - cr.h - cr.y;
  }
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  // A switched-off axis gets no delta but is still clamped below, so content that has come to lie
  // outside the limits is brought back on either axis.
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vec2 lo, hi;
  Limits(lo, hi);
  const Vec2 pos = c->transform().LocalPosition().xy();
  const Vec2 target{Clamp(pos.x + delta.x, lo.x, hi.x), Clamp(pos.y + delta.y, lo.y, hi.y)};
  const Vec2 moved = target - pos;
  if (moved == Vec2{}) return;
  // Both are written because Layout trusts anchoredPosition on its first run and a moved transform
  // on later ones.
  c->anchoredPosition += moved;
  c->transform().SetLocalPosition(Vec3{target, c->transform().LocalPosition().z});
  onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  Vec2 lo, hi;
  Limits(lo, hi);
  const Vec2 pos = c->transform().LocalPosition().xy();
  // x: 0 when the left end shows (content at its highest x); y: 0 when the bottom shows.
  return {hi.x > lo.x ? (hi.x - pos.x) / (hi.x - lo.x) : 0.0f, hi.y > lo.y ? (hi.y - pos.y) / (hi.y - lo.y) : 0.0f};
}

// Inverse of NormalizedPosition: with lo = -800 and hi = -200, p.x = 0.25 aims at -350. Going
// through MoveContent means a switched-off axis does not follow.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 lo, hi;
  Limits(lo, hi);
  const Vec2 target{hi.x - Clamp01(p.x) * (hi.x - lo.x), hi.y - Clamp01(p.y) * (hi.y - lo.y)};
  MoveContent(target - c->transform().LocalPosition().xy());
}

SDL_Rect ScrollRect::ViewBounds() const {
  const RectTransform* v = View();
  return v ? ScreenBounds(v->ToScreen(), v->LocalRect()) : SDL_Rect{0, 0, 0, 0};
}

void ScrollRect::ScrollIntoView(const RectTransform& item) {
  RectTransform* v = View();
  if (!v || !content.Get()) return;
  // The item's corners in the view's units, where the content moves.
  const Affine2 to_view = v->ToScreen().Inverse() * item.ToScreen();
  const Rect& r = item.LocalRect();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  // All four corners are needed, since a rotation between item and view can make any of them the
  // outermost.
  for (Vec2 corner : {r.Min(), r.Max(), Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y}}) {
    const Vec2 p = to_view.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Rect& view = v->LocalRect();
  // Per axis: the start edge (left, top) wins when the item is larger than the view.
  auto shift = [](float item_lo, float item_hi, float view_lo, float view_hi, bool start_is_lo) {
    // For a view from -200 to 200, an item from 150 to 260 needs a shift of -60, and one from -100
    // to 50 needs none.
    if (item_hi - item_lo > view_hi - view_lo) return start_is_lo ? view_lo - item_lo : view_hi - item_hi;
    if (item_lo < view_lo) return view_lo - item_lo;
    if (item_hi > view_hi) return view_hi - item_hi;
    return 0.0f;
  };
  // Left-over inertia would carry the item away again in the next updates.
  velocity_ = {};
  MoveContent({shift(lo.x, hi.x, view.x, view.x + view.w, true), shift(lo.y, hi.y, view.y, view.y + view.h, false)});
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  const Vec2 d = ToCanvas(e.delta, e.canvas_scale);
  MoveContent(d);
  const float dt = time().UnscaledDeltaTime();
  // Averages the new speed with the old to even out uneven events: from rest, 10 units in 0.02 s
  // is 500 per second and gives 250, and the same again gives 375.
  if (dt > 0) velocity_ = Lerp(velocity_, d / dt, 0.5f);
}

// The velocity is left as it is; Update glides on with it from here.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::Update() {
  if (dragging_ || !inertia) return;
  const float dt = time().UnscaledDeltaTime();
  if (dt <= 0 || velocity_.Length() < 1.0f) {
    velocity_ = {};
    return;
  }
  MoveContent(velocity_ * dt);
  // The power of dt makes the slowdown independent of the frame rate: two steps of half a second
  // at 0.135 multiply by about 0.367 each, together 0.135 again.
  velocity_ *= std::pow(decelerationRate, dt);
}

void PageList::Read(const nlohmann::json& f, LoadContext& ctx) {
  Component::Read(f, ctx);
  if (f.contains("content")) ctx.Link(f["content"], content);
  if (f.contains("pageTemplate")) ctx.Link(f["pageTemplate"], pageTemplate);
  ReadField(f, "pageWidth", pageWidth);
  ReadField(f, "snapSeconds", snapSeconds);
  ReadField(f, "listEnabled", list_enabled_);
}

void PageList::Awake() {
  if (GameObject* t = pageTemplate.Get()) t->SetActive(false);
  if (RectTransform* c = content.Get()) {
    // Pages hang from the content's left edge; the content's left edge moves.
    c->anchorMin = c->anchorMax = {0, 0.5f};
    c->pivot = {0, 0.5f};
  }
}

float PageList::PageWidth() const {
  if (pageWidth > 0) return pageWidth;
  auto* rt = gameObject().GetComponent<RectTransform>();
  // The fallback of 1 keeps the width positive before a layout has run, as NearestPage divides by
  // it.
  return rt && rt->LocalRect().w > 0 ? rt->LocalRect().w : 1.0f;
}

float PageList::ContentXFor(float page) const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  const float view_centre = rt ? rt->LocalRect().Center().x : 0.0f;
  // Page centres lie at width * (page + 0.5) from the content's left edge. With pages 300 wide and
  // the view centre at 0, page 0 needs x = -150 and page 2 needs -750; fractions of a page work
  // too.
  return view_centre - PageWidth() * (page + 0.5f);
}

float PageList::ContentX() const {
  RectTransform* c = content.Get();
  return c ? c->transform().LocalPosition().x : 0.0f;
}

void PageList::SetContentX(float x) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vec3 p = c->transform().LocalPosition();
  c->anchoredPosition.x += x - p.x;
  c->transform().SetLocalPosition(Vec3{x, p.y, p.z});
}

void PageList::PlacePages() {
  const float w = PageWidth();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    GameObject* page = pages_[i].Get();
    // An entry without an object still keeps its slot, so the pages after it do not move up.
    if (!page) continue;
    if (auto* rt = page->GetComponent<RectTransform>()) {
      // With the content's pivot from Awake, this anchor is the content's own origin, so the
      // anchored position and the local position below are the same numbers.
      rt->anchorMin = rt->anchorMax = {0, 0.5f};
      rt->anchoredPosition = {w * (static_cast<float>(i) + 0.5f), 0};
      rt->transform().SetLocalPosition(Vec3{rt->anchoredPosition, 0});  // read back as the anchored position
    }
  }
  if (RectTransform* c = content.Get()) c->sizeDelta.x = w * static_cast<float>(pages_.size());
}

GameObject* PageList::AddPage() {
  GameObject* t = pageTemplate.Get();
  RectTransform* c = content.Get();
  if (!t || !c || !GetScene()) return nullptr;
  GameObject& page = GetScene()->Instantiate(*t, &c->gameObject());
  // The template was switched off in Awake, so the copy has to be switched on.
  page.SetActive(true);
  pages_.emplace_back(&page);
  PlacePages();
  // The first page is centred at once; later ones leave the content where the user has it.
  if (pages_.size() == 1) SetContentX(ContentXFor(0));
  return &page;
}

GameObject* PageList::Page(int i) const {
  return i >= 0 && i < PageCount() ? pages_[static_cast<std::size_t>(i)].Get() : nullptr;
}

int PageList::NearestPage() const {
  if (pages_.empty()) return 0;
  const float w = PageWidth();
  // With pages 300 wide and page 0 at -150, a content x of -500 is 350 / 300 = 1.17 pages along,
  // so page 1. The clamp covers the give beyond both ends.
  const float f = (ContentXFor(0) - ContentX()) / w;
  return std::clamp(static_cast<int>(std::lround(f)), 0, PageCount() - 1);
}

void PageList::GoToPage(int page, bool instant) {
  if (pages_.empty()) return;
  page = std::clamp(page, 0, PageCount() - 1);
  // Set before the slide ends, so Previous and Next during a snap step on from the target, not
  // from the page passing by.
  current_ = page;
  const float target = ContentXFor(static_cast<float>(page));
  // A snapSeconds of zero must take this branch, because Update divides by it.
  if (instant || snapSeconds <= 0) {
    snapping_ = false;
    SetContentX(target);
  } else {
    snapping_ = true;
    snap_from_ = ContentX();
    snap_to_ = target;
    snap_t_ = 0;
  }
  if (list_enabled_) onPageSelected.Invoke(page);
}

SDL_Rect PageList::ViewBounds() const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? ScreenBounds(rt->ToScreen(), rt->LocalRect()) : SDL_Rect{0, 0, 0, 0};
}

bool PageList::ShowPageOf(const GameObject& object) {
  for (int i = 0; i < PageCount(); ++i) {
    const GameObject* page = Page(i);
    if (!page || !object.IsChildOf(*page)) continue;
    // Compares the target page, so a slide already heading there is not started again.
    if (i != current_) GoToPage(i);
    return true;
  }
  return false;
}

void PageList::Update() {
  if (!snapping_) return;
  snap_t_ += time().UnscaledDeltaTime() / snapSeconds;
  const float t = Clamp01(snap_t_);
  // Fast at first, then slowing: half the time covers 1 - 0.125 = 0.875 of the way.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out
  SetContentX(Lerp(snap_from_, snap_to_, eased));
  if (t >= 1) snapping_ = false;
}

void PageList::OnBeginDrag(const PointerEvent&) {
  if (!list_enabled_) return;
  dragging_ = true;
  snapping_ = false;
}

void PageList::OnDrag(const PointerEvent& e) {
  // Tests the drag, not the enabled flag: a drag begun while the list was disabled stays ignored,
  // and one begun before disabling still ends on a page.
  if (!dragging_) return;
  const float dx = e.canvas_scale > 0 ? e.delta.x / e.canvas_scale : 0.0f;
  // Half a page of give beyond either end.
  const float lo = ContentXFor(static_cast<float>(PageCount() - 1) + 0.5f), hi = ContentXFor(-0.5f);
  // Three pages of 300 around a view centre of 0 rest between -150 and -750 and can be dragged
  // from 0 to -900.
  SetContentX(Clamp(ContentX() + dx, lo, hi));
}

void PageList::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  GoToPage(NearestPage());
}

}  // namespace engine::ui
