/*
 * Adds a sine offset to the pose saved in OnEnable, so whatever else moves a shaken property
 * meanwhile is overwritten. Begin resets the clock, the cycle count and the strengths; Update
 * advances them and writes the pose. Both the last cycle and OnDisable put the saved pose back.
 */
#include "run/shake_camera.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/time.h"

namespace QB {

void ShakeCamera::Read(const nlohmann::json& f, engine::LoadContext&) {
  mPositionShake = engine::ReadVec3(f, "mPositionShake", mPositionShake);
  mAngleShake = engine::ReadVec3(f, "mAngleShake", mAngleShake);
  mCycleTime = f.value("mCycleTime", mCycleTime);
  mCycleCount = f.value("mCycleCount", mCycleCount);
  mFixShake = f.value("mFixShake", mFixShake);
  mUnscaleTime = f.value("mUnscaleTime", mUnscaleTime);
  mBothDir = f.value("mBothDir", mBothDir);
  mFCycleCount = f.value("mFCycleCount", mFCycleCount);
  mAutoDisable = f.value("mAutoDisable", mAutoDisable);
}

void ShakeCamera::Begin() {
  mCurrentTime = 0;
  mCurCycle = 0;
  mCurPositonShake = mPositionShake;
  mCurAngleShake = mAngleShake;
  // Above zero, the float count replaces the whole one, rounded: 2.5 gives 3 cycles, 0.3 gives
  // none.
  if (mFCycleCount > 0) mCycleCount = static_cast<int>(std::lround(mFCycleCount));
  // A cycle of no length would never end: such a shake has nothing to play.
  if (!(mCycleTime > 0)) mCurCycle = mCycleCount;
}

void ShakeCamera::RestorePose() {
  transform().SetLocalPosition(mStartPosition);
  transform().SetLocalRotation(mStartAngles);
}

void ShakeCamera::OnEnable() {
  mStartPosition = transform().LocalPosition();
  mStartAngles = transform().LocalRotation();
  Begin();
}

void ShakeCamera::OnDisable() { RestorePose(); }

void ShakeCamera::Restart() {
  if (!Enabled()) {
    SetEnabled(true);
    return;
  }
  // The component is already enabled, so OnEnable will not save a pose; the old one is put back
  // and kept, or the offset would become part of it.
  RestorePose();
  Begin();
}

void ShakeCamera::Update() {
  if (mCurCycle >= mCycleCount) {
    if (mAutoDisable) SetEnabled(false);
    return;
  }
  mCurrentTime += mUnscaleTime ? time().UnscaledDeltaTime() : time().DeltaTime();
  // A long frame can cross several cycles: with a cycle of 0.2, a time of 0.5 counts two and
  // leaves 0.1.
  while (mCurrentTime >= mCycleTime) {
    mCurrentTime -= mCycleTime;
    ++mCurCycle;
    if (mCurCycle >= mCycleCount) {
      RestorePose();
      if (mAutoDisable) SetEnabled(false);
      return;
    }
    if (!mFixShake) {
      // With 6 cycles the second runs at 5/6 strength and the last at 1/6. The sine is zero where
      // cycles meet, so the change causes no jump.
      const float k = static_cast<float>(mCycleCount - mCurCycle) / static_cast<float>(mCycleCount);
      mCurPositonShake = mPositionShake * k;
      mCurAngleShake = mAngleShake * k;
    }
  }
  const float pi = 3.14159265f;
  // A full sine wave swings to both sides of the pose, a half wave to one side.
  const float a = std::sin(mCurrentTime * (mBothDir ? 2 * pi : pi) / mCycleTime);
  const engine::Vec3 zero{};
  if (!(mPositionShake == zero)) transform().SetLocalPosition(mStartPosition + mCurPositonShake * a);
  if (mAngleShake.z != 0) transform().SetLocalRotation(mStartAngles + mCurAngleShake.z * a);
}

}  // namespace QB
