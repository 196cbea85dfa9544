#include "engine/physics/MoverWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace engine {

bool MoverWorld::IsFixed(const btCollisionObject& object) {
  const int flags = object.getCollisionFlags();
  return btRigidBody::upcast(&object) == nullptr && (flags & btCollisionObject::CF_STATIC_OBJECT) != 0 &&
         (flags & btCollisionObject::CF_KINEMATIC_OBJECT) == 0;
}

void MoverWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (!IsFixed(*object)) StartsMoving(*object);
}

void MoverWorld::removeCollisionObject(btCollisionObject* object) {
  Forget(*object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void MoverWorld::removeRigidBody(btRigidBody* body) {
  Forget(*body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void MoverWorld::StartsMoving(btCollisionObject& object) {
  if (object.getUserIndex3() >= 0) return;
  object.setUserIndex3(static_cast<int>(movers_.size()));
  movers_.push_back(&object);
  sorted_ = false;
}

void MoverWorld::Forget(btCollisionObject& object) {
  const int slot = object.getUserIndex3();
  if (slot < 0 || static_cast<std::size_t>(slot) >= movers_.size() || movers_[static_cast<std::size_t>(slot)] != &object) {
    return;
  }
  movers_[static_cast<std::size_t>(slot)] = movers_.back();
  movers_[static_cast<std::size_t>(slot)]->setUserIndex3(slot);
  movers_.pop_back();
  object.setUserIndex3(-1);
  sorted_ = false;
}

const std::vector<btCollisionObject*>& MoverWorld::InWorldOrder() {
  // Removing an object moves Bullet's last one into its place, so the order is checked anew.
  if (sorted_) {
    for (std::size_t i = 1; i < movers_.size(); ++i) {
      if (movers_[i - 1]->getWorldArrayIndex() > movers_[i]->getWorldArrayIndex()) {
        sorted_ = false;
        break;
      }
    }
  }
  if (!sorted_) {
    std::sort(movers_.begin(), movers_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (std::size_t i = 0; i < movers_.size(); ++i) movers_[i]->setUserIndex3(static_cast<int>(i));
    sorted_ = true;
  }
  return movers_;
}

void MoverWorld::updateAabbs() {
  // Fixed objects are asleep, so Bullet's own pass would skip each of them too. In Bullet's
  // order, since the broadphase's tree (and so the order of pairs and contacts) follows it.
  for (btCollisionObject* object : InWorldOrder()) {
    if (getForceUpdateAllAabbs() || object->isActive()) updateSingleAabb(object);
  }
}

void MoverWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : InWorldOrder()) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body != nullptr && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
      body->saveKinematicState(timeStep);
    }
  }
}

// Bullet's island pass (union of touching bodies, then each body's island), over the movers:
// fixed objects are never part of an island, and keep the island tag they were made with (-1).
void MoverWorld::calculateSimulationIslands() {
  const std::vector<btCollisionObject*>& movers = InWorldOrder();
  btSimulationIslandManager& islands = *getSimulationIslandManager();
  int index = 0;
  for (btCollisionObject* object : movers) {
    if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
    object->setCompanionId(-1);
    object->setHitFraction(btScalar(1.0));
  }
  islands.initUnionFind(index);
  islands.findUnions(getDispatcher(), this);
  btUnionFind& unions = islands.getUnionFind();
  auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
    if (a != nullptr && b != nullptr && !a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject()) {
      unions.unite(a->getIslandTag(), b->getIslandTag());
    }
  };
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
  }
  for (int i = 0; i < m_constraints.size(); ++i) {
    btTypedConstraint* constraint = m_constraints[i];
    if (constraint->isEnabled()) unite(&constraint->getRigidBodyA(), &constraint->getRigidBodyB());
  }
  index = 0;
  for (btCollisionObject* object : movers) {
    if (!object->isStaticOrKinematicObject()) {
      object->setIslandTag(unions.find(index));
      // Where the island pass finds the object in Bullet's array.
      unions.getElement(index).m_sz = object->getWorldArrayIndex();
      object->setCompanionId(-1);
      ++index;
    } else {
      object->setIslandTag(-1);
      object->setCompanionId(-2);
    }
  }
}

}  // namespace engine
