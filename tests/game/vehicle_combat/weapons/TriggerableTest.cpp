/*
 * Checks when a trigger fires in its different modes and what rate it reports. The fixture records
 * the simulated time of each action, so tests compare the count of shots and the gaps between
 * them. The default timing is three shots per burst, 0.15 s between shots and 0.5 s between
 * bursts. These are whole numbers of 1/60 s frames, 9 and 30, which is why half a frame is enough
 * tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::Triggerable;
using Mode = Triggerable::TriggerMode;

namespace {

struct Shots {
  kit_arena::Arena arena;
  Triggerable* trigger = nullptr;
  std::vector<double> times;

  explicit Shots(Mode mode) {
    trigger = &arena.Object("gun", {0, 0, 0}).AddComponent<Triggerable>();
    trigger->triggerMode = mode;
    // The callback keeps this fixture's address, so the object must stay where it was built.
    trigger->onAction.Subscribe([this] { times.push_back(engine::Time::SinceStart()); });
    arena.ctx.StepFrames(1);
  }
  // Guards front() against an empty list.
  double Start() const { return times.empty() ? 0.0 : times.front(); }
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST(KitTriggerable, ABurstFiresExactlyItsCountAtItsIntervalEvenWhenTapped) {
  Shots s(Mode::Burst);
  s.trigger->TriggerOnce();  // a tap: released at once
  s.arena.ctx.Simulate(2.0);
  ASSERT_EQ(s.times.size(), 3u);
  for (std::size_t i = 1; i < s.times.size(); ++i) {
    EXPECT_NEAR(s.times[i] - s.times[i - 1], 0.15, kFrame / 2) << "shot " << i;
  }
  // The flag must drop by itself after the last shot, or later starts would be refused.
  EXPECT_FALSE(s.trigger->sequenceRunning);
}

TEST(KitTriggerable, AHeldRepeatingBurstStartsTheNextBurstItsIntervalAfterTheLastShot) {
  Shots s(Mode::Burst);
  s.trigger->repeatBurst = true;
  s.trigger->StartTriggering();
  s.arena.ctx.Simulate(1.0);  // bursts at 0 and 0.8 s: 3 + 2 shots by 1.0 s (0.8, 0.95)
  s.trigger->StopTriggering();
  // The sixth shot falls at 1.1 s, after the release. A third burst would start at 1.6 s, inside
  // this window, and would show up in the count.
  s.arena.ctx.Simulate(1.0);  // the started burst completes, no new one
  ASSERT_EQ(s.times.size(), 6u);
  EXPECT_NEAR(s.times[3] - s.times[2], 0.5, kFrame / 2);
  EXPECT_NEAR(s.times[5] - s.times[3], 0.3, kFrame / 2);
}

TEST(KitTriggerable, AutomaticFireHeldForOneSecondFiresSevenShots) {
  Shots s(Mode::Automatic);
  s.trigger->StartTriggering();
  s.arena.ctx.Simulate(1.0);
  s.trigger->StopTriggering();
  s.arena.ctx.Simulate(1.0);
  // Shots fall at 0, 0.15 and so on up to 0.9 s; the eighth would be due at 1.05 s, after the
  // release.
  ASSERT_EQ(s.times.size(), 7u);
  EXPECT_NEAR(s.times.back() - s.Start(), 0.9, kFrame / 2);
}

TEST(KitTriggerable, ANewStartIsRefusedUntilTheSequenceEndsAndDeactivationClearsIt) {
  Shots s(Mode::Burst);
  s.trigger->TriggerOnce();
  s.trigger->TriggerOnce();  // the burst is still running: refused
  s.arena.ctx.Simulate(1.0);
  EXPECT_EQ(s.times.size(), 3u);

  s.trigger->StartTriggering();
  // The first shot fires inside StartTriggering, before any frame runs. That makes four in total,
  // and the two still due are dropped.
  s.trigger->Owner().SetActive(false);
  EXPECT_FALSE(s.trigger->triggering);
  EXPECT_FALSE(s.trigger->sequenceRunning);
  s.trigger->Owner().SetActive(true);
  s.arena.ctx.Simulate(1.0);
  EXPECT_EQ(s.times.size(), 4u) << "a deactivated burst must not resume";
}

TEST(KitTriggerable, FireRatesFollowTheModeAndKeepIeeeResultsForZeroIntervals) {
  struct Case {
    Mode mode;
    float actionInterval;
    float burstInterval;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {Mode::Automatic, 0.15f, 0.5f, 1.0f / 0.15f},
      {Mode::Burst, 0.15f, 0.5f, 3.0f / 0.8f},
      {Mode::Single, 0.15f, 0.5f, 1.0f},
      {Mode::OnOff, 0.15f, 0.5f, 1.0f},
      {Mode::Automatic, 0.0f, 0.5f, inf},
  };
  for (const Case& c : cases) {
    Shots s(c.mode);
    s.trigger->actionInterval = c.actionInterval;
    s.trigger->burstInterval = c.burstInterval;
    EXPECT_FLOAT_EQ(s.trigger->FireRate(), c.expected) << static_cast<int>(c.mode);
  }
}
