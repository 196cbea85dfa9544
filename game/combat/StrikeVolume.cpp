/*
 * Strikes each collider once as it enters the sphere, by comparing this frame's overlaps with
 * those of the last. The collider is switched on and off with the component, and switching off
 * forgets who was inside.
 */
#include "game/combat/StrikeVolume.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

engine::Collider* StrikeVolume::Volume() const { return _sphereCollider.Get(); }

std::vector<engine::Collider*> StrikeVolume::Touching(engine::Collider& volume) const {
  auto* sphere = dynamic_cast<engine::SphereCollider*>(&volume);
  if (sphere == nullptr) return {};
  engine::Transform& t = volume.GetTransform();
  const engine::Vector3 centre = t.TransformPoint(sphere->Center());
  // The largest absolute axis scale sizes the sphere: radius 0.5 under scale (1, -2, 1.5) gives
  // 1.0.
  const engine::Vector3 scale = glm::abs(t.LossyScale());
  const float radius = sphere->Radius() * std::max({scale.x, scale.y, scale.z});
  return engine::Physics::OverlapSphere(centre, radius, engine::LayerMasks::kEverything, engine::QueryTriggers::Collide);
}

void StrikeVolume::OnCreate() {
  if (engine::Collider* c = Volume()) {
    c->SetTrigger(true);
    c->SetEnabled(IsEnabled());
  }
}

void StrikeVolume::OnActivate() {
  if (engine::Collider* c = Volume()) c->SetEnabled(true);
}

void StrikeVolume::OnDeactivate() {
  if (engine::Collider* c = Volume()) c->SetEnabled(false);
  inside_.clear();
}

void StrikeVolume::OnFrame() {
  engine::Collider* volume = Volume();
  if (volume == nullptr) return;
  std::vector<engine::Handle<engine::Collider>> now;
  for (engine::Collider* c : Touching(*volume)) {
    if (!c->IsEnabled() || &c->Owner() == &Owner()) continue;
    now.emplace_back(c);
    const bool was = std::any_of(inside_.begin(), inside_.end(), [&](const auto& h) { return h.Get() == c; });
    if (!was) Strike(*c);
    // Leaves before `inside_` is replaced; otherwise the list cleared on deactivation would be
    // refilled, and those colliders would go unstruck at the next activation.
    if (!IsActiveAndEnabled()) return;  // a strike may end the volume
  }
  // A collider that has left drops out here, so it is struck again if it comes back.
  inside_ = std::move(now);
}

}  // namespace game
