#pragma once
// A stand-in for the reward popup: each Show is kept until the test collects it (with or without
// the video) or leaves it, as a player would; a skipped or failed video collects nothing. With
// collectAtOnce the player takes every reward as it is offered, without the video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/menu_hooks.h"

namespace test_support {

struct RecordingRewardPopup : rules::RewardPopup {
  struct Shown {
    int code, num;
    rules::RewardCollect collect;
    std::string adPlace;
    int adFactor, baseFactor;
  };
  void Show(int code, int num, rules::RewardCollect collect, const std::string& adPlace, int adFactor,
            int baseFactor) override {
    shown.push_back({code, num, std::move(collect), adPlace, adFactor, baseFactor});
    if (collectAtOnce) Collect(shown.size() - 1, false);
  }
  // The player collects popup `i`: its amount once, or times the video factor.
  void Collect(std::size_t i, bool byVideo) {
    ASSERT_LT(i, shown.size());
    const Shown& s = shown[i];
    s.collect(s.code, s.num * (byVideo ? s.adFactor : s.baseFactor), byVideo);
  }
  // The last popup shown.
  void Collect(bool byVideo) {
    ASSERT_FALSE(shown.empty());
    Collect(shown.size() - 1, byVideo);
  }
  bool collectAtOnce = false;
  std::vector<Shown> shown;
};

}  // namespace test_support
