/*
 * Checks where an aim controller points its weapons and which target it selects. The controller
 * looks along +z from the vehicle and passes an aim point through the weapon to its units, where a
 * recorder stores it. The point is a selected target's position if that is close enough to the
 * line of sight, and otherwise the place where a ray ahead ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/AimController.h"
#include "game/vehicle_combat/weapons/Weapon.h"
#include "game/vehicle_combat/weapons/WeaponUnit.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::AimController;
using tarsk::kestrel::radar::Trackable;

namespace {

// Stands in for a real weapon unit and keeps the aim points it is given, so a test can read the
// latest one.
class AimRecorder final : public tarsk::kestrel::WeaponUnit {
 public:
  std::vector<engine::Vector3> aims;
  void Aim(const engine::Vector3& p) override { aims.push_back(p); }
};

// A point `distance` ahead of the origin, `degrees` to the right of +Z.
engine::Vector3 Off(float degrees, float distance) {
  const float r = glm::radians(degrees);
  return {std::sin(r) * distance, 0.0f, std::cos(r) * distance};
}

struct Aiming {
  kit_arena::Arena arena;
  AimController* aim = nullptr;
  AimRecorder* unit = nullptr;

  Aiming() {
    engine::SceneObject& vehicle = arena.Object("vehicle", {0, 0, 0});
    // The vehicle stays inactive while it is put together, so its components do not start before
    // the weapon is in the aimer list.
    vehicle.SetActive(false);
    unit = &arena.Object("gun", {0, 0, 0}, &vehicle.GetTransform()).AddComponent<AimRecorder>();
    auto& weapon = unit->Owner().AddComponent<tarsk::kestrel::Weapon>();
    aim = &vehicle.AddComponent<AimController>();
    aim->aimers.emplace_back(&weapon);
    vehicle.SetActive(true);
  }
  Trackable& Place(const engine::Vector3& at) { return arena.Object("target", at).AddComponent<Trackable>(); }
};

}  // namespace

TEST(KitAimController, AimAssistEngagesInsideItsAngleAndTheRaycastAimTakesOverOutside) {
  struct Case {
    float degrees;
    float distance;
    bool assisted;
  };
  // The first two cases sit on either side of the assist angle, at 3.2 and 3.4 degrees. The third
  // is well inside the angle but too far away at 1,200 m. Without assist the aim falls back to the
  // point 1,000 m straight ahead.
  const Case cases[] = {{3.2f, 100.0f, true}, {3.4f, 100.0f, false}, {1.0f, 1200.0f, false}};
  for (const Case& c : cases) {
    Aiming a;
    // Automatic selection is off so that it cannot replace the target set by hand.
    a.aim->aimTargetSelectionEnabled = false;
    Trackable& target = a.Place(Off(c.degrees, c.distance));
    a.aim->SetSelectedTarget(&target);
    a.arena.ctx.StepFrames(2);
    ASSERT_FALSE(a.unit->aims.empty());
    const engine::Vector3 expected = c.assisted ? target.GetTransform().Position() : engine::Vector3(0, 0, 1000);
    EXPECT_NEAR(glm::length(a.unit->aims.back() - expected), 0.0f, 0.01f) << c.degrees << " deg at " << c.distance;
    EXPECT_EQ(a.aim->cursorColor, c.assisted ? a.aim->aimAssistColor : a.aim->noAimAssistColor);
  }
}

TEST(KitAimController, LookingAtATrackableWithinTheSelectionAngleSelectsIt) {
  Aiming a;
  // Both targets are 200 m away, so the angle alone decides: 2.5 degrees is selected and 5 is not.
  Trackable& wide = a.Place(Off(5.0f, 200.0f));
  Trackable& close = a.Place(Off(2.5f, 200.0f));
  a.arena.ctx.StepFrames(2);
  EXPECT_EQ(a.aim->selectedTarget.Get(), &close);
  EXPECT_NE(a.aim->selectedTarget.Get(), &wide);
}

TEST(KitAimController, TheRaycastAimStopsAtTheFirstThingThatIsNotTheVehicleItself) {
  Aiming a;
  a.aim->aimTargetSelectionEnabled = false;
  a.arena.Target("wall", {0, 0, 40}, {10, 10, 1});
  a.arena.ctx.StepFrames(2);
  ASSERT_FALSE(a.unit->aims.empty());
  // The wall is 1 m thick around z = 40, so its near face is at 39.5.
  EXPECT_NEAR(a.unit->aims.back().z, 39.5f, 0.01f);
}
