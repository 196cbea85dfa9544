/*
 * Moves a subscription from one camera target to the next.
 */
#include "game/vehicle_combat/input/FollowCameraTarget.h"

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"

namespace tarsk::kestrel {

void FollowCameraTarget(Vehicle& vehicle, engine::Handle<camera_system::CameraTarget>& target,
                        Event<camera_system::CameraEntity*>::Token& token,
                        std::function<void(camera_system::CameraEntity*)> onEntity, const engine::Object* owner) {
  if (camera_system::CameraTarget* old = target.Get()) old->onCameraEntityTargeting.Unsubscribe(token);
  // Cleared even if no new target turns up, so the old token is not used on a later one.
  token = 0;
  target = vehicle.Owner().GetComponentInChildren<camera_system::CameraTarget>();
  if (camera_system::CameraTarget* now = target.Get()) {
    token = now->onCameraEntityTargeting.Subscribe(onEntity, owner);
    // The event tells only of later changes, so the present entity is handed over here. With no
    // target, onEntity is not called.
    onEntity(now->GetCameraEntity());
  }
}

}  // namespace tarsk::kestrel
