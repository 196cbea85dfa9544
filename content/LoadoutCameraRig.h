#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace tarsk::kestrel {
class LoadoutDisplayManager;
class LoadoutManager;
class LoadoutUIController;
}  // namespace tarsk::kestrel

namespace content {

// The loadout hangar's camera rig: a two-pivot gimbal at the display vehicle's middle that the
// player turns by dragging, with the camera held in front of it at a distance fitted to the
// vehicle, and the controller that frames the vehicle or the selected mount.
class LoadoutCameraRig {
 public:
  static void Build(engine::Scene& scene, engine::Camera& camera, tarsk::kestrel::LoadoutUIController& ui,
                    tarsk::kestrel::LoadoutManager& manager, tarsk::kestrel::LoadoutDisplayManager& display);
};

}  // namespace content
