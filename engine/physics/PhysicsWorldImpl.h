#pragma once
// Private to the physics layer: the Bullet objects behind PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/FixedPairFilter.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MoverWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformChanges.h"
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
  MoverWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Collider*> standalone;
  std::vector<Rigidbody*> bodies;
  std::vector<Rigidbody*> dirtyBodies;
  // The transforms of bodies and standalone colliders report their moves here, so a step
  // looks at what moved, never at the fixed colliders that make up most of a city; `mirrors`
  // says which of them each watched transform carries.
  TransformChanges moved;
  std::vector<Transform*> movedTaken;  // kept between steps, so taking the moves allocates nothing
  struct Mirrors {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
  };
  std::unordered_map<const Transform*, Mirrors> mirrors;

  template <typename T>
  void Watch(T& item) {
    Transform& t = item.GetTransform();
    t.Watch(moved);
    Mirrors& m = mirrors[&t];
    if constexpr (std::is_same_v<T, Rigidbody>) {
      m.bodies.push_back(&item);
    } else {
      m.colliders.push_back(&item);
    }
  }
  template <typename T>
  void Unwatch(T& item) {
    Transform& t = item.GetTransform();
    auto it = mirrors.find(&t);
    if (it == mirrors.end()) return;
    if constexpr (std::is_same_v<T, Rigidbody>) {
      std::erase(it->second.bodies, &item);
    } else {
      std::erase(it->second.colliders, &item);
    }
    if (it->second.bodies.empty() && it->second.colliders.empty()) mirrors.erase(it);
    t.Unwatch();
  }
  ContactTracker contacts;
  bool queriesHitTriggers = true;
  std::uint64_t steps = 0;
  double stepLength = TimeState::kFixedStep;  // the drag conversion depends on it
};

// A collider's or body's slot in the world's lists when it has none.
inline constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

inline int GroupOf(int layer) { return static_cast<int>(LayerMasks::Only(layer)); }
inline int MaskOf(int layer) { return static_cast<int>(Layers::CollisionMask(layer)); }

template <typename T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  std::size_t slot = item.slot_;
  if (slot == kNoSlot || slot >= list.size() || list[slot] != &item) return;
  list[slot] = list.back();
  list[slot]->slot_ = slot;
  list.pop_back();
  item.slot_ = kNoSlot;
}

// The collider a Bullet object (and compound child index) stands for; nullptr when none.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
Rigidbody* BodyOf(const btCollisionObject* object);

}  // namespace engine
