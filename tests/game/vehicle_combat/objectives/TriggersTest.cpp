/*
 * Tests the parts of a mission that depend on position: triggers set off by distance or by a
 * volume, a combat zone that clamps points to its box, and a spawner that fills a grid around
 * blockers. Each test places its objects at round coordinates, so the expected results can be
 * worked out by hand. The trigger tests move objects and advance the scene before counting events,
 * while the zone and spawner tests read their results directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/GameAgentManager.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/objectives/CombatZone.h"
#include "game/vehicle_combat/objectives/GameAgentTrigger.h"
#include "game/vehicle_combat/objectives/MassObjectSpawnBlocker.h"
#include "game/vehicle_combat/objectives/MassObjectSpawner.h"
#include "game/vehicle_combat/objectives/ObjectTrigger.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::SceneObject;
using engine::Vector3;
using tarsk::kestrel::ObjectTrigger;

TEST(Triggers, ADistanceTriggerFiresOncePerApproach) {
  kit_arena::Arena arena;
  SceneObject& scout = arena.Object("scout", Vector3(0, 0, 100));
  auto& gate = arena.Object("gate", Vector3(0.0f)).AddComponent<ObjectTrigger>();
  gate.triggerObject = &scout;
  gate.distanceTrigger = true;
  // The distance runs from the gate at the origin to the scout, so the scout's z is the distance
  // itself.
  gate.triggerDistance = 50.0f;
  int fired = 0, reset = 0;
  gate.onTriggered.Subscribe([&] { ++fired; });
  gate.onTriggerReset.Subscribe([&] { ++reset; });
  // In, about inside, exactly on the edge, out, in again.
  const struct {
    // The fired and reset values are running totals after each step. Moving from 40 to 10 fires
    // nothing new, 50 still counts as inside, 50.5 resets the trigger, and only then can 30 fire
    // it a second time.
    float z;
    int fired, reset;
  } path[] = {{40, 1, 0}, {10, 1, 0}, {50, 1, 0}, {50.5f, 1, 1}, {30, 2, 1}};
  for (const auto& step : path) {
    scout.GetTransform().SetPosition(Vector3(0, 0, step.z));
    // The trigger gets one frame after each move to notice the new distance.
    arena.ctx.StepFrames(1);
    EXPECT_EQ(fired, step.fired) << step.z;
    EXPECT_EQ(reset, step.reset) << step.z;
  }
}

TEST(Triggers, AGameAgentTriggerWatchesTheFocusedAgentsVehicleThroughTheVolume) {
  testing_support::TestContext ctx;
  tarsk::kestrel::GameAgent* pilot = nullptr;
  tarsk::kestrel::Vehicle* walker = nullptr;
  tarsk::kestrel::Vehicle* jet = nullptr;
  tarsk::kestrel::GameAgentTrigger* trigger = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    s.CreateObject("Agents").AddComponent<tarsk::kestrel::GameAgentManager>();
    auto vehicle = [&](const char* name, float x) {
      SceneObject& o = s.CreateObject(name);
      o.GetTransform().SetPosition(Vector3(x, 0, -10));
      o.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f));
      auto& body = o.AddComponent<engine::Rigidbody>();
      // Without gravity the vehicles keep their height and fly straight through the volume.
      body.SetUseGravity(false);
      return &o.AddComponent<tarsk::kestrel::Vehicle>();
    };
    walker = vehicle("walker", 0);
    jet = vehicle("jet", 5);
    pilot = &s.CreateObject("Pilot").AddComponent<tarsk::kestrel::GameAgent>();
    pilot->startingVehicle = walker;
    SceneObject& zone = s.CreateObject("Checkpoint");
    // The box spans x from -10 to 10 and z from -2 to 2, so both vehicles, at x = 0 and x = 5,
    // will cross it.
    zone.AddComponent<engine::BoxCollider>().SetSize(Vector3(20, 5, 4));
    zone.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    trigger = &zone.AddComponent<tarsk::kestrel::GameAgentTrigger>();
  });
  int fired = 0;
  trigger->onTriggered.Subscribe([&] { ++fired; });
  ctx.StepFrames(1);
  // The test never sets triggerObject; the trigger must have taken it from the agent's starting
  // vehicle by now.
  EXPECT_EQ(trigger->triggerObject.Get(), &walker->Owner());
  // The new vehicle is expected at once, with no frame between entering it and the check.
  pilot->EnterVehicle(jet);
  EXPECT_EQ(trigger->triggerObject.Get(), &jet->Owner()) << "the watched vehicle follows the agent";
  for (auto* v : {walker, jet}) v->Owner().GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 10));
  // At speed 10 the vehicles go from z = -10 to 5. Their boxes of size 1 touch the volume at z =
  // -2.5 and leave it at 2.5, so both pass right through in this time.
  ctx.Simulate(1.5);
  EXPECT_EQ(fired, 1) << "only the vehicle the agent is in sets it off";
}

TEST(Triggers, TheCombatZoneClampsInItsOwnAxesAboutItsOrigin) {
  kit_arena::Arena arena;
  SceneObject& o = arena.Object("Zone", Vector3(100, 0, 0));
  o.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::kUp));
  auto& zone = o.AddComponent<CombatZone>();
  zone.bounds.center = Vector3(1000, 0, 0);  // only the outline
  zone.bounds.extents = Vector3(10, 5, 50);
  // The zone's local z runs along world x: 50 either way there, 10 along world z.
  const Vector3 clamped = zone.ClampToBounds(Vector3(400, 20, 30));
  // The point is 300 from the zone's origin along world x, cut to 50, which gives 100 + 50 = 150.
  // Its height of 20 is cut to 5 and its z of 30 to 10. Using bounds.center would have moved the
  // result by 1000.
  EXPECT_NEAR(clamped.x, 150.0f, 1e-3f);
  EXPECT_NEAR(clamped.y, 5.0f, 1e-3f);
  EXPECT_NEAR(clamped.z, 10.0f, 1e-3f);
  const Vector3 inside(110, 1, -3);
  // A point inside must come back unchanged, apart from the rounding of turning it into the zone's
  // axes and back.
  EXPECT_LT(glm::length(zone.ClampToBounds(inside) - inside), 1e-3f);
}

TEST(Triggers, TheMassSpawnerKeepsToItsSphereAndOutOfItsBlockers) {
  testing_support::TestContext ctx;
  // The template adds nothing to its object, so a rock is just a transform to count and measure.
  ctx.runtime().Templates().Register("Rock", [](SceneObject&) {});
  tarsk::kestrel::MassObjectSpawner* field = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    SceneObject& blockerObject = s.CreateObject("Base");
    blockerObject.GetTransform().SetPosition(Vector3(0, 0, 300));
    auto& blocker = blockerObject.AddComponent<tarsk::kestrel::MassObjectSpawnBlocker>();
    blocker.clearanceRadius = 300.0f;
    field = &s.CreateObject("Asteroids").AddComponent<tarsk::kestrel::MassObjectSpawner>();
    field->objectTemplate = {"Rock"};
    field->minRandomOffset = field->maxRandomOffset = 0.0f;  // exactly on the grid
    field->numX = 5;
    field->numY = 1;
    field->numZ = 5;
    field->spacingX = field->spacingZ = 300.0f;
    field->distanceCutoff = 600.0f;
    field->spawnBlockers.emplace_back(&blocker);
  });
  // Grid points at -600..600 step 300 on x and z: within 600 of the centre are the 13 on or
  // inside the circle (the four at exactly 600 kept), less the base's (0, 300) and nothing else
  // nearer than 300 to it; (0, 0) and (0, 600) are exactly 300 away and stay.
  const auto& rocks = field->GetTransform().Children();
  // No frame has been stepped: the rocks must already be children of the field when the scene has
  // loaded.
  EXPECT_EQ(rocks.size(), 12u);
  for (const engine::Transform* rock : rocks) {
    EXPECT_LE(glm::length(rock->Position()), 600.0f + 1e-3f);
    // The points at (300, 300) and (-300, 300) also lie exactly 300 from the base and stay, so the
    // comparison includes the limit, with a little slack for rounding.
    EXPECT_GE(glm::length(rock->Position() - Vector3(0, 0, 300)), 300.0f - 1e-3f);
    const float scale = rock->LocalScale().x;
    EXPECT_GE(scale, 1.0f - 1e-4f);
    // Only a range is checked, from 1 to 3 * 2 = 6, so rocks of differing sizes pass.
    EXPECT_LE(scale, 3.0f * 2.0f + 1e-4f);
  }
}
