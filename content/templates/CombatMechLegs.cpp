/*
 * Poses the mech's legs each frame from the body's actual velocity. Horizontal speed in the mech's
 * own axes sets how wide the legs swing and moves the phase on, and both hips are then posed from
 * that phase, half a cycle apart. Without a walker or body the last pose stays.
 */
#include "content/templates/CombatMechLegs.h"

#include <cmath>
#include <numbers>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"

namespace content {

void CombatMechLegs::OnLateFrame() {
  const tarsk::kestrel::RigidbodyCharacterController* c = legs.Get();
  const engine::Rigidbody* body = c != nullptr ? c->Rigidbody() : nullptr;
  if (body == nullptr) return;
  const engine::Vector3 local = GetTransform().InverseTransformDirection(body->Velocity());
  const float speed = glm::length(engine::Vector2(local.x, local.z));
  const float pace = c->Grounded() ? engine::Clamp01(speed / engine::Max(c->WalkSpeed(), 0.001f)) : 0.0f;
  const float direction = local.z < 0.0f ? -1.0f : 1.0f;
  // At 12 m/s and a 4 m stride this makes three cycles a second. Walking backwards runs the phase
  // down; fmod keeps its sign, which sine and cosine accept.
  phase = std::fmod(phase + direction * speed * engine::Time::DeltaTime() / strideLength * 2.0f *
                                std::numbers::pi_v<float>,
                    2.0f * std::numbers::pi_v<float>);
  const float s = std::sin(phase);
  auto pose = [&](engine::SceneObject* hip, float side) {
    if (hip == nullptr) return;
    engine::Transform& t = hip->GetTransform();
    const engine::Vector3 p = t.LocalPosition();
    const float lift = pace > 0.05f ? footLift * pace * engine::Max(side * s, 0.0f) : 0.0f;
    t.SetLocalPosition({p.x, hipHeight + lift, p.z});
    t.SetLocalEulerAngles({-swingDegrees * pace * side * std::cos(phase), 0.0f, 0.0f});
  };
  pose(leftHip.Get(), 1.0f);
  pose(rightHip.Get(), -1.0f);
}

}  // namespace content
