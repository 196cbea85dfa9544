/*
 * Drives a target locker through simulated frames and checks when its lock starts, completes and
 * drops. The fixture puts the locker at the origin and a trackable 100 m ahead on +z. Each test
 * then sets the locking time, hands over the target and steps frames, because the lock builds up
 * as frames run. The fill bar is checked through the image it drives.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/resources/UIFillBarController.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::radar::LockState;
using tarsk::kestrel::radar::TargetLocker;
using tarsk::kestrel::radar::Trackable;

namespace {

struct Lock {
  kit_arena::Arena arena;
  TargetLocker* locker = nullptr;
  Trackable* target = nullptr;

  Lock() {
    locker = &arena.Object("launcher", {0, 0, 0}).AddComponent<TargetLocker>();
    target = &arena.Object("target", {0, 0, 100}).AddComponent<Trackable>();
    arena.ctx.StepFrames(1);
  }
};

}  // namespace

TEST(KitTargetLocker, LocksAfterItsLockingTimeInsideTheConeAndLosesTheLockOutsideIt) {
  Lock l;
  l.locker->lockingTime = 1.0f;
  l.locker->SetTarget(l.target);
  l.arena.ctx.StepFrames(1);
  EXPECT_EQ(l.locker->GetLockState(), LockState::Locking);
  // Half of the one-second locking time gives an amount near 0.5, and the tolerance takes in the
  // frame already stepped. The next 0.6 s brings the total to about 1.1 s, past the full second.
  l.arena.ctx.Simulate(0.5);
  EXPECT_NEAR(l.locker->CurrentLockAmount(), 0.5f, 0.05f);
  l.arena.ctx.Simulate(0.6);
  EXPECT_EQ(l.locker->GetLockState(), LockState::Locked);
  EXPECT_FLOAT_EQ(l.locker->CurrentLockAmount(), 1.0f);

  l.target->GetTransform().SetPosition({30, 0, 100});  // about 16.7 degrees off: outside 7
  l.arena.ctx.StepFrames(1);
  EXPECT_EQ(l.locker->GetLockState(), LockState::NoLock);
  l.target->GetTransform().SetPosition({0, 0, 1200});  // inside the cone, beyond the range
  l.arena.ctx.StepFrames(3);
  EXPECT_EQ(l.locker->GetLockState(), LockState::NoLock);
}

TEST(KitTargetLocker, AZeroLockingTimeLocksOnTheNextFrameAndTheBarFollows) {
  Lock l;
  engine::SceneObject& barObject = l.arena.Object("bar", {0, 0, 0});
  auto& image = barObject.AddComponent<engine::Image>();
  auto& bar = barObject.AddComponent<tarsk::utilities::ui::UIFillBarController>();
  bar.barFill = &image;
  l.locker->lockingFillBar = &bar;
  l.locker->lockingTime = 0.0f;
  l.locker->SetTarget(l.target);
  // Even with no time to wait, the first frame reaches Locking and the second one Locked.
  l.arena.ctx.StepFrames(1);
  EXPECT_EQ(l.locker->GetLockState(), LockState::Locking);
  l.arena.ctx.StepFrames(1);
  EXPECT_EQ(l.locker->GetLockState(), LockState::Locked);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);

  // Switching locking off drops the state at once, while the bar needs one more frame to follow.
  l.locker->SetLockingEnabled(false);
  EXPECT_EQ(l.locker->GetLockState(), LockState::NoLock);
  l.arena.ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
}
