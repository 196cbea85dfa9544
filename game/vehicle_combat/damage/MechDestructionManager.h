#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/DamageableMovementModifier.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace engine {
class Collider;
class CapsuleCollider;
class Renderer;
class SceneObject;
}  // namespace engine

namespace game {

// What happens to a mech's body as it is shot apart: lost legs slow it, and when the vehicle
// is destroyed it drops off the radar, its body parts turn solid and it falls; a restore puts
// it back together at full speed.
class MechDestructionManager : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::Vehicle> vehicle;  ///< defaults to the one on this object
  /// The mover whose speed is scaled (it implements IMovementModifiable).
  engine::Handle<engine::Component> characterController;
  engine::Handle<tarsk::kestrel::radar::Trackable> trackable;
  engine::Handle<engine::CapsuleCollider> capsuleCollider;
  std::vector<engine::Handle<engine::Collider>> bodyColliders;
  std::vector<DamageableMovementModifier> damageableMovementModifiers;
  float currentMovementModifier = 1.0f;
  std::vector<engine::Handle<engine::Collider>> deathEnabledColliders;
  std::vector<engine::Handle<engine::Collider>> deathDisabledColliders;
  float deathGravity = 4.0f;
  bool destroyed = false;
  std::vector<engine::Handle<tarsk::kestrel::Damageable>> damageables;
  engine::Handle<engine::SceneObject> WeaponHolder;

  void OnCreate() override;
  void OnPhysicsStep() override;

  void RecomputeMovement();
  void MechDestroyed();
  void MechRestored();

 private:
  void WriteMovementModifier();
  void CollectBodyColliders();
  bool IsSpecialCollider(const engine::Collider* c) const;
  void SetRendererShown(bool shown);
};

}  // namespace game
