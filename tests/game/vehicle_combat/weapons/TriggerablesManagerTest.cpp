/*
 * Checks how a manager turns a trigger index into starts of the triggerables assigned to it. The
 * fixture hangs a number of pods under one vehicle, all on the same index, and logs each shot with
 * the pod number and time. Without a matching trigger entry the pods start together; with an
 * interval set they take turns while the index is held. The pods are in Single mode, so one start
 * adds one shot to the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"
#include "game/vehicle_combat/weapons/Turret.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::Triggerable;
using tarsk::kestrel::TriggerablesManager;
using tarsk::kestrel::TurretMode;

namespace {

struct Board {
  kit_arena::Arena arena;
  TriggerablesManager* manager = nullptr;
  std::vector<Triggerable*> pods;
  std::vector<std::pair<int, double>> shots;

  // Pods 0..n-1 on trigger index `index`; turret modes per pod (none when absent).
  Board(int n, int index, std::vector<int> turretModes = {}) {
    engine::SceneObject& vehicle = arena.Object("vehicle", {0, 0, 0});
    // Inactive until the list of starting triggerables is filled, so the manager wakes up with the
    // pods already in it.
    vehicle.SetActive(false);
    manager = &vehicle.AddComponent<TriggerablesManager>();
    for (int i = 0; i < n; ++i) {
      engine::SceneObject& pod = arena.Object("pod" + std::to_string(i), {0, 0, 0}, &vehicle.GetTransform());
      auto& t = pod.AddComponent<Triggerable>();
      t.triggerMode = Triggerable::TriggerMode::Single;
      t.defaultTriggerIndex = index;
      // The pod number is captured by value, because the loop variable changes and then goes away.
      t.onAction.Subscribe([this, i] { shots.emplace_back(i, engine::Time::SinceStart()); });
      // A short list or a negative mode means the pod gets no turret.
      if (i < static_cast<int>(turretModes.size()) && turretModes[static_cast<std::size_t>(i)] >= 0) {
        pod.AddComponent<tarsk::kestrel::Turret>().turretMode =
            static_cast<TurretMode>(turretModes[static_cast<std::size_t>(i)]);
      }
      manager->startingTriggerables.emplace_back(&t);
      pods.push_back(&t);
    }
    vehicle.SetActive(true);
    arena.ctx.StepFrames(1);
  }
};

}  // namespace

TEST(KitTriggerablesManager, AnIndexStartsItsTriggerablesButNotTurretsThatFireOnTheirOwn) {
  Board b(3, 1, {-1, static_cast<int>(TurretMode::Independent), static_cast<int>(TurretMode::Manual)});
  b.manager->StartTriggeringAtIndex(1);
  // Pod 0 has no turret and pod 2 has a manual one, so both fire within the call; the independent
  // pod 1 is left out.
  EXPECT_EQ(b.shots.size(), 2u);
  EXPECT_EQ(b.manager->triggeredIndexes, (std::vector<int>{1}));
  b.manager->StartTriggeringAtIndex(0);  // nothing on index 0: only the bookkeeping
  EXPECT_EQ(b.shots.size(), 2u);
  b.manager->StopTriggeringAll();
  EXPECT_TRUE(b.manager->triggeredIndexes.empty());
  for (Triggerable* t : b.pods) EXPECT_FALSE(t->triggering);
}

TEST(KitTriggerablesManager, ASequentialTriggerFiresItsTriggerablesInTurnItsIntervalApart) {
  Board b(3, 2);
  tarsk::kestrel::Trigger trigger;
  trigger.triggerIndex = 2;
  trigger.triggerInterval = 0.25f;
  b.manager->triggers.push_back(trigger);
  b.manager->StartTriggeringAtIndex(2);
  b.arena.ctx.Simulate(1.0);
  b.manager->StopTriggeringAtIndex(2);
  // Time after the release, in which a sequence that failed to stop would add a fifth shot.
  b.arena.ctx.Simulate(0.5);
  ASSERT_EQ(b.shots.size(), 4u);
  const int expectedOrder[] = {0, 1, 2, 0};
  for (std::size_t i = 0; i < b.shots.size(); ++i) {
    EXPECT_EQ(b.shots[i].first, expectedOrder[i]);
    if (i > 0) {
      // The wait may end up to two frames late, so gaps from 0.25 to about 0.283 s pass. At 0.267
      // s the shots fall at 0, 0.267, 0.533 and 0.8 s.
      EXPECT_NEAR(b.shots[i].second - b.shots[i - 1].second, 0.25 + 1.0 / 60, 1.0 / 60);
    }
  }
}
