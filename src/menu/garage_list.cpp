/*
 * Moves a row of snapping pages by arrows or by entry, and passes page selections on to the
 * derived class. Awake connects the buttons and switches the list off, and the second LateUpdate
 * centres the current page again. ScrollTo and MoveToLastOwned work with table indexes and need
 * the page order to turn them into pages.
 */
#include "menu/garage_list.h"

#include "engine/core/game_object.h"
#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/garage_order.h"

namespace menu {

void GarageList::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "scroll", ctx, scroll);
  LinkField(f, "btn_pre", ctx, btn_pre);
  LinkField(f, "btn_next", ctx, btn_next);
}

void GarageList::Awake() {
  engine::Ref<GarageList> self(this);
  if (btn_pre)
    btn_pre->onClick.AddListener([self] {
      if (self) self->MovePre();
    });
  if (btn_next)
    btn_next->onClick.AddListener([self] {
      if (self) self->MoveNext();
    });
  if (!scroll) return;
  scroll->SetListEnabled(false);  // until the pages are made
  scroll->onPageSelected.AddListener([self](int page) {
    if (self) self->OnPageSelected(page);
  });
}

// The counter keeps rising, so the test for 2 passes on the second call and fails on later ones.
void GarageList::LateUpdate() {
  // The first placement ran before the list was laid out; centre the page again, quietly.
  if (!scroll || ++frames_ != 2) return;
  // The earlier state is put back rather than simply enabling, since the list may still be off
  // from Awake.
  const bool enabled = scroll->ListEnabled();
  scroll->SetListEnabled(false);
  scroll->GoToPage(scroll->CurrentPage(), true);
  scroll->SetListEnabled(enabled);
}

void GarageList::MovePre() {
  if (scroll) scroll->Previous();
}

void GarageList::MoveNext() {
  if (scroll) scroll->Next();
}

void GarageList::ScrollTo(const std::vector<int>& order, int entry) {
  // With order {2, 0, 1}, entry 0 is on page 1. An entry not in the order gives -1 and the list
  // stays where it is.
  const int page = PageOf(order, entry);
  if (page >= 0 && scroll) scroll->GoToPage(page);
}

void GarageList::MoveToLastOwned(const std::vector<int>& order, int selected, bool (*owned)(game::GameContext&, int)) {
  game::GameContext& game = game::RequireContext(services());
  if (!scroll || owned(game, selected)) return;
  // Searches from the back, so the first hit is the last owned page. If nothing is owned, the list
  // does not move.
  for (int page = static_cast<int>(order.size()) - 1; page >= 0; --page)
    if (owned(game, order[static_cast<std::size_t>(page)])) return scroll->GoToPage(page);
}

// Without a list there is nothing to wait for, so opening counts as done.
bool GarageList::OpenDone() const { return !scroll || !scroll->IsSnapping(); }

engine::GameObject* GarageList::FieldObject(std::string_view field) const {
  if (field == "btn_pre") return btn_pre ? &btn_pre->gameObject() : nullptr;
  if (field == "btn_next") return btn_next ? &btn_next->gameObject() : nullptr;
  // Names other than the arrows are searched within the current page, so the same name can give
  // another object after scrolling.
  engine::GameObject* page = scroll ? scroll->Page(scroll->CurrentPage()) : nullptr;
  return page ? FindDescendant(*page, field) : nullptr;
}

}  // namespace menu
