#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/DebugLine.h"
#include "engine/scene/RuntimeSystem.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// The runtime's physics: one Bullet world, stepped once per fixed step of the frame loop,
// after the components' physics-step callbacks. After each step it writes the bodies' poses
// back to their objects and delivers the step's trigger and collision events, re-checking
// both sides before each call. Registered at start with the engine's other systems.
class PhysicsWorld final : public RuntimeSystem {
 public:
  struct Impl;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current runtime's world; a check failure when the runtime has none registered.
  static PhysicsWorld& Current();
  // The current runtime's world, or nullptr when it has none yet.
  static PhysicsWorld* Find();

  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);
  // What QueryTriggers::UseDefault means for queries (on by default).
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  std::uint64_t StepCount() const;
  // Pairs of colliders touching as of the last step.
  std::size_t ContactPairCount() const;

  SystemOrder Order() const override { return SystemOrder::Physics; }
  void OnWorldStep(double step) override;
  // Brings Bullet up to date with new colliders and moved objects without stepping.
  void SyncTransforms();

  // Appends collider outlines and this step's contact points.
  void DrawDebug(std::vector<DebugLine>& out, unsigned flags = kDrawColliders | kDrawContacts);
  // Triangles of every static solid collider, in world space, for the navigation builder.
  void CollectStaticGeometry(std::vector<float>& vertices, std::vector<int>& triangles) const;

  // ---- used by the physics components ----
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // The collider's shape must be rebuilt (size or scale changed).
  void RebuildShape(Collider& collider);
  // A body's settings changed in a way Bullet only takes on re-insertion (kinematic switch).
  void Reinsert(Rigidbody& body);
  // Moves a standalone collider's Bullet object to its transform now (movers).
  void PlaceStandalone(Collider& collider);
  // A body's transform was set by code: Bullet takes it now, not at the next step.
  void Teleport(Rigidbody& body);
  // The objects at and below `root` were carried along with the whole world (a floating
  // origin's shift). Their bodies and colliders take the new place at once, and not as a move:
  // velocities (a kinematic body's too) stay as they were, fixed colliders stay fixed, nothing
  // is woken.
  void CarriedWithOrigin(SceneObject& root);
  // Queries call this first: bodies whose colliders changed get their shapes now.
  void PrepareQueries();
  Impl& GetImpl() { return *impl_; }

 private:
  void ResolveDirtyBodies();
  void SyncFromTransforms(bool updateBounds);
  void SyncBody(Rigidbody& body, bool updateBounds);
  void SyncStandalone(Collider& collider, bool updateBounds);
  void WriteBack();
  void Attach(Collider& collider, Rigidbody* body);
  void Detach(Collider& collider);
  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void RebuildBody(Rigidbody& body);
  // Wakes the sleeping bodies touching a collider whose shape, place or presence changes.
  void WakeTouching(Collider& collider);
  void RemoveBodyFromWorld(Rigidbody& body);
  Rigidbody* FindBodyFor(const Collider& collider) const;
  template <typename T>
  static void SwapRemove(std::vector<T*>& list, T& item);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
