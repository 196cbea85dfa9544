/*
 * Registers ready-made shot and missile templates by name, so tests can spawn them or request them
 * from a pool. Registration stores a builder that adds the components to an empty root and sets
 * their fields. It must therefore come before the first spawn or pool request for that name.
 */
#pragma once
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Detonator.h"
#include "game/vehicle_combat/projectiles/Missile.h"
#include "game/vehicle_combat/projectiles/Projectile.h"
#include "game/vehicle_combat/radar/TargetLocker.h"

namespace kit_arena {

// A straight shot: scanner first, so the projectile finds it on creation.
inline void RegisterShot(engine::Runtime& runtime, const std::string& name, float speed, float damage,
                         float maxDistance = 1000.0f) {
  // Captures by value, because the builder runs at spawn time, after these parameters are gone.
  runtime.Templates().Register(name, [=](engine::SceneObject& root) {
    root.AddComponent<tarsk::kestrel::CollisionScanner>();
    root.AddComponent<tarsk::kestrel::Detonator>();
    auto& shot = root.AddComponent<tarsk::kestrel::Projectile>();
    shot.speed = speed;
    shot.maxDistance = maxDistance;
    shot.healthModifier.defaultDamageValue = damage;
  });
}

// A guided missile that blasts a small radius when it hits or passes its target.
inline void RegisterMissile(engine::Runtime& runtime, const std::string& name) {
  runtime.Templates().Register(name, [](engine::SceneObject& root) {
    root.AddComponent<tarsk::kestrel::CollisionScanner>();
    root.AddComponent<tarsk::kestrel::Detonator>();
    auto& locker = root.AddComponent<tarsk::kestrel::radar::TargetLocker>();
    locker.lockingAngle = 60.0f;
    locker.lockingRange = 1000.0f;
    auto& missile = root.AddComponent<tarsk::kestrel::Missile>();
    missile.speed = 60.0f;
    missile.maxTurnRate = 180.0f;
    // Distance does not end the flight, so an inactive missile in a test means it detonated.
    missile.disableAfterDistanceCovered = false;
    missile.areaEffect = true;
    missile.areaEffectRadius = 6.0f;
    missile.checkLineOfSight = false;
    // Smaller than the 6 m blast radius, so a missile set off while passing its target still
    // reaches it.
    missile.triggerDistance = 5.0f;
    missile.healthModifier.defaultDamageValue = 100.0f;
  });
}

}  // namespace kit_arena
