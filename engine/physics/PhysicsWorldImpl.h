#pragma once
// Private to the physics layer: the Bullet objects behind PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/FixedPairFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/TimeState.h"

namespace engine {

class Collider;
class Rigidbody;

// What a Bullet object's user index says its user pointer is.
inline constexpr int kStandaloneTag = 1;  // Collider*
inline constexpr int kBodyTag = 2;        // Rigidbody*

struct PhysicsWorld::Impl {
  FixedPairFilter pairFilter;  // before the world, which points at it
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Collider*> standalone;
  std::vector<Rigidbody*> bodies;
  std::vector<Rigidbody*> dirtyBodies;
  ContactTracker contacts;
  bool queriesHitTriggers = true;
  std::uint64_t steps = 0;
  double stepLength = TimeState::kFixedStep;  // the drag conversion depends on it
};

// The collider a Bullet object (and compound child index) stands for; nullptr when none.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
Rigidbody* BodyOf(const btCollisionObject* object);

}  // namespace engine
