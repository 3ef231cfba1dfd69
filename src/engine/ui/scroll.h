#pragma once
// Scrolling: a free scroll view (drag, inertia, kept inside its viewport) and the snapping
// horizontal page list of the garage (one page per entry, always comes to rest on a page).
#include <SDL_rect.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ScrollRect : public ComponentT<ScrollRect>, public DragHandler, public PointerDownHandler {
 public:
  Ref<RectTransform> content;   // a child of the viewport
  Ref<RectTransform> viewport;  // defaults to this element
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second
  UiEvent<Vec2> onValueChanged;     // normalised position

  ScrollRect() = default;
  ScrollRect(const ScrollRect& o)
      : ComponentT<ScrollRect>(o),
        content(o.content),
        viewport(o.viewport),
        horizontal(o.horizontal),
        vertical(o.vertical),
        inertia(o.inertia),
        decelerationRate(o.decelerationRate) {}
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Update() override;

  // 0..1 along each axis (x: 0 left end shown; y: 0 bottom end shown).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  // The view's rectangle in window pixels (by the last layout).
  SDL_Rect ViewBounds() const;
  // Moves the content the least way that shows all of `item` (the start of it when it is larger
  // than the view), kept inside the usual limits; by the last layout. A focus that walks the
  // list with a pad brings each item it reaches into view this way.
  void ScrollIntoView(const RectTransform& item);

  void OnPointerDown(const PointerEvent&) override { velocity_ = {}; }
  void OnPointerUp(const PointerEvent&) override {}
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  RectTransform* View() const;
  // Moves the content by `delta` canvas units, kept inside the viewport.
  void MoveContent(Vec2 delta);
  // The range the content's local position may take on each axis.
  void Limits(Vec2& lo, Vec2& hi) const;

  bool dragging_ = false;
  Vec2 velocity_{};
};

// Snapping horizontal list of pages made from a template.
class PageList : public ComponentT<PageList>, public DragHandler, public PointerDownHandler {
 public:
  Ref<RectTransform> content;    // pages are laid out left to right inside it
  Ref<GameObject> pageTemplate;  // hidden; every page is a copy
  float pageWidth = 0;           // 0: the width of this element
  float snapSeconds = 0.25f;     // real time
  UiEvent<int> onPageSelected;   // the target page, when a drag ends or GoToPage is asked

  PageList() = default;
  PageList(const PageList& o)
      : ComponentT<PageList>(o),
        content(o.content),
        pageTemplate(o.pageTemplate),
        pageWidth(o.pageWidth),
        snapSeconds(o.snapSeconds),
        list_enabled_(o.list_enabled_) {}
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Awake() override;
  void Update() override;

  // A new page copied from the template, appended at the end; returns its object.
  GameObject* AddPage();
  int PageCount() const { return static_cast<int>(pages_.size()); }
  GameObject* Page(int i) const;
  int CurrentPage() const { return current_; }
  // The page nearest to the content's position now (during a drag or a snap).
  int NearestPage() const;

  // Moves to `page` (clamped); animated over snapSeconds unless `instant`. Fires onPageSelected
  // while the list is enabled.
  void GoToPage(int page, bool instant = false);
  // The list's rectangle in window pixels (by the last layout): where its pages show.
  SDL_Rect ViewBounds() const;
  // Goes to the page that holds `object` unless it is on show already; false when no page holds it.
  bool ShowPageOf(const GameObject& object);
  void Previous() { GoToPage(current_ - 1); }
  void Next() { GoToPage(current_ + 1); }
  // A disabled list ignores drags and fires no events; GoToPage still moves it.
  void SetListEnabled(bool on) { list_enabled_ = on; }
  bool ListEnabled() const { return list_enabled_; }
  bool IsSnapping() const { return snapping_; }

  void OnPointerDown(const PointerEvent&) override {}
  void OnPointerUp(const PointerEvent&) override {}
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  float PageWidth() const;
  float ContentXFor(float page) const;  // content local x that centres `page`
  void PlacePages();
  void SetContentX(float x);
  float ContentX() const;

  std::vector<Ref<GameObject>> pages_;
  bool list_enabled_ = true;
  bool dragging_ = false;
  bool snapping_ = false;
  int current_ = 0;
  float snap_from_ = 0, snap_to_ = 0, snap_t_ = 0;
};

}  // namespace engine::ui
