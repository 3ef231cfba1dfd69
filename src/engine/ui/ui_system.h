#pragma once
// Runs the UI of a scene: lays out every canvas, draws it in sibling order over the world,
// and routes the pointer. The front-most touch target under the pointer takes a press; the
// press goes to the first press or click handler on it or above it, a drag to the first drag
// handler. A canvas group that does not block lets touches through its elements; one that
// blocks stops them even when it is not interactable.
#include <SDL_render.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace engine {
class Scene;
class GameObject;
class ComponentRegistry;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class LayoutGroup;
class RectMask;

// The window pixels a rectangle covers under a transform (its bounding box when rotated).
SDL_Rect ScreenBounds(const Affine2& m, const Rect& r);

// Adds every UI component type to the registry under its own name ("RectTransform", "Image", ...).
void RegisterUiComponents(ComponentRegistry& registry);

class UiSystem {
 public:
  static constexpr float kDragThreshold = 10;  // window pixels before a press becomes a drag

  UiSystem(text::TextRenderer& text, SpriteStore& sprites) : text_(text), sprites_(sprites) {}

  // BCP-47 tag of the language shown; picks fonts and line-break rules for every label.
  void SetLanguage(std::string tag) { language_ = std::move(tag); }
  const std::string& Language() const { return language_; }

  // Lays out every canvas of the scene for a window of w x h pixels and records the draw order.
  void Layout(Scene& scene, int w, int h);
  // The same over several scenes (the active one and the one that survives scene changes).
  void Layout(const std::vector<Scene*>& scenes, int w, int h);
  // Draws what the last Layout recorded.
  void Draw(SDL_Renderer* renderer);

  // The front-most touch target at a window point (by the last layout), or nullptr.
  GameObject* Raycast(Vec2 screen) const;

  // Pointer input in window pixels; `id` tells fingers apart (0 the mouse), so two pedals can be
  // held at once. Each returns true when the UI took the pointer (the press landed on a touch
  // target), so the game should not act on it.
  bool PointerDown(Vec2 screen, int id = 0);
  bool PointerMove(Vec2 screen, int id = 0);
  bool PointerUp(Vec2 screen, int id = 0);
  bool PointerHeld(int id = 0) const { return pointers_.count(id) > 0; }

  // Window point at the centre of an element by the last layout; false when it has no rect.
  static bool ScreenCenterOf(const GameObject& object, Vec2& out);

  text::TextRenderer& TextRenderer() { return text_; }
  SpriteStore& Sprites() { return sprites_; }
  std::size_t DrawCount() const { return items_.size(); }

 private:
  struct Item {
    Ref<Graphic> graphic;
    Ref<RectTransform> rect;
    float alpha = 1;
    bool raycast = true;
    SDL_Rect clip{0, 0, 0, 0};
    float scale = 1;
  };
  // The UI parts of one object, found once per change of the scenes' trees rather than by a
  // component search per object per frame. `children` index into nodes_.
  struct Node {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    LayoutGroup* group = nullptr;
    CanvasGroup* canvas_group = nullptr;
    RectMask* mask = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<std::size_t> children;
  };
  struct Root {
    Canvas* canvas = nullptr;
    std::size_t node = 0;
  };
  // Makes roots_ and nodes_ again when a scene's tree changed since the last Layout.
  void Gather(const std::vector<Scene*>& scenes);
  std::size_t AddNode(GameObject& o);
  void Walk(const Node& n, const Rect& parent_rect, const Affine2& parent_m, float alpha, bool blocks,
            const SDL_Rect& clip, float scale);
  const Item* Hit(Vec2 screen) const;
  void AddItem(Graphic& g, RectTransform& rt, float alpha, bool raycast, const SDL_Rect& clip, float scale);

  text::TextRenderer& text_;
  SpriteStore& sprites_;
  std::string language_ = "en";
  std::vector<Item> items_;
  std::vector<SDL_Rect> covers_;           // Draw's scratch: opaque areas, the last item's first
  std::vector<std::size_t> hidden_after_;  // per item, how many of covers_ later items made
  DrawBatch batch_;                        // Draw's gathering of driver calls (GPU renderers)
  std::size_t item_count_ = 0;             // items_ filled by the layout running now
  int width_ = 0, height_ = 0;
  // Per scene: its address, its canvas list's version and the tree version of each canvas.
  std::vector<std::uint64_t> gathered_, seen_;
  std::vector<Root> roots_;  // every canvas, in tree order
  std::vector<Node> nodes_;
  std::vector<const Root*> order_;  // the shown canvases in drawing order, kept for its storage

  struct Pointer {
    bool dragging = false;
    bool click_eligible = false;
    Ref<GameObject> press_target;
    Ref<GameObject> click_target;
    Ref<GameObject> drag_target;
    Vec2 press_pos{}, last_pos{};
    float scale = 1;
  };
  std::map<int, Pointer> pointers_;  // the pointers whose press the UI took
};

}  // namespace engine::ui
