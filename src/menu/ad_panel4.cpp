#include "menu/ad_panel4.h"

#include <string>

#include "game/game_context.h"
#include "menu/fields.h"

namespace menu {

void AdPanel4::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadOffer(f, ctx, "AdPanel4");
  LinkField(f, "txt_title", ctx, txt_title);
  LinkField(f, "img_icon", ctx, img_icon);
}

void AdPanel4::OnShow(const QB::FormArgs& p) {
  // The title is the gift's amount: a whole number reads with the language's digit grouping.
  const std::string title = QB::FormArgText(p, 0);
  const bool number = !title.empty() && title.size() < 10 && title.find_first_not_of("0123456789") == std::string::npos;
  if (txt_title) txt_title->text = number ? game::FormatN0(services(), std::stoi(title)) : title;
  if (txt_des) txt_des->text = QB::FormArgText(p, 1);
  OfferVideo(QB::FormArgText(p, 2));
}

}  // namespace menu
