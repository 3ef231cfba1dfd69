#pragma once
// The few things of the menu that the progression rules ask for, besides opening forms by name
// (QB::FormOpener): a one-line notice, the reward popup, and the lobby refresh. The menu implements
// them; tests record them.
#include <functional>
#include <string>

namespace rules {

class TipPresenter {
 public:
  virtual ~TipPresenter() = default;
  // The toast with one line of text (already a localization key or a fixed text).
  virtual void ShowTip(const std::string& text) = 0;
};

// The reward popup: the player collects `num` x baseFactor, or num x adFactor after a completed
// rewarded video at `adPlace`. `collect` receives the code, the collected amount and whether a
// video was watched; it is not called when the popup is left without collecting.
using RewardCollect = std::function<void(int rewardCode, int amount, bool byVideo)>;

class RewardPopup {
 public:
  virtual ~RewardPopup() = default;
  virtual void Show(int rewardCode, int num, RewardCollect collect, const std::string& adPlace, int adFactor,
                    int baseFactor) = 0;
};

class LobbyView {
 public:
  virtual ~LobbyView() = default;
  // Redraw currencies, unlocks and levels; highlight the car / map of that 1-based id, -1 for none.
  virtual void Refresh(int carId, int mapId) = 0;
};

}  // namespace rules
