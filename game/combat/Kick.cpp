/*
 * Pushes a struck enemy or vehicle straight away from the fighter by sending it a force message.
 */
#include "game/combat/Kick.h"

#include "engine/messaging/Messages.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Messages.h"
#include "game/combat/PowerTargets.h"

namespace game {

void Kick::Strike(engine::Collider& other) {
  engine::SceneObject& o = other.Owner();
  const bool enemy = o.CompareTag("Enemy");
  if (!enemy && !o.CompareTag("Vehicle")) return;
  const engine::Vector3 away = o.GetTransform().Position() - PowerTargets::FighterOf(GetTransform()).Position();
  // Positions closer than 1e-5 give no direction to normalize, so the push is zero. An enemy
  // offset by (2, 0, 0) gets (75, 0, 0), a vehicle (100, 0, 0).
  const engine::Vector3 dir = glm::length(away) > 1e-5f ? glm::normalize(away) : engine::Vector3(0.0f);
  // Up through the target's parents: a car's part hands it to the car.
  engine::SendMessageUpwards(o, messages::ApplyForce.name, dir * (enemy ? kEnemyPush : kVehiclePush));
}

}  // namespace game
