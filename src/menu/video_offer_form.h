#pragma once
// What the offer pop-ups share ("AdPanel2", "AdPanel3", "AdPanel4"): a description, the video
// button and the grant. The grant is the caller's action; it runs at most once per showing,
// whichever way it is earned (the video, or paying in "AdPanel3"), and the offer then closes.
// An offer pays only while its showing is open: a video that answers after the player closed
// the offer (or after it was shown again) grants nothing.
#include <memory>
#include <string>

#include "menu/pop_up_form.h"
#include "menu/video_button.h"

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
  // Runs this showing's action once, sends `event` (when given) and closes the offer; nothing
  // once the showing has closed.
  void Grant(const std::string& event);
  // This showing is on screen and not closing.
  bool IsOpen() const;

 private:
  struct PendingGrant {
    QB::FormAction action;
    bool done = false;
  };
  std::shared_ptr<PendingGrant> grant_;
};

}  // namespace menu
