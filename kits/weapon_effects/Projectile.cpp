/*
 * Carries one reusable shot from launch to its end. Launch resets the flight state, then Fly is
 * called once per physics step until it returns false. Each step bends the velocity, casts along
 * the path ahead, and either hands on a hit or moves the shot to the end of the step. The tracer
 * line, if the object has one, follows along.
 */
#include "kits/weapon_effects/Projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/weapon_effects/Explosion.h"

namespace kits {

using engine::Vector3;

namespace {
// A ray that meets the shooter itself (or a bare trigger volume) goes on from just past it,
// this many times a step.
constexpr int kPassThroughs = 4;
constexpr float kNudge = 0.02f;
}  // namespace

engine::LineRenderer* Projectile::Tracer() {
  if (tracer_ == nullptr) tracer_ = Component::Owner().GetComponent<engine::LineRenderer>();
  return tracer_;
}

void Projectile::Launch(const Vector3& from, const Vector3& direction, const ShotSettings& settings, engine::SceneObject* owner,
                        std::uint64_t serial) {
  settings_ = settings;
  const float length = glm::length(direction);
  const Vector3 dir = length > 1e-6f && std::isfinite(length) ? direction / length : engine::kForward;
  start_ = position_ = from;
  velocity_ = dir * std::max(settings.speed, 0.0f);
  flown_ = 0.0f;
  flying_ = true;
  struck_ = false;
  serial_ = serial;
  owner_ = owner;
  // Both ends start at the muzzle, so a reused shot never shows the streak of its last flight.
  if (engine::LineRenderer* line = Tracer()) {
    line->SetPositionCount(2);
    line->SetPosition(0, from);
    line->SetPosition(1, from);
    line->SetEnabled(true);
  }
}

// Leaves struck_, the position and the settings as they were, so they can still be read after the
// flight.
void Projectile::End() {
  flying_ = false;
  if (engine::LineRenderer* line = Tracer()) line->SetEnabled(false);
}

// Climbs the parents from the hit transform, so a hit on any child of the owner counts as the
// owner. With no owner, nothing is spared.
bool Projectile::IsOwners(const engine::Transform* t) const {
  const engine::SceneObject* owner = owner_.Get();
  if (owner == nullptr) return false;
  for (; t != nullptr; t = t->Parent()) {
    if (&t->Owner() == owner) return true;
  }
  return false;
}

void Projectile::ShowTracer(const Vector3& head) {
  engine::LineRenderer* line = Tracer();
  if (line == nullptr) return;
  const float speed = glm::length(velocity_);
  const Vector3 back = speed > 1e-6f ? velocity_ / speed : engine::kForward;
  // Early in flight the streak is cut to the distance covered, so it does not reach back behind
  // the muzzle: 1 m out, a 3 m tracer draws 1 m.
  const float streak = std::min(settings_.tracerLength, glm::length(head - start_));
  line->SetPosition(0, head - back * streak);
  line->SetPosition(1, head);
}

bool Projectile::Fly(float dt, const DamageDelivery& deliver) {
  if (!flying_) return false;
  velocity_ += engine::Physics::Gravity() * (settings_.gravityScale * dt);
  Vector3 from = position_;
  const Vector3 step = velocity_ * dt;
  // The last step is cut to the range left: at 150 m/s and 0.02 s a step is 3 m, but with 119 of
  // 120 m flown only 1 m is cast.
  float left = std::min(glm::length(step), settings_.range - flown_);
  if (!(left > 0.0f)) {
    End();
    return false;
  }
  const Vector3 dir = glm::normalize(step);
  for (int pass = 0; pass < kPassThroughs; ++pass) {
    engine::RaycastHit hit;
    const engine::QueryTriggers triggers =
        settings_.strikesBodyTriggers ? engine::QueryTriggers::Collide : engine::QueryTriggers::Ignore;
    const bool struck = settings_.radius > 0.0f
                            ? engine::Physics::SphereCast(from, settings_.radius, dir, hit, left, settings_.mask, triggers)
                            : engine::Physics::Raycast(from, dir, hit, left, settings_.mask, triggers);
    if (!struck) break;
    if (IsOwners(hit.transform) || Explosion::IsBareTrigger(hit.collider)) {
      const float skip = hit.distance + kNudge;
      from += dir * skip;
      // Start and remainder shift by the same amount, so the step still ends at the same place: a
      // pass at 0.5 m of 3 m leaves 2.48 m.
      left -= skip;
      if (left <= 0.0f) break;
      continue;
    }
    // The one hit this shot makes.
    ShotHit shot;
    shot.struck = hit.transform != nullptr ? &hit.transform->Owner() : &hit.collider->Owner();
    shot.point = hit.point;
    shot.normal = hit.normal;
    shot.direction = dir;
    shot.damage = settings_.damage;
    shot.owner = owner_;
    // Set before the hit is handed on, so a receiver that looks at this shot finds it at the point
    // of impact. It still counts as in flight until End below.
    position_ = hit.point;
    struck_ = true;
    ShowTracer(hit.point);
    // The blast replaces the direct hit, so the struck object is not damaged twice. It reaches all
    // layers, whatever mask the shot itself flew with.
    if (settings_.blastRadius > 0.0f) {
      Explosion::Detonate(hit.point, settings_.blastRadius, settings_.damage, owner_.Get(), deliver,
                          engine::LayerMasks::kEverything, triggers);
    } else if (deliver) {
      deliver(shot);
    }
    End();
    return false;
  }
  position_ = from + dir * std::max(left, 0.0f);
  flown_ = glm::length(position_ - start_);
  ShowTracer(position_);
  if (flown_ >= settings_.range - 1e-3f) {
    End();
    return false;
  }
  return true;
}

}  // namespace kits
