#pragma once
#include "engine/core/Math.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class DamageManager;

// What the robot's powers do to the things they reach: which object a collider stands for,
// its damage receiver, and switching off what drives it while a power holds it.
class PowerTargets {
 public:
  // The object a collider tagged "Enemy" or "Vehicle" stands for: an enemy is the collider's
  // own object, a vehicle the root of the hierarchy (its colliders sit on child parts).
  static engine::SceneObject& TargetOf(engine::Collider& collider);
  static bool IsEnemyOrVehicle(const engine::SceneObject& o);
  // The damage receiver on the object, or nullptr.
  static DamageManager* ReceiverOn(engine::SceneObject& o);
  // The damage receiver on the object or its nearest ancestor that has one.
  static DamageManager* ReceiverAbove(engine::SceneObject& o);
  // A hit for the third-person kit's AI controllers on the object.
  static void HandToAi(engine::SceneObject& o, int damage, const engine::Vector3& at, engine::SceneObject* sender);
  // Switches off the despawn, the traffic driver, the car controller, the navigation agent and
  // the AI shooter: a power has the object now.
  static void StopDriving(engine::SceneObject& o);
  // Takes the object out of its own hands to be carried: stops its driving, lifts a vehicle
  // clear of the street and holds its body still (kinematic, unconstrained).
  static void Seize(engine::SceneObject& o, bool vehicle);
  // The fighter a power's part belongs to: the nearest form above it with a powers handler
  // (the forms share an unturned parent, so the top of the hierarchy is not the one facing).
  static engine::Transform& FighterOf(engine::Transform& part);
  // Every collider in the object and its children off (or back on).
  static void SetColliders(engine::SceneObject& o, bool enabled);
};

}  // namespace game
