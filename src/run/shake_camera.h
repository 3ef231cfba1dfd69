#pragma once
// Shakes its object (usually a camera) for a number of cycles around the pose it had when the
// shake began, decaying linearly per cycle unless fixed, and restores that pose at the end.
// Scene data decides where it is used; no run code starts it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace QB {

class ShakeCamera : public engine::ComponentT<ShakeCamera> {
 public:
  engine::Vec3 mPositionShake{};
  engine::Vec3 mAngleShake{};  // only z turns a 2D object
  float mCycleTime = 0.2f;
  int mCycleCount = 6;
  bool mFixShake = false;
  bool mUnscaleTime = false;
  bool mBothDir = true;
  float mFCycleCount = 0;
  bool mAutoDisable = true;

  void Restart();
  bool Shaking() const { return mCurCycle < mCycleCount; }

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Begin();
  void RestorePose();
  float mCurrentTime = 0;
  int mCurCycle = 0;
  engine::Vec3 mCurPositonShake{};
  engine::Vec3 mCurAngleShake{};
  engine::Vec3 mStartPosition{};
  float mStartAngles = 0;
};

}  // namespace QB
