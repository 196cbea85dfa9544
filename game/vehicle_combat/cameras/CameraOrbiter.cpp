/*
 * Orbit takes the rig over from the entity's own following, detaches it and places it at an offset
 * from a point; each physics step then turns it about that point and aims it again. Scene start
 * replays Orbit when the orbiting flag was already set. Axis, speed and centre are fields read
 * afresh each step, so changing them alters a running orbit.
 */
#include "game/vehicle_combat/cameras/CameraOrbiter.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"

namespace tarsk::camera_system {

void CameraOrbiter::OnCreate() {
  if (!m_CameraEntity) m_CameraEntity = Owner().GetComponent<CameraEntity>();
}

void CameraOrbiter::OnSceneStart() {
  if (orbiting) Orbit(orbitTargetPosition);
}

engine::Transform* CameraOrbiter::Rig() const {
  CameraEntity* entity = m_CameraEntity.Get();
  return entity != nullptr ? &entity->GetTransform() : nullptr;
}

void CameraOrbiter::Orbit(const engine::Vector3& position) {
  orbitTargetPosition = position;
  CameraEntity* entity = m_CameraEntity.Get();
  if (entity == nullptr) return;
  entity->SetCameraControlEnabled(false);
  engine::Transform& rig = entity->GetTransform();
  rig.SetParent(nullptr, true);
  // With the default up axis the rotation is identity, so offset (0, 3, 10) starts the rig 3 above
  // and 10 along forward from the point.
  rig.SetPosition(position + engine::LookRotation(engine::kForward, orbitRotationAxis) * orbitOffset);
  rig.LookAt(position, orbitRotationAxis);
  orbiting = true;
}

void CameraOrbiter::OnPhysicsStep() {
  engine::Transform* rig = Rig();
  if (!orbiting || rig == nullptr) return;
  rig->RotateAround(orbitTargetPosition, orbitRotationAxis, orbitSpeed * engine::Time::DeltaTime());
  rig->LookAt(orbitTargetPosition, orbitRotationAxis);
}

}  // namespace tarsk::camera_system
