/*
 * The manager's focus event, the starting vehicle and direct calls to SetVehicle all lead to
 * SetCameraTarget, which keeps the vehicle handle and the destruction subscription in step with
 * the followed target. The base versions of the overridden methods still do the actual camera
 * work.
 */
#include "game/vehicle_combat/cameras/VehicleCamera.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgentManager.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"

namespace tarsk::kestrel {

void VehicleCamera::OnCreate() {
  CameraEntity::OnCreate();
  if (!linkToGameAgentManager) return;
  if (GameAgentManager* manager = GameAgentManager::Instance()) {
    manager->onFocusedVehicleChanged.Subscribe([this](Vehicle* v) { SetVehicle(v); }, this);
  }
}

void VehicleCamera::OnSceneStart() {
  CameraEntity::OnSceneStart();
  if (GameAgentManager* manager = linkToGameAgentManager ? GameAgentManager::Instance() : nullptr) {
    // A vehicle focused before the subscription was made raised no event here, so the current
    // focus is read once.
    if (Vehicle* focused = manager->FocusedVehicle()) SetVehicle(focused);
  }
  // The starting vehicle is only a fallback and does not displace a target already chosen.
  if (!targetVehicle && startingTargetVehicle) SetVehicle(startingTargetVehicle.Get());
}

void VehicleCamera::SetVehicle(Vehicle* vehicle) {
  SetCameraTarget(vehicle != nullptr ? vehicle->Owner().GetComponentInChildren<camera_system::CameraTarget>() : nullptr);
}

void VehicleCamera::SetCameraTarget(camera_system::CameraTarget* target) {
  if (target == cameraTarget.Get()) return;
  // The token is only valid for the old vehicle, so it is released before the handle changes.
  if (Vehicle* old = targetVehicle.Get()) old->onDestroyed.Unsubscribe(destroyedToken_);
  destroyedToken_ = 0;
  CameraEntity::SetCameraTarget(target);
  // The vehicle is looked up through the parents, since the camera target may sit on a child; a
  // target without a vehicle is still followed, with a null vehicle reported.
  Vehicle* vehicle = target != nullptr ? target->Owner().GetComponentInParent<Vehicle>() : nullptr;
  targetVehicle = vehicle;
  if (vehicle != nullptr) {
    // A rig parented to a viewpoint of the wreck must not go down with it.
    destroyedToken_ = vehicle->onDestroyed.Subscribe([this] { GetTransform().SetParent(nullptr, true); }, this);
  }
  onTargetVehicleChanged.Invoke(vehicle);
}

}  // namespace tarsk::kestrel
