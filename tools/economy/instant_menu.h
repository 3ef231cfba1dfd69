#pragma once
// The menu as a simulated player meets it: every form the progression rules open is noted and
// left for the player to answer, every rewarded video completes at once, and every reward popup
// is collected once (no doubling video) on the spot.
#include <string>

#include "bridge/ad_requester.h"
#include "framework/form_opener.h"
#include "rules/menu_hooks.h"

namespace economy {

// The last form a rule opened, with its completion action and arguments.
struct OpenedForm {
  std::string name;
  QB::FormAction action;
  QB::FormArgs args;
};

class InstantMenu : public QB::FormOpener,
                    public QB::AdRequester,
                    public rules::RewardPopup,
                    public rules::TipPresenter {
 public:
  void ShowForm(const std::string& formName, QB::FormAction action, const QB::FormArgs& parameters) override;
  void CloseForm(const std::string& formName) override;
  void ShowAd(QB::AdsType type, const std::string& placement, QB::AdCallback callback) override;
  void CloseAd(QB::AdsType) override {}  // the simulated player never sees a banner
  void Show(int rewardCode, int num, rules::RewardCollect collect, const std::string& adPlace, int adFactor,
            int baseFactor) override;
  void ShowTip(const std::string& text) override;

  // Takes the form opened since the last call (an empty name when none).
  OpenedForm TakeForm();
  int RewardedVideos() const { return rewardedVideos_; }
  int Interstitials() const { return interstitials_; }

 private:
  OpenedForm form_;
  int rewardedVideos_ = 0;
  int interstitials_ = 0;
};

}  // namespace economy
