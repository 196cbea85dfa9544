/*
 * Gives the combat tests a scene to build in: an empty scene loaded into a test context, and
 * helpers that place named objects and damageable boxes in it. Target builds on Object. Health and
 * Lost read back the Damageable that Target adds, so they must be given an object that has one.
 */
#pragma once
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "tests/support/TestContext.h"

namespace kit_arena {

// A small empty arena on the virtual clock: tests place shooters, walls and targets in it.
struct Arena {
  testing_support::TestContext ctx;
  engine::Scene* scene = nullptr;

  Arena() {
    scene = &ctx.LoadScene([](engine::Scene&) {});
  }

  engine::SceneObject& Object(const std::string& name, const engine::Vector3& position,
                              engine::Transform* parent = nullptr) {
    engine::SceneObject& o = scene->CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    return o;
  }

  // A box that can be hurt: a collider, its damage receiver and the damageable behind it.
  engine::SceneObject& Target(const std::string& name, const engine::Vector3& position,
                              const engine::Vector3& size = {2, 2, 2}, float health = 1000.0f) {
    engine::SceneObject& o = Object(name, position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    auto& damageable = o.AddComponent<tarsk::kestrel::Damageable>();
    // All three healths get the same value so that Lost starts at 0, as with 1000 - 1000.
    damageable.healthCapacity = health;
    damageable.startingHealth = health;
    damageable.currentHealth = health;
    // At zero health the object stays active, so a destroyed target can still be examined in the
    // scene.
    damageable.disableObjectOnDestroyed = false;
    o.AddComponent<tarsk::kestrel::DamageReceiver>().SetDamageable(&damageable);
    // Brings physics up to date with the new box, so a query made before the next frame already
    // meets it.
    engine::Physics::SyncTransforms();
    return o;
  }

  static float Health(engine::SceneObject& target) {
    return target.GetComponent<tarsk::kestrel::Damageable>()->CurrentHealth();
  }
  static float Lost(engine::SceneObject& target) {
    const auto* d = target.GetComponent<tarsk::kestrel::Damageable>();
    return d->HealthCapacity() - d->CurrentHealth();
  }
};

}  // namespace kit_arena
