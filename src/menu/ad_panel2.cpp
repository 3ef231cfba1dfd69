/*
 * Shows the offer's text and passes its placement to OfferVideo.
 */
#include "menu/ad_panel2.h"

namespace menu {

void AdPanel2::OnShow(const QB::FormArgs& p) {
  if (txt_des) txt_des->text = QB::FormArgText(p, 0);
  OfferVideo(QB::FormArgText(p, 1));
}

}  // namespace menu
