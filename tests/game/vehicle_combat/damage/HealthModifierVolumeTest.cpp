/*
 * Checks how a volume turns a change rate per health type into damage, scaled by distance. Trigger
 * reaches the receivers around the volume and is called once a frame here, so its damage adds up
 * over time. Apply is then called on a single receiver for one full dose.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/damage/HealthModifierVolume.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::kestrel::Damageable;

// A burning zone of radius 20 with a mech's armour plate 10 m from its centre and a shield
// plate the fire does not touch.
TEST(HealthModifierVolume, DamagesByHealthTypeAndDistance) {
  testing_support::TestContext ctx;
  tarsk::kestrel::HealthType armour, shield;
  tarsk::kestrel::HealthModifierVolume* fire = nullptr;
  Damageable *plate = nullptr, *bubble = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    fire = &s.CreateObject("Fire").AddComponent<tarsk::kestrel::HealthModifierVolume>();
    fire->maxEffectDistance = 20.0f;
    // A negative rate takes health away. The shield type has no entry, so the bubble has to stay
    // at 100.
    fire->healthTypeChangeRates = {{&armour, -10.0f}};
    auto part = [&](const char* name, float x, const tarsk::kestrel::HealthType* type) {
      auto& o = s.CreateObject(name);
      o.GetTransform().SetPosition(engine::Vector3(x, 0.0f, 0.0f));
      auto& d = o.AddComponent<Damageable>();
      d.healthType = type;
      // A box without size keeps each plate a single point, so its distance is exactly 10.
      o.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.0f));
      o.AddComponent<tarsk::kestrel::DamageReceiver>().damageable = &d;
      return &d;
    };
    plate = part("Plate", 10.0f, &armour);
    // As far from the centre as the plate, on the other side, so only the health type can explain
    // a difference.
    bubble = part("Bubble", -10.0f, &shield);
  });
  int untouched = 0;
  fire->onTriggered.Subscribe([&] { ++untouched; });
  ctx.StepFrames(1);  // so the frame time is a frame's
  for (int i = 0; i < 60; ++i) {
    fire->Trigger(true);
    ctx.StepFrames(1);
  }
  // Each of the 60 frames takes 10 / 60, together 10.
  EXPECT_NEAR(plate->CurrentHealth(), 90.0f, 0.01f) << "10 a second at half the radius on a flat curve";
  EXPECT_FLOAT_EQ(bubble->CurrentHealth(), 100.0f);
  EXPECT_EQ(untouched, 60);

  fire->maxEffectDistance = 0.0f;
  fire->effectByDistanceCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  // Without scaling by the frame time the whole rate lands at once, 90 - 10 = 80. The curve now
  // falls from 1 to 0, so the full 10 also shows that a volume without reach counts as distance 0.
  fire->Apply(*plate->Owner().GetComponent<tarsk::kestrel::DamageReceiver>(), false);
  EXPECT_NEAR(plate->CurrentHealth(), 80.0f, 0.01f) << "no reach: full effect, no division by zero";
}

}  // namespace
