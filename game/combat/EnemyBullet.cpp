#include "game/combat/EnemyBullet.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/combat/DamageManager.h"

namespace game {

void EnemyBullet::OnSceneStart() {
  last_ = GetTransform().Position();
  engine::Destroy(&Owner(), lifeSeconds);
}

void EnemyBullet::OnPhysicsStep() {
  if (spent_) return;
  const engine::Vector3 now = GetTransform().Position();
  const engine::Vector3 path = now - last_;
  const float length = glm::length(path);
  const engine::Vector3 from = last_;
  last_ = now;
  if (length < 1e-5f) return;
  std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(from, path, length);
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  const engine::SceneObject* own = shooter.Get();
  engine::SceneObject* struck = nullptr;
  for (const engine::RaycastHit& hit : hits) {
    if (hit.transform == nullptr) continue;
    engine::SceneObject& o = hit.transform->Owner();
    if (&o == &Owner()) continue;
    if (own != nullptr && (&o == own || o.GetTransform().IsChildOf(own->GetTransform()))) continue;
    struck = &o;
    break;
  }
  if (struck == nullptr) return;
  spent_ = true;
  // One hit on the receiver it struck (or the one its collider belongs to): a slow shot that
  // lands hurts once, not three times like a gun's.
  if (DamageManager* receiver = struck->GetComponentInParent<DamageManager>()) {
    receiver->ApplyDamage(DamagePack{damage, shooter});
  }
  engine::Destroy(&Owner());
}

}  // namespace game
