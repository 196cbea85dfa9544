/*
 * Turns a complete battle mech into the scout. CombatMech::Build must run first, because the
 * speeds, the hull and the mast are all changes to what it has made.
 */
#include "content/templates/ScoutMech.h"

#include "content/models/ModelKit.h"
#include "content/templates/CombatMech.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"

namespace content {

namespace kestrel = tarsk::kestrel;

void ScoutMech::Build(engine::SceneObject& root) {
  CombatMech::Build(root);
  if (auto* legs = root.GetComponent<kestrel::RigidbodyCharacterController>()) {
    legs->walkSpeed = kWalkSpeed;
    legs->runSpeed = kRunSpeed;
  }
  if (auto* hull = root.GetComponent<kestrel::Damageable>()) {
    // All three are set together, so the scout starts with a full hull of 420 and not with the
    // battle mech's points.
    hull->healthCapacity = hull->startingHealth = hull->currentHealth = kHullHealth;
  }
  engine::Transform* torso = root.GetTransform().Find("TorsoYaw/TorsoPitch");
  // Without the torso gimbal the mech keeps its new speeds and hull but gets no mast or lamp.
  if (torso == nullptr) return;
  const engine::Vector4 mast(0.2f, 0.22f, 0.25f, 1.0f), lamp(0.3f, 1.0f, 0.55f, 1.0f);
  ModelKit::Part(torso->Owner(), "SensorMast", engine::PrimitiveMesh::Cylinder, {0.7f, 1.5f, -0.6f},
                 {0.12f, 0.9f, 0.12f}, mast);
  ModelKit::Light(torso->Owner(), "SensorLamp", engine::PrimitiveMesh::Sphere, {0.7f, 2.45f, -0.6f},
                  engine::Vector3(0.25f), lamp);
}

}  // namespace content
