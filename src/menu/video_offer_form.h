#pragma once
// What the offer pop-ups share ("AdPanel2", "AdPanel3", "AdPanel4"): a description, the video
// button and the grant. The grant is the caller's action; it runs at most once per showing,
// whichever way it is earned (the video, or paying in "AdPanel3"), and the offer then closes.
#include <memory>
#include <string>

#include "menu/pop_up_form.h"
#include "menu/video_button.h"

namespace game {
class GameContext;
}

namespace menu {

class VideoOfferForm : public PopUpForm {
 public:
  engine::Ref<engine::ui::Button> btn_ad;
  engine::Ref<engine::ui::Text> txt_des;
  VideoButton video;

  VideoOfferForm() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  VideoOfferForm(const VideoOfferForm& o) : PopUpForm(o), btn_ad(o.btn_ad), txt_des(o.txt_des) {}

  // The grant of this showing has been paid out.
  bool Granted() const { return grant_ && grant_->done; }

 protected:
  // Reads the pattern, btn_ad and txt_des.
  void ReadOffer(const nlohmann::json& fields, engine::LoadContext& ctx, const char* defaultName);
  // Keeps this showing's action and wires btn_ad to the video at `placement`; a completed video
  // grants and sends `successEvent` (when given).
  void OfferVideo(const std::string& placement, std::string successEvent = {});
  // Runs this showing's action once, sends `event` (when given) and closes the offer.
  void Grant(const std::string& event);

 private:
  struct PendingGrant {
    QB::FormAction action;
    bool done = false;
  };
  // Pays `grant` unless it was paid already; false then.
  static bool PayOut(PendingGrant& grant, game::GameContext& game, const std::string& event);
  // Closes the offer if it is still the front form of this showing (a video that ends after the
  // player closed it, or after another form opened over it, closes nothing else).
  void CloseIfFront(const std::shared_ptr<PendingGrant>& grant);
  std::shared_ptr<PendingGrant> grant_;
};

}  // namespace menu
