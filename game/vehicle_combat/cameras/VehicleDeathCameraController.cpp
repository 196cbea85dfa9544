/*
 * Keeps one subscription to the destruction event of whichever vehicle the camera targets, moving
 * it on each target change, and starts the orbit at that vehicle's position when the event fires.
 */
#include "game/vehicle_combat/cameras/VehicleDeathCameraController.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"

namespace tarsk::kestrel {

void VehicleDeathCameraController::OnCreate() {
  CameraOrbiter::OnCreate();
  if (camera_system::CameraEntity* entity = m_CameraEntity.Get()) {
    entity->onCameraTargetChanged.Subscribe([this](camera_system::CameraTarget* t) { OnTargetChanged(t); }, this);
    // The event reports only later changes, so a target already set is taken over by hand.
    if (camera_system::CameraTarget* current = entity->GetCameraTarget()) OnTargetChanged(current);
  }
}

void VehicleDeathCameraController::OnTargetChanged(camera_system::CameraTarget* target) {
  // Must run before targetVehicle is overwritten, since the token belongs to the old vehicle's
  // event.
  if (Vehicle* old = targetVehicle.Get()) old->onDestroyed.Unsubscribe(destroyedToken_);
  destroyedToken_ = 0;
  // The target may sit on a child object, hence the search up through its parents; finding no
  // vehicle leaves nothing subscribed.
  Vehicle* vehicle = target != nullptr ? target->Owner().GetComponentInParent<Vehicle>() : nullptr;
  targetVehicle = vehicle;
  if (vehicle != nullptr) destroyedToken_ = vehicle->onDestroyed.Subscribe([this] { OnVehicleDestroyed(); }, this);
}

void VehicleDeathCameraController::OnVehicleDestroyed() {
  Vehicle* vehicle = targetVehicle.Get();
  if (vehicle == nullptr) return;
  if (disableCameraCollision) {
    if (camera_system::CameraEntity* entity = m_CameraEntity.Get()) entity->SetCameraCollisionEnabled(false);
  }
  Orbit(vehicle->GetTransform().Position());
}

}  // namespace tarsk::kestrel
