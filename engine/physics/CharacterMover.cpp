/*
 * Turns a requested displacement into capsule sweeps: up, across, then down. Move finds the
 * capsule's centre, has TryMove run the sweeps through Cast, may repeat that without the step
 * lift, then reports the kept hits and only afterwards writes the transform. TryMove and Cast are
 * const, so a discarded attempt changes nothing in the mover. SimpleMove adds gravity on top of
 * Move and relies on the grounded_ value left by earlier calls.
 */
#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ControllerHit.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Gap kept between the capsule and what it touches, so the next sweep starts clear.
constexpr float kGap = 0.01f;
// Each pass deals with one contact; motion still left after the last pass is dropped.
constexpr int kSlideIterations = 4;

// Closest solid hit that is not the mover itself and does not face away from the motion.
struct MoverSweep final : btCollisionWorld::ClosestConvexResultCallback {
  // Normalizing needs two distinct points; Cast returns early for very short sweeps before getting
  // here.
  MoverSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self, LayerMask mask)
      : ClosestConvexResultCallback(from, to), self(self), mask(mask), direction((to - from).normalized()) {}
  // Replaces Bullet's own group and mask test: only the other object's group counts, and objects
  // without contact response do not stop the sweep.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) return false;
    if ((object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) return false;
    return (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // The normal may arrive in the hit object's space, so it is rotated to world space before it
    // is compared with the motion.
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Already touching and moving away: not in the way.
    if (normal.dot(direction) > -1e-4f) return 1.0f;
    // Bullet passes on only hits at least as near as the best so far, so the last index stored
    // belongs to the closest one. Cast needs it to find the collider.
    child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btCollisionObject* self;
  LayerMask mask;
  btVector3 direction;
  int child = -1;
};

}  // namespace


void CharacterMover::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

void CharacterMover::SetHeight(float height) {
  height_ = std::max(height, 0.0f);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterMover::BuildShape(const Vector3& scale) const {
  const float r = radius_ * std::max(scale.x, scale.z);
  const float h = std::max(height_ * scale.y, 2.0f * r);
  // Bullet wants the length between the cap centres: radius 0.5 and height 2 give 1.
  return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

Vector3 CharacterMover::LocalClosestPoint(const Vector3& local, const Vector3& scale) const {
  const float r = radius_ * std::max(scale.x, scale.z);
  const float half = std::max(height_ * scale.y, 2.0f * r) * 0.5f - r;
  const Vector3 onAxis(0.0f, std::clamp(local.y, -half, half), 0.0f);
  const Vector3 away = local - onAxis;
  const float d = glm::length(away);
  return d <= r ? local : onAxis + away * (r / d);
}

float CharacterMover::Cast(const Vector3& from, const Vector3& delta, Sweep& hit) const {
  // Callers reuse one Sweep for several casts, so it is cleared before any early return can leave
  // an old hit in it.
  hit = Sweep{};
  const float length = glm::length(delta);
  if (length < 1e-6f || object_ == nullptr) return 1.0f;
  PhysicsWorld::Impl& impl = PhysicsWorld::Current().GetImpl();
  const btVector3 a = ToBt(from);
  const btVector3 b = ToBt(from + delta);
  MoverSweep cb(a, b, object_.get(), Layers::CollisionMask(Owner().Layer()));
  // The capsule is swept upright whatever the object's rotation.
  const btQuaternion rot = btQuaternion::getIdentity();
  impl.world.convexSweepTest(static_cast<const btConvexShape*>(shape_.get()), btTransform(rot, a),
                             btTransform(rot, b), cb);
  if (!cb.hasHit()) return 1.0f;
  hit.hit = true;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
  hit.collider = ColliderOf(cb.m_hitCollisionObject, cb.child);
  // A contact halfway along a sweep of length 1 gives 0.49. One nearer than the gap gives 0, so
  // the mover never backs away.
  return std::max(0.0f, (cb.m_closestHitFraction * length - kGap) / length);
}

void CharacterMover::ReportHit(const Sweep& s, const Vector3& direction, float length) {
  if (!s.hit || s.collider == nullptr) return;
  ControllerHit hit;
  hit.controller = this;
  hit.collider = s.collider;
  hit.rigidbody = s.collider->AttachedRigidbody();
  hit.point = s.point;
  hit.normal = s.normal;
  hit.moveDirection = direction;
  hit.moveLength = length;
  Runtime& runtime = Runtime::Current();
  // Pointers are collected first because a handler may change the component list. Whether each one
  // is alive and enabled is tested just before its call, since an earlier handler may have altered
  // that.
  std::vector<Component*> receivers;
  for (const auto& c : Owner().Components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    if (c->IsAlive() && c->IsActiveAndEnabled()) runtime.Call(*c, "controller hit", [&] { c->OnControllerHit(hit); });
  }
}

CollisionFlags CharacterMover::Move(const Vector3& displacement) {
  flags_ = CollisionFlags::None;
  if (!IsRegistered()) {
    Log::Warning("Move called on an inactive character mover on " + Owner().Name());
    return flags_;
  }
  PhysicsWorld& world = PhysicsWorld::Current();
  world.PrepareQueries();
  Transform& t = GetTransform();
  const Vector3 start = t.Position();
  // Too short a move runs no sweeps: flags_ stays None, while grounded_ keeps its value from the
  // last full move.
  if (glm::length(displacement) < minMoveDistance_) {
    velocity_ = Vector3(0.0f);
    return flags_;
  }
  // Sweeps work on the capsule's centre, so this world-space offset is added before them and taken
  // off again when the transform is written.
  const Vector3 offset = t.Rotation() * (Center() * glm::abs(t.LossyScale()));
  // A purely vertical move gets no step lift.
  const bool across = glm::length(Vector3(displacement.x, 0.0f, displacement.z)) > 1e-6f;
  Attempt attempt = TryMove(start + offset, displacement, across ? stepOffset_ : 0.0f);
  // Stepping up onto something too steep to stand on (an edge, a slope) is no step.
  if (attempt.steppedOntoSteep) attempt = TryMove(start + offset, displacement, 0.0f);

  flags_ = attempt.flags;
  // Handlers run before the transform is written, so a position they set on this object is
  // overwritten below.
  for (const auto& [hit, direction, length] : attempt.hits) ReportHit(hit, direction, length);
  t.SetPosition(attempt.position - offset);
  world.PlaceStandalone(*this);
  const float dt = Time::DeltaTime();
  // Taken from the distance really covered, so a blocked move shows a lower speed than was asked
  // for.
  velocity_ = dt > 0.0f ? (t.Position() - start) / dt : Vector3(0.0f);
  grounded_ = Any(flags_, CollisionFlags::Below);
  return flags_;
}

CharacterMover::Attempt CharacterMover::TryMove(const Vector3& from, const Vector3& displacement, float step) const {
  Attempt a;
  Vector3 pos = from;
  // A surface is walkable when its normal's y reaches this cosine: about 0.707 for a limit of 45
  // degrees.
  const float walkable = std::cos(glm::radians(slopeLimit_));
  const Vector3 horizontal(displacement.x, 0.0f, displacement.z);
  const float rise = std::max(displacement.y, 0.0f);
  const float drop = std::max(-displacement.y, 0.0f);
  Sweep s;

  // 1. Up: the upward part of the move plus room to climb a step.
  if (rise + step > 0.0f) {
    const Vector3 up(0.0f, rise + step, 0.0f);
    const float f = Cast(pos, up, s);
    pos += up * f;
    // With rise 0.5 and step 0.3, stopping after 0.4 counts as hitting a ceiling. Stopping after
    // 0.6 only shortens the step lift and is not reported.
    if (s.hit && rise > 0.0f && (rise + step) * f < rise) {
      a.flags |= CollisionFlags::Above;
      a.hits.push_back({s, kUp, rise});
    }
  }
  // Only the lift beyond the requested rise, 0.1 in the second case above, has to be undone later.
  const float stepRaised = std::max(0.0f, pos.y - from.y - rise);

  // 2. Across: slide along whatever is in the way.
  Vector3 remaining = horizontal;
  const float horizontalLength = glm::length(horizontal);
  const Vector3 horizontalDirection = horizontalLength > 0.0f ? horizontal / horizontalLength : Vector3(0.0f);
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-5f; ++i) {
    const float f = Cast(pos, remaining, s);
    pos += remaining * f;
    if (!s.hit) break;
    if (s.normal.y < walkable) a.flags |= CollisionFlags::Sides;
    a.hits.push_back({s, horizontalDirection, horizontalLength});
    const Vector3 left = remaining * (1.0f - f);
    Vector3 n = s.normal;
    // A wall's slant must not lift the mover: slide along its upright part.
    const Vector3 flat(n.x, 0.0f, n.z);
    if (n.y < walkable && glm::length(flat) > 1e-4f) n = glm::normalize(flat);
    // Removes the part of the motion going into the surface. On a walkable slope with normal
    // (-0.6, 0.8, 0), a remaining (1, 0, 0) becomes (0.64, 0.48, 0), so the mover climbs.
    remaining = left - n * glm::dot(left, n);
  }

  // 3. Down: undo the step lift, then the downward part of the move.
  const float down = stepRaised + drop;
  if (down > 0.0f) {
    const Vector3 fall(0.0f, -down, 0.0f);
    const float f = Cast(pos, fall, s);
    pos += fall * f;
    if (s.hit) {
      if (s.normal.y >= walkable) {
        a.flags |= CollisionFlags::Below;
      } else {
        a.flags |= CollisionFlags::Sides;
        // Came down on something steep higher than where we started: the lift did that.
        a.steppedOntoSteep = step > 0.0f && pos.y > from.y + 1e-3f;
      }
      a.hits.push_back({s, Vector3(0, -1, 0), down});
    }
  }
  // Standing still on the ground still counts as grounded.
  if (!Any(a.flags, CollisionFlags::Below) && drop == 0.0f) {
    // Probes 0.04 downwards, past the gap that earlier sweeps leave above the floor. The result
    // only sets the flag: pos does not move and no hit is recorded.
    Cast(pos, Vector3(0.0f, -2.0f * kGap - 0.02f, 0.0f), s);
    if (s.hit && s.normal.y >= walkable) a.flags |= CollisionFlags::Below;
  }
  a.position = pos;
  return a;
}

bool CharacterMover::SimpleMove(const Vector3& speed) {
  const float dt = Time::DeltaTime();
  // Uses grounded_ from before this move. In the air, gravity of -9.81 and a dt of 0.1 add -0.981
  // to the fall speed; on the ground it restarts from zero. The y of speed is ignored.
  fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + PhysicsWorld::Current().Gravity().y * dt;
  Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  return grounded_;
}

}  // namespace engine
