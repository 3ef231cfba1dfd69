/*
 * Flattens the canvases' object trees into one list of graphics, used both for drawing and for
 * finding what a pointer touches. Layout has Gather refresh the cached nodes if a tree changed,
 * then Walk passes rectangle, transform, alpha, blocking and clip from parent to child, and
 * AddItem records the enabled graphics. Draw goes through items_ from back to front and Hit from
 * front to back, so what is drawn last is touched first; both need a Layout before them.
 * PointerDown fixes a pointer's targets in pointers_, and its moves and release go to those.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tween.h"

namespace engine::ui {
namespace {

// Gives a zero-sized rectangle when the two do not overlap. Such a clip stays empty through deeper
// masks: Draw skips it and Hit finds no point in it.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&a, &b, &r)) r = SDL_Rect{a.x, a.y, 0, 0};
  return r;
}

}  // namespace

// All four corners are mapped, since under a rotation any of them may be the outermost. Edges
// round outwards so a partly covered pixel counts: x from 10.2 to 20.1 gives x 10 and width 21 -
// 10 = 11.
SDL_Rect ScreenBounds(const Affine2& m, const Rect& r) {
  const Vec2 p[4] = {m.Apply(r.Min()), m.Apply({r.x + r.w, r.y}), m.Apply(r.Max()), m.Apply({r.x, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
  return SDL_Rect{ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

namespace {

// Climbs from the object through its parents to the nearest one with an active, enabled component
// that implements H. Disabled handlers are passed over, so a parent can still answer.
template <class H>
GameObject* FindHandler(GameObject* from, H** out = nullptr) {
  for (GameObject* o = from; o; o = o->Parent()) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c)) {
        if (out) *out = h;
        return o;
      }
    }
  }
  return nullptr;
}

// FindHandler may answer with a parent, so the result counts only when it is the object itself.
// Stored targets are looked up again through this before a call, as they may be gone or disabled
// since the press.
template <class H>
H* HandlerOn(GameObject* o) {
  H* h = nullptr;
  return o && FindHandler<H>(o, &h) == o ? h : nullptr;
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& r) {
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<RectMask>("RectMask");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<Slider>("Slider");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<PageList>("PageList");
  r.Register<UiTweener>("UiTweener");
  r.Register<LayoutGroup>("LayoutGroup");
}

void UiSystem::Layout(Scene& scene, int w, int h) { Layout(std::vector<Scene*>{&scene}, w, h); }

// Adds the object and its whole subtree, parent before children, and returns the object's index.
// Inactive objects are added too; Walk skips them at layout time.
std::size_t UiSystem::AddNode(GameObject& o) {
  const std::size_t index = nodes_.size();
  nodes_.emplace_back();
  {
    // This reference must end with the block: the recursion below grows nodes_ and may move its
    // elements, so afterwards the node is reached by index.
    Node& n = nodes_.back();
    n.object = &o;
    n.rect = o.GetComponent<RectTransform>();
    n.group = o.GetComponent<LayoutGroup>();
    n.canvas_group = o.GetComponent<CanvasGroup>();
    n.mask = o.GetComponent<RectMask>();
    if (n.rect) n.graphics = o.GetComponents<Graphic>();
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    const std::size_t child = AddNode(*o.Child(i));
    nodes_[index].children.push_back(child);
  }
  return index;
}

void UiSystem::Gather(const std::vector<Scene*>& scenes) {
  // The nodes point into the canvases' trees: they are made again when a canvas joins or
  // leaves, or something joins, leaves or moves in a tree that holds one. Pickups and course
  // pieces coming and going in the world's trees leave them be.
  seen_.clear();
  for (const Scene* scene : scenes) {
    if (!scene) continue;
    seen_.push_back(reinterpret_cast<std::uintptr_t>(scene));
    seen_.push_back(scene->ComponentsOfTypeVersion<Canvas>());
    for (const Canvas* c : scene->ComponentsOfType<Canvas>()) seen_.push_back(c->gameObject().TreeVersion());
  }
  if (seen_ == gathered_) return;
  gathered_.swap(seen_);
  roots_.clear();
  nodes_.clear();
  for (const Scene* scene : scenes) {
    if (!scene) continue;
    for (Canvas* c : scene->ComponentsOfType<Canvas>()) {
      // Only top-level canvases are roots; a canvas inside another lays out as a plain element.
      bool nested = false;
      for (const GameObject* p = c->gameObject().Parent(); p && !nested; p = p->Parent())
        nested = p->GetComponent<Canvas>() != nullptr;
      if (!nested) roots_.push_back({c, AddNode(c->gameObject())});
    }
  }
}

void UiSystem::Layout(const std::vector<Scene*>& scenes, int w, int h) {
  item_count_ = 0;
  width_ = w;
  height_ = h;
  Gather(scenes);
  std::vector<const Root*>& canvases = order_;
  // These pointers lead into roots_, which Gather may just have rebuilt, so the list is filled
  // anew each time.
  canvases.clear();
  for (const Root& r : roots_)
    if (r.canvas->IsActiveAndEnabled()) canvases.push_back(&r);
  // Stable, so canvases with equal sortOrder keep the order of roots_, which follows the scenes
  // passed in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Root* a, const Root* b) { return a->canvas->sortOrder < b->canvas->sortOrder; });
  const SDL_Rect screen{0, 0, w, h};
  for (const Root* r : canvases) {
    const Canvas* c = r->canvas;
    const Node& root = nodes_[r->node];
    const Rect rect = c->RectFor(w, h);
    const Affine2 m = c->ToScreenFor(w, h);
    if (RectTransform* rt = root.rect) {
      // The canvas's own rectangle is the window; keep its transform in step for code that reads it.
      rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
      rt->pivot = {0.5f, 0.5f};
      rt->sizeDelta = {rect.w, rect.h};
      rt->anchoredPosition = {};
      rt->Layout(Rect{-rect.w / 2, -rect.h / 2, rect.w, rect.h}, m * Affine2::TRS({}, 0, {1, 1}));
    }
    float alpha = 1;
    bool blocks = true;
    if (const CanvasGroup* g = root.canvas_group; g && g->Enabled()) {
      alpha = g->alpha;
      blocks = g->blocksRaycasts;
    }
    for (const std::size_t child : root.children) Walk(nodes_[child], rect, m, alpha, blocks, screen, c->ScaleFor(h));
  }
  items_.resize(item_count_);
}

void UiSystem::AddItem(Graphic& g, RectTransform& rt, float alpha, bool raycast, const SDL_Rect& clip, float scale) {
  // Mostly the same graphics in the same order as the last frame: keep their references.
  if (item_count_ == items_.size()) items_.emplace_back();
  Item& item = items_[item_count_++];
  if (item.graphic.Get() != &g) item.graphic = Ref<Graphic>(&g);
  if (item.rect.Get() != &rt) item.rect = Ref<RectTransform>(&rt);
  item.alpha = alpha;
  item.raycast = raycast;
  item.clip = clip;
  item.scale = scale;
}

// Lays out one object, records its graphics, then does the same for its children, which therefore
// draw over it. `n` refers into nodes_, so nothing called from here may rebuild them.
void UiSystem::Walk(const Node& n, const Rect& parent_rect, const Affine2& parent_m, float alpha, bool blocks,
                    const SDL_Rect& clip, float scale) {
  GameObject& o = *n.object;
  // The object's own flag is enough, as the walk does not go below an inactive object.
  if (!o.ActiveSelf()) return;
  Rect rect = parent_rect;
  Affine2 m;
  RectTransform* rt = n.rect;
  if (rt) {
    rt->Layout(parent_rect, parent_m);
    if (LayoutGroup* group = n.group; group && group->Enabled() && group->Arrange(*rt)) {
      rt->Layout(parent_rect, parent_m);  // it took the size of its children
    }
    rect = rt->LocalRect();
    m = rt->ToScreen();
  } else {
    const Transform& t = o.transform();
    const Vec3 s = t.LocalScale();
    m = parent_m * Affine2::TRS(t.LocalPosition().xy(), t.LocalRotation(), {s.x, s.y});
    // The parent's rectangle seen from this object, so it is moved back by the position: a parent
    // x of -100 and a position of 30 give -130, which lands on -100 again when there is no
    // rotation or scale.
    rect = Rect{parent_rect.x - t.LocalPosition().x, parent_rect.y - t.LocalPosition().y, parent_rect.w, parent_rect.h};
  }
  if (const CanvasGroup* g = n.canvas_group; g && g->Enabled()) {
    // Groups multiply: 0.5 inside 0.5 shows at 0.25. With ignoreParentGroups both alpha and
    // blocking start over from this group.
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
  }
  SDL_Rect inner = clip;
  // The clip covers the object's own graphics as well as its children. It is a window rectangle,
  // so a rotated mask clips to its bounding box.
  if (const RectMask* mask = n.mask; mask && mask->Enabled()) inner = Intersect(clip, ScreenBounds(m, rect));
  if (rt) {
    for (Graphic* g : n.graphics) {
      if (!g->Enabled()) continue;
      AddItem(*g, *rt, alpha, blocks && g->raycastTarget, inner, scale);
    }
  }
  for (const std::size_t child : n.children) Walk(nodes_[child], rect, m, alpha, blocks, inner, scale);
}

void UiSystem::Draw(SDL_Renderer* renderer) {
  if (!renderer) return;
  SDL_Rect old_clip;
  SDL_RenderGetClipRect(renderer, &old_clip);
  const SDL_bool had_clip = SDL_RenderIsClipEnabled(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  DrawContext ctx;
  ctx.renderer = renderer;
  ctx.text = &text_;
  ctx.sprites = &sprites_;
  ctx.language = language_;
  SDL_RendererInfo info{};
  ctx.pieces = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  const SDL_Rect screen{0, 0, width_, height_};
  // Besides telling whether the item shows, this loads its alpha, clip and scale into ctx, so it
  // must run just before ctx is used for that item.
  const auto drawn = [&](const Item& item) {
    Graphic* g = item.graphic.Get();
    RectTransform* rt = item.rect.Get();
    if (!g || !rt || !g->IsActiveAndEnabled() || item.clip.w <= 0 || item.clip.h <= 0) return false;
    ctx.alpha = item.alpha;
    ctx.clip = item.clip;
    ctx.canvas_scale = item.scale;
    return true;
  };
  // What the draws after each one fill with opaque pixels, the last draw's first: item i may
  // leave out the first hidden_after_[i] rectangles.
  covers_.clear();
  hidden_after_.assign(items_.size(), 0);
  // Goes from the last item to the first and notes the count before adding the item's own areas.
  // With three items, where the last adds 2 rectangles and the middle one 1, the counts are 3, 2
  // and 0.
  if (ctx.pieces)
    for (std::size_t i = items_.size(); i-- > 0;) {
      hidden_after_[i] = covers_.size();
      if (drawn(items_[i])) items_[i].graphic->AddOpaqueArea(*items_[i].rect, ctx, covers_);
    }
  // Every picture's texture was made above, so the batch may hold them until it is sent.
  ctx.batch = ctx.pieces ? &batch_ : nullptr;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!drawn(item)) continue;
    const bool full = SDL_RectEquals(&item.clip, &screen);
    if (!ctx.batch) SDL_RenderSetClipRect(renderer, full ? nullptr : &item.clip);
    ctx.covered = std::span<const SDL_Rect>(covers_.data(), hidden_after_[i]);
    item.graphic->Draw(*item.rect, ctx);
  }
  // Must come before the clip is put back, as the batched draws are sent only here.
  if (ctx.batch) batch_.Flush(renderer);
  SDL_RenderSetClipRect(renderer, had_clip ? &old_clip : nullptr);
}

// Tests the clip in window pixels, then takes the point into the element's own space, so a rotated
// element is hit by its true shape and not by its bounding box.
const UiSystem::Item* UiSystem::Hit(Vec2 p) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->raycast) continue;
    Graphic* g = it->graphic.Get();
    RectTransform* rt = it->rect.Get();
    if (!g || !rt || !g->IsActiveAndEnabled() || !g->raycastTarget) continue;
    // floor and not a plain cast, which would turn -0.5 into 0 and put a point left of the window
    // on its first column.
    const SDL_Point sp{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
    if (!SDL_PointInRect(&sp, &it->clip)) continue;
    if (rt->LocalRect().Contains(rt->ToScreen().Inverse().Apply(p))) return &*it;
  }
  return nullptr;
}

GameObject* UiSystem::Raycast(Vec2 screen) const {
  const Item* item = Hit(screen);
  return item ? &item->graphic->gameObject() : nullptr;
}

bool UiSystem::PointerDown(Vec2 p, int id) {
  // A press with an id that is still held first releases the old press where it was last seen, so
  // its handlers get their ending.
  if (auto it = pointers_.find(id); it != pointers_.end()) PointerUp(it->second.last_pos, id);
  const Item* item = Hit(p);
  if (!item) return false;
  GameObject* hit = &item->graphic->gameObject();
  Pointer& ptr = pointers_[id];
  ptr.press_pos = ptr.last_pos = p;
  ptr.scale = item->scale;
  PointerEvent e{p, p, {}, ptr.scale};
  PointerDownHandler* down = nullptr;
  // The three targets are sought separately, so a press may belong to one object while the drag
  // belongs to a parent of it.
  GameObject* down_obj = FindHandler<PointerDownHandler>(hit, &down);
  ptr.click_target = FindHandler<PointerClickHandler>(hit);
  ptr.press_target = down_obj;
  ptr.click_eligible = static_cast<bool>(ptr.click_target);
  ptr.drag_target = FindHandler<DragHandler>(hit);
  if (down) down->OnPointerDown(e);
  return true;
}

bool UiSystem::PointerMove(Vec2 p, int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return false;
  Pointer& ptr = it->second;
  PointerEvent e{p, ptr.press_pos, p - ptr.last_pos, ptr.scale};
  ptr.last_pos = p;
  // The distance counts from the press, not from the last move: a press at (100, 100) moved to
  // (106, 108) is 10 away and starts the drag, with (6, 8) as its first delta.
  if (!ptr.dragging && ptr.drag_target && (p - ptr.press_pos).Length() >= kDragThreshold) {
    if (DragHandler* drag = HandlerOn<DragHandler>(ptr.drag_target.Get())) {
      ptr.dragging = true;
      // A press that turns into a drag of something else is no longer a click.
      if (ptr.press_target.Get() != ptr.drag_target.Get()) {
        if (auto* down = HandlerOn<PointerDownHandler>(ptr.press_target.Get())) down->OnPointerUp(e);
        // Cleared so that PointerUp does not send a second OnPointerUp.
        ptr.press_target = nullptr;
      }
      if (ptr.click_target.Get() != ptr.drag_target.Get()) ptr.click_eligible = false;
      e.delta = p - ptr.press_pos;  // the movement up to here is the drag's first step
      drag->OnBeginDrag(e);
      drag->OnDrag(e);
      return true;
    }
  }
  if (ptr.dragging) {
    if (auto* drag = HandlerOn<DragHandler>(ptr.drag_target.Get())) drag->OnDrag(e);
  }
  return true;
}

bool UiSystem::PointerUp(Vec2 p, int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return false;
  const Pointer ptr = it->second;
  pointers_.erase(it);  // before the handlers run: a click may open a panel that presses again
  PointerEvent e{p, ptr.press_pos, p - ptr.last_pos, ptr.scale};
  if (auto* down = HandlerOn<PointerDownHandler>(ptr.press_target.Get())) down->OnPointerUp(e);
  if (ptr.click_eligible && ptr.click_target) {
    // A click needs the release to lead to the same click handler as the press, so sliding off
    // before letting go cancels it.
    GameObject* hit = Raycast(p);
    GameObject* under = hit ? FindHandler<PointerClickHandler>(hit) : nullptr;
    if (under == ptr.click_target.Get()) {
      if (auto* click = HandlerOn<PointerClickHandler>(under)) click->OnPointerClick(e);
    }
  }
  if (ptr.dragging) {
    if (auto* drag = HandlerOn<DragHandler>(ptr.drag_target.Get())) drag->OnEndDrag(e);
  }
  return true;
}

bool UiSystem::ScreenCenterOf(const GameObject& object, Vec2& out) {
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt) return false;
  out = rt->ScreenCenter();
  return true;
}

}  // namespace engine::ui
