/*
 * Carries one object and its children through an origin shift in two steps that must run in order.
 * OnPreOriginShift records the position and turns trail points into local space; OnPostOriginShift
 * moves the object, then corrects what does not follow the transform: trails, particles, cloth and
 * the last positions of shots. The lists trailRenderers and trailPositions run in parallel, so an
 * index means the same trail in both steps. With activated off both steps do nothing, though the
 * object stays registered.
 */
#include "game/vehicle_combat/floating_origin/FloatingOriginObject.h"

#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/floating_origin/FloatingOriginManager.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Projectile.h"

namespace tarsk::floating_origin_system {

void FloatingOriginObject::OnCreate() {
  TakeWorldSpacePieces();
  // Both would move the child: it would land shifted twice.
  for (FloatingOriginObject* child : Owner().GetComponentsInChildren<FloatingOriginObject>(true)) {
    if (child == this) continue;
    engine::Log::Warning(
        "Floating origin objects stacked in a hierarchy will cause position errors. Disabling child floating origin "
        "object " +
        child->Name());
    // The child remains in the manager's list but ignores both calls, and is carried along by this
    // object's move.
    child->activated = false;
  }
  // A shot's scanner would otherwise sweep the whole shift as one flight on its next scan.
  if (FloatingOriginManager* manager = FloatingOriginManager::Instance()) {
    for (auto* scanner : Owner().GetComponentsInChildren<kestrel::CollisionScanner>(true)) {
      scanner->FollowOriginShifts(manager->onFloatingOriginUpdated);
    }
  }
}

void FloatingOriginObject::TakeWorldSpacePieces() {
  // Cleared first because this runs again before each shift and would otherwise list the same
  // pieces repeatedly.
  trailRenderers.clear();
  particleSystems.clear();
  for (engine::TrailRenderer* trail : Owner().GetComponentsInChildren<engine::TrailRenderer>()) {
    trailRenderers.emplace_back(trail);
  }
  // Keeps one point list per trail; old contents may survive the resize, so OnPreOriginShift
  // clears each list before filling it.
  trailPositions.resize(trailRenderers.size());
  for (engine::ParticleSystem* particles : Owner().GetComponentsInChildren<engine::ParticleSystem>()) {
    particleSystems.emplace_back(particles);
  }
}

void FloatingOriginObject::OnActivate() { Register(); }
void FloatingOriginObject::OnDeactivate() { Deregister(); }
// Deregistering a second time after deactivation changes nothing, as the manager then finds no
// entry to remove.
void FloatingOriginObject::OnDestroyed() { Deregister(); }

void FloatingOriginObject::Register() {
  if (FloatingOriginManager* manager = FloatingOriginManager::Instance()) manager->Register(this);
}

void FloatingOriginObject::Deregister() {
  if (FloatingOriginManager* manager = FloatingOriginManager::Instance()) manager->Deregister(this);
}

engine::Vector3 FloatingOriginObject::FloatingPosition() const {
  const FloatingOriginManager* manager = FloatingOriginManager::Instance();
  // Without a manager the position is measured from the world origin.
  const engine::Vector3 base = manager != nullptr ? manager->GetTransform().Position() : engine::Vector3(0.0f);
  return GetTransform().Position() - base;
}

void FloatingOriginObject::OnPreOriginShift() {
  if (!activated) return;
  // Kept as an absolute position, so the result after the shift does not depend on whether the
  // object was moved in between, as the focus is.
  storedPosition = GetTransform().Position();
  // Taken afresh: a weapon mounted or an effect attached since creation has its trail too.
  TakeWorldSpacePieces();
  for (std::size_t i = 0; i < trailRenderers.size(); ++i) {
    std::vector<engine::Vector3>& local = trailPositions[i];
    // Cleared before the null check, so a vanished trail leaves no old points behind.
    local.clear();
    engine::TrailRenderer* trail = trailRenderers[i].Get();
    if (trail == nullptr) continue;
    const engine::Transform& t = trail->GetTransform();
    // Local points survive the move: with an unrotated, unscaled trail object at x = 1200, a point
    // at 1203 is stored as 3 and comes back at 3 once the object is at 0.
    for (const engine::Vector3& p : trail->GetPositions()) local.push_back(t.InverseTransformPoint(p));
  }
  onPreOriginShift.Invoke();
}

void FloatingOriginObject::OnPostOriginShift(const engine::Vector3& offset) {
  if (!activated) return;
  // Has to precede the trail loop, which converts points back through the new transforms. With an
  // offset of -1200, an object stored at x = 1250 lands at 50.
  GetTransform().SetPosition(storedPosition + offset);
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Find()) physics->CarriedWithOrigin(Owner());
  for (std::size_t i = 0; i < trailRenderers.size(); ++i) {
    engine::TrailRenderer* trail = trailRenderers[i].Get();
    // A trail can be destroyed between the two steps, for instance by a listener, so its handle is
    // checked again.
    if (trail == nullptr) continue;
    const engine::Transform& t = trail->GetTransform();
    std::vector<engine::Vector3> world;
    world.reserve(trailPositions[i].size());
    for (const engine::Vector3& p : trailPositions[i]) world.push_back(t.TransformPoint(p));
    trail->SetPositions(world);
  }
  for (const auto& h : particleSystems) {
    // Particles take the offset directly, without the detour through local space that trails need.
    if (engine::ParticleSystem* particles = h.Get()) particles->ShiftParticles(offset);
  }
  for (auto* cloth : Owner().GetComponentsInChildren<engine::Cloth>()) cloth->ShiftParticles(offset);
  // A shot counts the distance it flew from frame to frame: the jump is not part of it.
  for (auto* shot : Owner().GetComponentsInChildren<kestrel::Projectile>(true)) shot->lastPosition += offset;
  // Listeners run once the object and its pieces are all in their new places.
  onPostOriginShift.Invoke();
}

}  // namespace tarsk::floating_origin_system
