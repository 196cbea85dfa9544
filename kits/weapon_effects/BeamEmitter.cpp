/*
 * Runs a held beam across two clocks. Hold, called per frame, stores the direction and frame
 * number and redraws the ribbon; the physics step traces the ray, sets the end point and builds up
 * damage. Both rely on IsOn, which compares the last held frame with the current one, so no
 * release call is needed: OnFrame notices that the holding has stopped and clears the state.
 */
#include "kits/weapon_effects/BeamEmitter.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/weapon_effects/EffectPool.h"
#include "kits/weapon_effects/Explosion.h"

namespace kits {

using engine::Vector3;

namespace {
constexpr int kPassThroughs = 4;  // a ray that meets the owner (or a bare trigger) goes on past it this many times
constexpr float kNudge = 0.02f;
constexpr float kGlowEvery = 0.08f;  // seconds between glows where it burns
}  // namespace

// Cached after the first lookup and never null. The code that puts the beam out tests line_
// directly instead, so it does not create a renderer just to disable it.
engine::LineRenderer* BeamEmitter::Line() {
  if (line_ == nullptr) {
    line_ = Owner().GetComponent<engine::LineRenderer>();
    if (line_ == nullptr) line_ = &Owner().AddComponent<engine::LineRenderer>();
  }
  return line_;
}

void BeamEmitter::OnSceneStart() {
  engine::LineRenderer* line = Line();
  line->startWidth = width;
  line->endWidth = width * 0.6f;
  line->startColor = colour;
  line->endColor = engine::Vector4(colour.x, colour.y, colour.z, colour.w * 0.6f);
  line->SetPositionCount(2);
  line->SetEnabled(false);
}

Vector3 BeamEmitter::Muzzle() const { return GetTransform().Position() + GetTransform().Forward() * muzzleOffset; }

// Held in frame 10, the beam is still on in frame 11 and off in frame 12. The extra frame covers
// steps and callbacks that run before that frame's Hold.
bool BeamEmitter::IsOn() const { return held_ && heldFrame_ + 1 >= engine::Time::FrameCount(); }

void BeamEmitter::Hold(const Vector3& direction) {
  if (!IsActiveAndEnabled()) return;
  // Must be read before held_ and heldFrame_ change, or the beam would never count as fresh and
  // would start with an old end point.
  const bool fresh = !IsOn();
  const float length = glm::length(direction);
  // A zero, NaN or infinite length falls back to forward, so direction_ stays a unit vector and
  // distances along it are true.
  direction_ = length > 1e-6f && std::isfinite(length) ? direction / length : GetTransform().Forward();
  held_ = true;
  heldFrame_ = engine::Time::FrameCount();
  // The ribbon follows the muzzle at once; what it reaches is the last step's, or its full
  // length until the first step has looked.
  if (fresh) end_ = Muzzle() + direction_ * range;
  Draw();
}

// Walks up from the struck transform, so a hit on any child of the owner counts as the owner. With
// no owner set, nothing is spared.
bool BeamEmitter::IsOwners(const engine::Transform* t) const {
  const engine::SceneObject* o = owner.Get();
  if (o == nullptr) return false;
  for (; t != nullptr; t = t->Parent()) {
    if (&t->Owner() == o) return true;
  }
  return false;
}

void BeamEmitter::OnPhysicsStep() {
  if (!IsOn()) return;
  Trace(engine::Time::DeltaTime());
}

void BeamEmitter::Trace(float dt) {
  Vector3 from = Muzzle();
  float left = range;
  burning_.Reset();
  // Full length is the answer unless a pass below finds something that stops the beam.
  end_ = from + direction_ * range;
  for (int pass = 0; pass < kPassThroughs && left > 0.0f; ++pass) {
    engine::RaycastHit hit;
    const engine::QueryTriggers triggers =
        strikesBodyTriggers ? engine::QueryTriggers::Collide : engine::QueryTriggers::Ignore;
    if (!engine::Physics::Raycast(from, direction_, hit, left, mask, triggers)) break;
    if (IsOwners(hit.transform) || Explosion::IsBareTrigger(hit.collider)) {
      // The nudge starts the next ray just beyond the surface passed through, and taking the same
      // amount off left keeps the total reach within range.
      const float skip = hit.distance + kNudge;
      from += direction_ * skip;
      left -= skip;
      continue;
    }
    end_ = hit.point;
    engine::SceneObject* struck = hit.transform != nullptr ? &hit.transform->Owner() : &hit.collider->Owner();
    burning_ = struck;
    // Fractions wait here for later steps: at 30 a second and 0.02 s steps, carry_ goes 0.6, then
    // 1.2, which delivers 1 and keeps 0.2.
    carry_ += damagePerSecond * dt;
    const float whole = std::floor(carry_);
    if (whole >= 1.0f && delivery) {
      carry_ -= whole;
      ShotHit shot;
      shot.struck = struck;
      shot.point = hit.point;
      shot.normal = hit.normal;
      shot.direction = direction_;
      shot.damage = static_cast<int>(whole);
      shot.owner = owner;
      dealt_ += shot.damage;
      delivery(shot);
    }
    sinceGlow_ += dt;
    // sinceGlow_ starts out huge, so the first contact glows at once; after that it advances only
    // while something burns.
    if (sinceGlow_ >= kGlowEvery) {
      sinceGlow_ = 0.0f;
      if (EffectPool* pool = effects.Get()) pool->Play(EffectPool::Kind::Burn, hit.point, width * 6.0f);
    }
    return;
  }
  carry_ = 0.0f;  // damage does not build up on empty air
}

void BeamEmitter::Draw() {
  engine::LineRenderer* line = Line();
  line->SetPositionCount(2);
  line->SetPosition(0, Muzzle());
  line->SetPosition(1, end_);
  line->SetEnabled(true);
}

void BeamEmitter::OnFrame() {
  if (!held_ || IsOn()) return;
  // Let go: the beam goes out.
  held_ = false;
  burning_.Reset();
  carry_ = 0.0f;
  end_ = Muzzle();
  if (line_ != nullptr) line_->SetEnabled(false);
}

void BeamEmitter::OnDeactivate() {
  held_ = false;
  burning_.Reset();
  carry_ = 0.0f;
  if (line_ != nullptr) line_->SetEnabled(false);
}

}  // namespace kits
