#pragma once
#include <functional>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::camera_system {
class CameraEntity;
class CameraTarget;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {

class Vehicle;

/// Moves a camera input's link over to the camera target under `vehicle`: the previous target's
/// subscription is dropped, and `onEntity` gets the new target's camera entity now and whenever
/// another entity takes it. `target` and `token` are the input's own record of the link.
void FollowCameraTarget(Vehicle& vehicle, engine::Handle<camera_system::CameraTarget>& target,
                        Event<camera_system::CameraEntity*>::Token& token,
                        std::function<void(camera_system::CameraEntity*)> onEntity, const engine::Object* owner);

}  // namespace tarsk::kestrel
