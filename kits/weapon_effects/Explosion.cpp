/*
 * Turns one blast into at most one hit for each object in reach. Detonate first gathers the
 * overlapping colliders into targets, keeping the nearest point of each, and only then delivers,
 * so receivers run after every distance is settled. DamageAt sets the falloff, and IsBareTrigger
 * is shared with the beam so that both pass over the same trigger volumes.
 */
#include "kits/weapon_effects/Explosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace kits {
namespace {
// Climbs from the object to its root, so children of the owner are spared too; a null owner spares
// nobody.
bool IsPartOf(const engine::SceneObject* object, const engine::SceneObject* owner) {
  if (owner == nullptr) return false;
  for (const engine::Transform* t = &object->GetTransform(); t != nullptr; t = t->Parent()) {
    if (&t->Owner() == owner) return true;
  }
  return false;
}
}  // namespace

int Explosion::DamageAt(int damage, float distance, float radius) {
  // Written as a negated test so that a NaN radius is refused as well.
  if (!(radius > 0.0f) || !std::isfinite(distance)) return 0;
  // Linear falloff: 100 damage at 2.5 m in a 10 m radius gives a share of 0.75, so 75; at the edge
  // or beyond it is 0.
  const float share = std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
  const double value = std::round(static_cast<double>(damage) * static_cast<double>(share));
  // Clamped while still a double, because converting an out-of-range value to int is undefined.
  return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

bool Explosion::IsBareTrigger(const engine::Collider* collider) {
  return collider != nullptr && collider->IsTrigger() && collider->AttachedRigidbody() == nullptr;
}

int Explosion::Detonate(const engine::Vector3& centre, float radius, int damage, engine::SceneObject* owner,
                        const DamageDelivery& deliver, engine::LayerMask mask, engine::QueryTriggers triggers) {
  if (!(radius > 0.0f) || !deliver) return 0;
  struct Target {
    engine::SceneObject* object;
    float distance;
    engine::Vector3 point;
  };
  // The lists are kept from blast to blast, so a fight's blasts allocate nothing; a blast set
  // off by a receiver of this one (a nested call) gets lists of its own.
  static thread_local std::vector<engine::Collider*> keptColliders;
  static thread_local std::vector<Target> keptTargets;
  // Counts the Detonate calls active on this thread. The list references below are chosen before
  // nested raises it, so the outermost call sees 0 and takes the kept lists.
  static thread_local int depth = 0;
  std::vector<engine::Collider*> ownColliders;
  std::vector<Target> ownTargets;
  std::vector<engine::Collider*>& colliders = depth == 0 ? keptColliders : ownColliders;
  std::vector<Target>& targets = depth == 0 ? keptTargets : ownTargets;
  struct Depth {
    int& d;
    explicit Depth(int& v) : d(v) { ++d; }
    // Runs on every way out, including an exception from deliver, so later blasts find the depth
    // back at 0.
    ~Depth() { --d; }
  } nested(depth);
  targets.clear();
  engine::Physics::OverlapSphere(centre, radius, colliders, mask, triggers);
  for (engine::Collider* c : colliders) {
    if (IsBareTrigger(c)) continue;
    engine::Rigidbody* body = c->AttachedRigidbody();
    // Colliders of one rigidbody all count as the body's object. With two at 4 m and 2 m, radius
    // 10 and damage 100, the body takes a single hit of 80.
    engine::SceneObject* object = body != nullptr ? &body->Owner() : &c->Owner();
    if (IsPartOf(object, owner)) continue;  // a blast spares whoever set it off
    const engine::Vector3 point = c->ClosestPoint(centre);
    const float distance = glm::length(point - centre);
    auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.object == object; });
    if (it == targets.end()) {
      targets.push_back({object, distance, point});
    } else if (distance < it->distance) {
      it->distance = distance;
      it->point = point;
    }
  }
  int hits = 0;
  // Removal is deferred, so an object a hit before removed still reads as dead here.
  for (const Target& t : targets) {
    if (!t.object->IsAlive()) continue;
    ShotHit hit;
    hit.struck = t.object;
    hit.point = t.point;
    const engine::Vector3 away = t.point - centre;
    // Normalizing a near-zero vector would give NaN, so a target at the very centre is pushed
    // upward.
    hit.direction = glm::length(away) > 1e-4f ? glm::normalize(away) : engine::kUp;
    hit.normal = -hit.direction;
    hit.damage = DamageAt(damage, t.distance, radius);
    hit.owner = owner;
    deliver(hit);
    // Counts deliveries, including those whose damage rounds to 0 near the edge.
    ++hits;
  }
  return hits;
}

}  // namespace kits
