#include "game/combat/StrikeVolume.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void StrikeVolume::OnCreate() {
  if (engine::SphereCollider* c = _sphereCollider.Get()) {
    c->SetTrigger(true);
    c->SetEnabled(IsEnabled());
  }
}

void StrikeVolume::OnActivate() {
  if (engine::SphereCollider* c = _sphereCollider.Get()) c->SetEnabled(true);
}

void StrikeVolume::OnDeactivate() {
  if (engine::SphereCollider* c = _sphereCollider.Get()) c->SetEnabled(false);
  inside_.clear();
}

void StrikeVolume::OnFrame() {
  engine::SphereCollider* volume = _sphereCollider.Get();
  if (volume == nullptr) return;
  engine::Transform& t = volume->GetTransform();
  const engine::Vector3 centre = t.TransformPoint(volume->Center());
  const engine::Vector3 scale = glm::abs(t.LossyScale());
  const float radius = volume->Radius() * std::max({scale.x, scale.y, scale.z});
  std::vector<engine::Handle<engine::Collider>> now;
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, engine::LayerMasks::kEverything,
                                                            engine::QueryTriggers::Collide)) {
    if (!c->IsEnabled() || &c->Owner() == &Owner()) continue;
    now.emplace_back(c);
    const bool was = std::any_of(inside_.begin(), inside_.end(), [&](const auto& h) { return h.Get() == c; });
    if (!was) Strike(*c);
    if (!IsActiveAndEnabled()) return;  // a strike may end the volume
  }
  inside_ = std::move(now);
}

}  // namespace game
