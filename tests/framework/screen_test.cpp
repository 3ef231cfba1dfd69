// Screen adaptation: memory levels and the aspect widening.
#include <gtest/gtest.h>

#include "framework/dynamic_set_resolution.h"

namespace {

using QB::RAMRunLevel;

TEST(DynamicSetResolution, MemorySizePicksTheLevel) {
  // Upper bounds belong to the lower level: 1024 is still RAM5M and 1025 is the first RAM1G.
  const std::pair<int, RAMRunLevel> cases[] = {
      {512, RAMRunLevel::RAM5M},  {1024, RAMRunLevel::RAM5M}, {1025, RAMRunLevel::RAM1G},
      {2048, RAMRunLevel::RAM1G}, {3072, RAMRunLevel::RAM2G}, {4096, RAMRunLevel::RAM3G},
  };
  for (auto [memory, level] : cases) EXPECT_EQ(QB::RAMRunLevelFor(memory, RAMRunLevel::Default), level) << memory;
  // 8192 is beyond the sizes that choose a level, so the second argument comes back unchanged. The
  // loop above passes Default to show that those levels come from the size.
  EXPECT_EQ(QB::RAMRunLevelFor(8192, RAMRunLevel::RAM1G), RAMRunLevel::RAM1G);  // keeps the level it had
}

TEST(DynamicSetResolution, TheDesignSizeIsWidenedToTheScreenAspect) {
  // The screen is wider than the design: 2400/1080 is about 2.22, so the height of 720 stays and
  // the width becomes 720 * 2400 / 1080 = 1600.
  auto wide = QB::WidenToAspect(1280, 720, {2400, 1080});
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(wide->width, 1600);
  EXPECT_EQ(wide->height, 720);
  // Here the screen is narrower: 1440/1080 is about 1.33, so the width of 1280 stays and the
  // height grows to 1280 * 1080 / 1440 = 960.
  auto tall = QB::WidenToAspect(1280, 720, {1440, 1080});
  ASSERT_TRUE(tall.has_value());
  EXPECT_EQ(tall->width, 1280);
  EXPECT_EQ(tall->height, 960);
  EXPECT_FALSE(QB::WidenToAspect(1920, 1080, {1280, 720}).has_value());  // not smaller than the screen
  // A zero side has no aspect: nothing, rather than a division by zero.
  EXPECT_FALSE(QB::WidenToAspect(0, 720, {1920, 1080}).has_value());
  EXPECT_FALSE(QB::WidenToAspect(1280, 0, {1920, 1080}).has_value());
  EXPECT_FALSE(QB::WidenToAspect(1280, 720, {1920, 0}).has_value());
}

// Records each requested size in order. The memory of 1500 falls between 1025 and 2048, so it
// selects RAM1G, the level whose design size the test fills in.
struct FakeScreen : QB::ResolutionTarget {
  QB::ScreenSize screen{2400, 1080};
  int memory = 1500;
  std::vector<QB::ScreenSize> set;
  QB::ScreenSize Screen() const override { return screen; }
  int MemoryMiB() const override { return memory; }
  void SetResolution(int32_t w, int32_t h, bool) override { set.push_back({w, h}); }
};

TEST(DynamicSetResolution, EachScaleSwitchesTheWidthParitySoThePlatformAppliesIt) {
  QB::DynamicSetResolution scaler;
  scaler.DesignList[static_cast<int>(RAMRunLevel::RAM1G)] = {1280, 720};
  FakeScreen screen;
  scaler.OnApplicationResume(screen);
  EXPECT_TRUE(screen.set.empty());  // never scaled, nothing to redo
  scaler.SetDesignContentScale(screen);
  scaler.OnApplicationResume(screen);
  ASSERT_EQ(screen.set.size(), 2u);
  // 1280x720 widens to 1600x720 on this screen. The first call asks for one pixel more, the second
  // for the plain width, so two calls in a row never request the same size.
  EXPECT_EQ(screen.set[0].width, 1601);
  EXPECT_EQ(screen.set[1].width, 1600);
  EXPECT_EQ(screen.set[1].height, 720);

  // With no design size for the level there is nothing to widen, so no request is made and the
  // count stays at 2.
  QB::DynamicSetResolution unset;  // no design sizes in the scene
  unset.SetDesignContentScale(screen);
  EXPECT_EQ(screen.set.size(), 2u);
}

}  // namespace
