/*
 * Answers ray, sweep and overlap queries by running them through Bullet's collision world and
 * translating the results into engine colliders and hits. Each query calls Begin, which finds the
 * world, brings changed bodies up to date and builds the filter; casts then use Span for a unit
 * direction and a finite length. A callback object filters the candidates and gathers either the
 * nearest hit or all of them, and MakeHit converts cast hits. Without a world, or with unusable
 * input, a query reports nothing. Gravity and transform syncing are passed on to the world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Which Bullet objects a query may report.
struct QueryFilter {
  LayerMask mask;
  bool triggers;

  // Takes the place of Bullet's own group and mask test in each callback below. It checks the
  // object's layer group against the query's mask, then uses the user index to learn what the user
  // pointer points to, so the tag must be checked before the cast.
  bool Accepts(const btBroadphaseProxy* proxy) const {
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int tag = object->getUserIndex();
    // Bodies pass whatever `triggers` says; only standalone colliders are asked about it.
    if (tag == kBodyTag) return true;
    if (tag != kStandaloneTag) return false;
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    if (collider->IsTrigger()) return triggers;
    // Wheels only probe the ground; queries pass through them.
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
  }
};

struct Setup {
  PhysicsWorld::Impl* impl = nullptr;
  // A zero mask accepts nothing, so a Setup that was never filled in can't match an object.
  QueryFilter filter{0, true};
};

// The world to ask, prepared; nullptr when there is none.
Setup Begin(LayerMask mask, QueryTriggers triggers) {
  Setup s;
  PhysicsWorld* world = PhysicsWorld::Find();
  if (world == nullptr) return s;
  // Rebuilds bodies whose set of colliders changed since the last step, since the query would
  // otherwise meet their old shape. Moved transforms are not picked up here; that takes
  // SyncTransforms.
  world->PrepareQueries();
  s.impl = &world->GetImpl();
  const bool hitTriggers = triggers == QueryTriggers::UseDefault ? s.impl->queriesHitTriggers
                                                                  : triggers == QueryTriggers::Collide;
  s.filter = QueryFilter{mask, hitTriggers};
  return s;
}

// Unit direction and finite length; false for a zero direction or a negative distance.
bool Span(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
  const float d = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too: every comparison with NaN is false.
  if (!(d > 0.0f) || !(maxDistance >= 0.0f)) return false;
  unit = direction / d;
  // The default distance is infinity, which would make the end point, and every distance computed
  // as fraction * length, useless.
  length = std::min(maxDistance, Physics::kMaxQueryDistance);
  return true;
}

// Bullet puts a compound's child index in this field, and a mesh's triangle index too. ColliderOf
// looks at it only for bodies with several colliders, and takes -1 as no particular child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info != nullptr ? info->m_triangleIndex : -1; }

RaycastHit MakeHit(const btCollisionObject* object, int child, const btVector3& point, const btVector3& normal,
                   float distance) {
  RaycastHit hit;
  hit.point = FromBt(point);
  // A near-zero normal is passed on as it is, since normalising it would divide by almost nothing.
  hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
  hit.distance = distance;
  hit.collider = ColliderOf(object, child);
  // If no collider can be found, the hit keeps its point, normal and distance, but the body and
  // transform stay at their defaults.
  if (hit.collider != nullptr) {
    hit.rigidbody = hit.collider->AttachedRigidbody();
    // A collider attached to a body reports the body's transform, not its own.
    hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->GetTransform() : &hit.collider->GetTransform();
  }
  return hit;
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // The base class keeps no child index, and the shape info is only good during this call.
    // Bullet reports a hit only when it is no farther than the nearest so far, so the last child
    // stored belongs to the hit that is kept.
    child = ChildIndex(r.m_localShapeInfo);
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  QueryFilter filter;
  int child = -1;
};

// Gathers every hit along the ray, in the order Bullet meets them. One collider may appear more
// than once, for example when the ray crosses several triangles of a mesh.
struct AllRays final : btCollisionWorld::RayResultCallback {
  AllRays(const btVector3& from, const btVector3& to, float len, const QueryFilter& f, std::vector<RaycastHit>& out)
      : from(from), to(to), length(len), filter(f), hits(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_collisionObject = r.m_collisionObject;
    // A local normal needs only the object's rotation; its position must not affect a direction.
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btVector3 point = from.lerp(to, r.m_hitFraction);
    hits.push_back(MakeHit(r.m_collisionObject, ChildIndex(r.m_localShapeInfo), point, normal,
                           r.m_hitFraction * length));
    // The fraction stays at its initial 1, so Bullet doesn't shorten the ray and farther objects
    // are still tested.
    return m_closestHitFraction;  // keep going: every hit counts
  }
  btVector3 from, to;
  float length;
  QueryFilter filter;
  std::vector<RaycastHit>& hits;
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Stored for the same reason as in ClosestRay: MakeHit needs it to pick the collider within a
    // body.
    child = ChildIndex(r.m_localShapeInfo);
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  QueryFilter filter;
  int child = -1;
};

struct AllSweeps final : btCollisionWorld::ConvexResultCallback {
  AllSweeps(float len, const QueryFilter& f, std::vector<RaycastHit>& out) : length(len), filter(f), hits(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet fills m_hitPointLocal in world space for sweeps, so unlike the
    // normal it needs no transform.
    hits.push_back(MakeHit(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo), r.m_hitPointLocal, normal,
                           r.m_hitFraction * length));
    return m_closestHitFraction;
  }
  float length;
  QueryFilter filter;
  std::vector<RaycastHit>& hits;
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject* probe, const QueryFilter& f, std::vector<Collider*>& out)
      : probe(probe), filter(f), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may pass the probe as either side, so both the other object and its child index
    // depend on which one it is.
    const bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = ColliderOf(other, firstIsProbe ? index1 : index0);
    // A pair can produce several contact points, and a body's children can map to one collider, so
    // repeats are dropped. The search is linear in the number found.
    if (c != nullptr && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const btCollisionObject* probe;
  QueryFilter filter;
  std::vector<Collider*>& found;
};

// Shared by the sphere and box versions. Both ends get the same rotation, so the shape slides
// along the line without turning.
void SweepAll(const btConvexShape& shape, const Vector3& origin, const Quaternion& rotation, const Vector3& direction,
              float maxDistance, LayerMask mask, QueryTriggers triggers, std::vector<RaycastHit>& out) {
  // Cleared before any early return, so a reused buffer never shows results from an earlier query.
  out.clear();
  Setup s = Begin(mask, triggers);
  Vector3 unit;
  float length = 0.0f;
  if (s.impl == nullptr || !Span(direction, maxDistance, unit, length)) return;
  AllSweeps cb(length, s.filter, out);
  const btTransform from = ToBt(origin, rotation);
  const btTransform to = ToBt(origin + unit * length, rotation);
  s.impl->world.convexSweepTest(&shape, from, to, cb);
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  RaycastHit unused;
  return Raycast(origin, direction, unused, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
  Setup s = Begin(mask, triggers);
  Vector3 unit;
  float length = 0.0f;
  if (s.impl == nullptr || !Span(direction, maxDistance, unit, length)) return false;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  ClosestRay cb(from, to, s.filter);
  s.impl->world.rayTest(from, to, cb);
  // On a miss the caller's `hit` is left untouched, so it means something only when this returns
  // true.
  if (!cb.hasHit()) return false;
  // Bullet gives the hit as a fraction of the ray: 0.25 of a ray of length 20 is a distance of 5.
  hit = MakeHit(cb.m_collisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                cb.m_closestHitFraction * length);
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, hits, maxDistance, mask, triggers);
  return hits;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
  results.clear();
  Setup s = Begin(mask, triggers);
  Vector3 unit;
  float length = 0.0f;
  if (s.impl == nullptr || !Span(direction, maxDistance, unit, length)) return;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  AllRays cb(from, to, length, s.filter, results);
  s.impl->world.rayTest(from, to, cb);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
  Setup s = Begin(mask, triggers);
  Vector3 unit;
  float length = 0.0f;
  if (s.impl == nullptr || !Span(direction, maxDistance, unit, length)) return false;
  // A zero or negative radius becomes a tiny sphere instead of failing the query.
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  ClosestSweep cb(from, to, s.filter);
  s.impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cb);
  if (!cb.hasHit()) return false;
  // The distance is how far the centre travelled, not how far away the contact point is. A sphere
  // of radius 1 sent at a wall 10 units ahead reports about 9.
  hit = MakeHit(cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                cb.m_closestHitFraction * length);
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  SphereCastAll(origin, radius, direction, hits, maxDistance, mask, triggers);
  return hits;
}

void Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                            std::vector<RaycastHit>& results, float maxDistance, LayerMask mask,
                            QueryTriggers triggers) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  SweepAll(sphere, origin, IdentityRotation(), direction, maxDistance, mask, triggers, results);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, LayerMask mask, QueryTriggers triggers) {
  // Signs are dropped and flat axes get a minimum thickness: (1, -2, 0) becomes (1, 2, 0.0001).
  btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
  std::vector<RaycastHit> hits;
  SweepAll(box, center, orientation, direction, maxDistance, mask, triggers, hits);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> found;
  OverlapSphere(position, radius, found, mask, triggers);
  return found;
}

void Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& results, LayerMask mask,
                            QueryTriggers triggers) {
  results.clear();
  Setup s = Begin(mask, triggers);
  // Unlike the sphere casts, a negative or NaN radius finds nothing here; zero still tests a tiny
  // sphere.
  if (s.impl == nullptr || !(radius >= 0.0f)) return;
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world. contactTest needs just its shape and pose, and both
  // live on the stack until the call returns.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
  Overlaps cb(&probe, s.filter, results);
  s.impl->world.contactTest(&probe, cb);
}

// Gravity goes through Current(), so it needs a running runtime with a physics world, while
// SyncTransforms goes through Find() and does nothing when there is none.
Vector3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }
void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

}  // namespace engine
