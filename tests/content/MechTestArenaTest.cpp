/*
 * Plays the test arena on simulated input and time to check that a mech can be driven, that its
 * destruction hands over the view, and that the enemy fights back. Each test loads the arena
 * afresh, looks objects up by name, and watches the outcome through events such as shots launched
 * and damage taken, or through transforms compared before and after. Input is set between
 * BeginFrame and the StepFrames call meant to act on it, and handlers are subscribed before the
 * action they count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/MechTestArena.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/VehicleCamera.h"
#include "game/vehicle_combat/cameras/VehicleDeathCameraController.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"
#include "tests/support/TestContext.h"

namespace {

// The first match in visit order is kept, because the visitor asks to go on only while nothing has
// been found. The visit hands out const objects; the const_cast gives back the write access the
// caller's non-const root already had. Null when no name matches.
engine::SceneObject* FindIn(engine::SceneObject& root, const std::string& name) {
  engine::SceneObject* found = nullptr;
  root.VisitSubtree(true, [&](const engine::SceneObject& o) {
    if (o.Name() == name) found = const_cast<engine::SceneObject*>(&o);
    return found == nullptr;
  });
  return found;
}

// A missing name records a failure without ending the test, and the first root is returned so that
// the reference still refers to an object. The scene must therefore have at least one root.
engine::SceneObject& Find(engine::Scene& scene, const std::string& name) {
  for (engine::SceneObject* root : scene.Roots()) {
    if (engine::SceneObject* found = FindIn(*root, name)) return *found;
  }
  ADD_FAILURE() << "no " << name;
  return *scene.Roots().front();
}

// Zero along +z and positive toward +x: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The
// result stays within -180 to 180, so a turn past 180 wraps to a negative heading.
float Heading(const engine::Transform& t) { return glm::degrees(std::atan2(t.Forward().x, t.Forward().z)); }

}  // namespace

// The arena's player mech driven for a few seconds by each device, as a player would: it walks,
// its torso turns, and both its guns fire.
TEST(MechTestArena, KeyboardAndGamepadWalkAimAndFireTheMech) {
  struct Driver {
    const char* name;
    std::function<void(engine::InputState&)> walk, look, fire;
  };
  const Driver drivers[] = {
      {"keyboard", [](engine::InputState& in) { in.PressKey("W"); },
       [](engine::InputState& in) { in.PressKey("Right Arrow"); },
       [](engine::InputState& in) {
         in.PressKey("Left Ctrl");
         in.PressKey("Left Alt");
       }},
      {"gamepad", [](engine::InputState& in) { in.SetGamepadAxis(1, 1.0f); },
       [](engine::InputState& in) { in.SetGamepadAxis(2, 1.0f); },
       [](engine::InputState& in) {
         in.PressKey("Gamepad Right Trigger");
         in.PressKey("Gamepad Left Trigger");
       }},
  };
  for (const Driver& d : drivers) {
    SCOPED_TRACE(d.name);
    testing_support::TestContext ctx;
    engine::Scene& scene = ctx.LoadScene(&content::MechTestArena::Build, content::MechTestArena::kBuildIndex,
                                         content::MechTestArena::kName);
    engine::InputState& in = engine::InputState::Current();
    in.SetGamepadConnected(std::string(d.name) == "gamepad");
    ctx.StepFrames(2);
    engine::SceneObject& mech = Find(scene, "PlayerMech");
    const engine::Transform& torso = FindIn(mech, "TorsoYaw")->GetTransform();
    int gunShots = 0, cannonShots = 0;
    FindIn(mech, "LeftMuzzle")->GetComponent<tarsk::kestrel::ProjectileWeaponUnit>()->onProjectileLaunched.Subscribe(
        [&](tarsk::kestrel::Projectile*) { ++gunShots; });
    FindIn(mech, "RightMuzzle")->GetComponent<tarsk::kestrel::ProjectileWeaponUnit>()->onProjectileLaunched.Subscribe(
        [&](tarsk::kestrel::Projectile*) { ++cannonShots; });
    const engine::Vector3 start = mech.GetTransform().Position();

    // A second's look to the right, then two of walking and firing.
    for (int i = 0; i < 60; ++i) {
      in.BeginFrame();
      d.look(in);
      ctx.StepFrames(1);
    }
    // Clears the look input of both devices, whichever one is being driven, and gives that a frame
    // to take effect before the torso's heading is read.
    in.BeginFrame();
    in.ReleaseKey("Right Arrow");
    in.SetGamepadAxis(2, 0.0f);
    ctx.StepFrames(1);
    const float torsoTurn = Heading(torso);
    for (int i = 0; i < 120; ++i) {
      in.BeginFrame();
      d.walk(in);
      d.fire(in);
      ctx.StepFrames(1);
    }
    in.BeginFrame();
    for (const char* k : {"W", "Left Ctrl", "Left Alt", "Gamepad Right Trigger", "Gamepad Left Trigger"}) in.ReleaseKey(k);
    in.SetGamepadAxis(1, 0.0f);
    ctx.StepFrames(1);

    EXPECT_GT(torsoTurn, 45.0f);
    const engine::Vector3 moved = mech.GetTransform().Position() - start;
    EXPECT_GT(glm::length(moved), 10.0f);
    // Holds only for a direction within 45 degrees of +x: a move of (12, 0, 5) passes and one of
    // (5, 0, 12) does not.
    EXPECT_GT(moved.x, std::fabs(moved.z));  // toward where the torso looked
    EXPECT_GT(gunShots, 5);
    EXPECT_GT(cannonShots, 1);
    EXPECT_EQ(ctx.Errors().size(), 0u) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
    in.SetGamepadConnected(false);
  }
}

// Shot to pieces, the player's mech hands the view to the death camera, which circles the wreck
// while the pilot's death plays out, and the pilot then counts as dead.
TEST(MechTestArena, TheDeathCameraTakesOverWhenThePlayersMechIsDestroyed) {
  testing_support::TestContext ctx;
  engine::Scene& scene = ctx.LoadScene(&content::MechTestArena::Build, content::MechTestArena::kBuildIndex,
                                       content::MechTestArena::kName);
  ctx.StepFrames(2);
  engine::SceneObject& mech = Find(scene, "PlayerMech");
  auto* camera = Find(scene, "MechCamera").GetComponent<tarsk::kestrel::VehicleCamera>();
  auto* death = Find(scene, "MechCamera").GetComponent<tarsk::kestrel::VehicleDeathCameraController>();
  auto* agent = Find(scene, "PlayerPilot").GetComponent<tarsk::kestrel::GameAgent>();
  ASSERT_EQ(camera->TargetVehicle(), mech.GetComponent<tarsk::kestrel::Vehicle>());
  ASSERT_FALSE(death->IsEnabled());

  auto* hull = mech.GetComponent<tarsk::kestrel::Damageable>();
  // One more than the full capacity wrecks the mech in a single hit. No frame is stepped before
  // the checks below, so the handover has to happen within this call.
  hull->Damage(hull->HealthCapacity() + 1.0f);
  EXPECT_TRUE(mech.GetComponent<tarsk::kestrel::Vehicle>()->Destroyed());
  EXPECT_TRUE(death->IsEnabled());
  EXPECT_TRUE(death->orbiting);
  EXPECT_FALSE(camera->CameraControlEnabled());
  const engine::Vector3 wreck = mech.GetTransform().Position();
  const engine::Vector3 before = camera->GetTransform().Position();
  ctx.Simulate(1.0);
  const engine::Vector3 after = camera->GetTransform().Position();
  EXPECT_GT(glm::length(after - before), 1.0f);  // it circles
  // The distance to the wreck stays the length of the offset: an offset of (0, 3, 4), say, would
  // mean 5 units. With the check above, this tells an orbit from a drift.
  EXPECT_NEAR(glm::length(after - wreck), glm::length(death->orbitOffset), 0.05f);
  EXPECT_FALSE(agent->isDead);
  // Brings the total to 2.5 seconds, so the pilot has to be marked dead between 1 and 2.5 seconds
  // after the wreck.
  ctx.Simulate(1.5);
  EXPECT_TRUE(agent->isDead);
}

// The enemy mech turns its torso to the player's and its cannon finds it: the torso's shield or
// the hull.
TEST(MechTestArena, TheEnemyMechShootsBack) {
  testing_support::TestContext ctx;
  engine::Scene& scene = ctx.LoadScene(&content::MechTestArena::Build, content::MechTestArena::kBuildIndex,
                                       content::MechTestArena::kName);
  float lost = 0.0f;
  // The mech's Damageables add to one sum, so the test does not depend on which part is hit.
  for (auto* part : Find(scene, "PlayerMech").GetComponentsInChildren<tarsk::kestrel::Damageable>(true)) {
    part->onDamaged.Subscribe([&lost](float amount, engine::Vector3, const tarsk::kestrel::HealthModifierType*,
                                      engine::Transform*) { lost += amount; });
  }
  ctx.Simulate(8.0);
  EXPECT_GT(lost, 0.0f);
}
