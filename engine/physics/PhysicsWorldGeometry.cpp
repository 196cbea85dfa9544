/*
 * Turns the physics world into plain geometry. DrawDebug appends lines for collider outlines and
 * contact normals, chosen by flags; CollectStaticGeometry appends world-space triangles for the
 * standalone solid colliders that neither move nor belong to a body. Both add to the caller's
 * vectors without clearing them, so triangle indices are offset by the vertices already present.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

// What the physics world shows of itself: the debug lines and the static geometry the
// navigation bakes from.
namespace engine {

using bullet::FromBt;
using bullet::ToBt;

void PhysicsWorld::DrawDebug(std::vector<DebugLine>& out, unsigned flags) {
  if ((flags & kDrawColliders) != 0) {
    PhysicsDebugDraw drawer(out);
    impl_->world.setDebugDrawer(&drawer);
    impl_->world.debugDrawWorld();
    // The drawer lives on this stack frame, so the world must let go of it before the block ends.
    impl_->world.setDebugDrawer(nullptr);
  }
  if ((flags & kDrawContacts) != 0) {
    const int manifolds = impl_->dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = impl_->dispatcher.getManifoldByIndexInternal(m);
      for (int i = 0; i < manifold->getNumContacts(); ++i) {
        const btManifoldPoint& pt = manifold->getContactPoint(i);
        Vector3 p = FromBt(pt.getPositionWorldOnB());
        Vector3 n = FromBt(pt.m_normalWorldOnB);
        out.push_back({p, p + n * 0.3f, Vector3(1.0f, 1.0f, 0.0f)});
      }
    }
  }
}

void PhysicsWorld::CollectStaticGeometry(std::vector<float>& vertices, std::vector<int>& triangles) const {
  auto addVertex = [&](const Vector3& v) {
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
    // The new vertex's index: with nine floats stored, 9 / 3 - 1 gives 2.
    return static_cast<int>(vertices.size() / 3 - 1);
  };
  auto addBox = [&](const Vector3& centre, const Quaternion& rot, const Vector3& half) {
    int base = 0;
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks the sign on one axis, so corner 5 (binary 101) is +x, -y, +z. The face
      // table relies on this numbering: {2, 6, 7} lies on the +y side and its normal points up.
      Vector3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
      int index = addVertex(centre + rot * corner);
      if (i == 0) base = index;
    }
    // Counter-clockwise seen from outside, as Recast expects for upward faces.
    static const int kFaces[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4},
                                      {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : kFaces) {
      for (int k = 0; k < 3; ++k) triangles.push_back(base + f[k]);
    }
  };
  for (const Collider* c : impl_->standalone) {
    // Colliders that follow a body are in the standalone list too, hence the check on body_.
    if (c->isTrigger_ || c->kinematic_ || c->body_ != nullptr) continue;
    const Transform& t = c->GetTransform();
    const Vector3 pos = t.Position();
    const Quaternion rot = t.Rotation();
    const Vector3 centre = pos + rot * (c->center_ * c->shapeScale_);
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
      addBox(centre, rot, box->Size() * c->shapeScale_ * 0.5f);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
      // Taken before the mesh's vertices are added: with 24 already stored, mesh index 5 becomes
      // 29.
      const int base = static_cast<int>(vertices.size() / 3);
      for (const Vector3& v : mesh->Vertices()) addVertex(centre + rot * (v * c->shapeScale_));
      for (std::uint32_t i : mesh->Indices()) triangles.push_back(base + static_cast<int>(i));
    } else {
      // Round shapes stand in as their bounding boxes: obstacles, not floors.
      btVector3 lo, hi;
      c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), lo, hi);
      // The bounds are already in world space, so the box gets no rotation. Bounds from (0,0,0) to
      // (2,4,2) give centre (1,2,1) and half size (1,2,1).
      addBox(FromBt((lo + hi) * 0.5f), IdentityRotation(), FromBt((hi - lo) * 0.5f));
    }
  }
}

}  // namespace engine
