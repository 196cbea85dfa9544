#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/floating_origin/FloatingOriginManager.h"
#include "game/vehicle_combat/floating_origin/FloatingOriginObject.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::SceneObject;
using engine::Vector3;
using tarsk::floating_origin_system::FloatingOriginManager;
using tarsk::floating_origin_system::FloatingOriginObject;

namespace {

// A jet flies 100 km straight out with a wingman a few metres off its wing, both simulated
// bodies at the same speed; returns how far, in millimetres, the wingman ends up from where it
// should be relative to the jet: what the camera riding on the jet would see as jitter and drift.
double WingmanErrorAfterHundredKilometres(bool floatingOrigin) {
  kit_arena::Arena arena;
  SceneObject& holder = arena.Object("FloatingOrigin", Vector3(0.0f));
  auto& manager = holder.AddComponent<FloatingOriginManager>();
  manager.activated = floatingOrigin;
  const Vector3 speed(1500.0f, 0.0f, 900.0f);
  const Vector3 offWing(1.37f, 0.61f, -3.13f);
  auto flier = [&](const std::string& name, const Vector3& at) -> SceneObject& {
    SceneObject& o = arena.Object(name, at);
    o.AddComponent<FloatingOriginObject>();
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(speed);
    return o;
  };
  SceneObject& jet = flier("jet", Vector3(0.0f));
  SceneObject& wingman = flier("wingman", offWing);
  manager.focusedTransform = &jet;
  while (glm::length(manager.FocusedTransformFloatingPosition()) < 100000.0) arena.ctx.StepFrames(1);
  const Vector3 seen = wingman.GetTransform().Position() - jet.GetTransform().Position();
  return static_cast<double>(glm::length(seen - offWing)) * 1000.0;
}

}  // namespace

TEST(FloatingOriginPrecision, AHundredKilometresOutABodyBesideThePlayerStaysWithinAMillimetre) {
  const double with = WingmanErrorAfterHundredKilometres(true);
  const double without = WingmanErrorAfterHundredKilometres(false);
  std::printf("origin_error_mm with=%.2f without=%.2f\n", with, without);
  EXPECT_LT(with, 1.0);
  EXPECT_GT(without, with) << "far from the origin the same flight loses precision";
}
