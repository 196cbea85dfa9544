#pragma once
// Private to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's dynamics world, with the per-step passes that would visit every object (bounds,
// kinematic poses, simulation islands) visiting only the objects that can move. A city's
// thousands of fixed colliders never move and never join an island, yet each of those passes
// touched every one of them on every step. An object counts as fixed while it carries the
// static flag without the kinematic one when it joins; one that starts moving must be handed
// to StartsMoving. Rigid bodies always count as movers.
class MoverWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void StartsMoving(btCollisionObject& object);
  std::size_t MoverCount() const { return movers_.size(); }

 protected:
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;

 private:
  static bool IsFixed(const btCollisionObject& object);
  void Forget(btCollisionObject& object);
  // Movers in the order of Bullet's own object array, as its passes would meet them.
  const std::vector<btCollisionObject*>& InWorldOrder();

  std::vector<btCollisionObject*> movers_;  // slot kept in each object's user index 3
  bool sorted_ = true;
};

}  // namespace engine
