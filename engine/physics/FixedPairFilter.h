#pragma once
// Private to the physics layer.
#include <btBulletCollisionCommon.h>

namespace engine {

// Keeps Bullet from pairing two fixed colliders. Buildings and props never move, so a pair
// of them would only be walked every step for nothing; the layer test is Bullet's own.
// A collider that starts moving turns kinematic, and its next bounds update pairs it anew.
struct FixedPairFilter final : btOverlapFilterCallback {
  static bool IsFixed(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int flags = object->getCollisionFlags();
    // Kinematic bodies carry the static flag too (they have no mass): they are not fixed.
    return (flags & btCollisionObject::CF_STATIC_OBJECT) != 0 && (flags & btCollisionObject::CF_KINEMATIC_OBJECT) == 0;
  }

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    return !(IsFixed(proxy0) && IsFixed(proxy1));
  }
};

}  // namespace engine
