#include "content/LoadoutCameraRig.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/LoadoutCameraController.h"
#include "game/loadout/LoadoutDisplayManager.h"
#include "game/loadout/LoadoutManager.h"
#include "game/loadout/LoadoutUIController.h"
#include "game/vehicle_combat/engines/GimbalController.h"

namespace content {

namespace k = tarsk::kestrel;
using engine::SceneObject;

void LoadoutCameraRig::Build(engine::Scene& scene, engine::Camera& camera, k::LoadoutUIController& ui,
                             k::LoadoutManager& manager, k::LoadoutDisplayManager& display) {
  // The pivots sit at about a mech's chest height over the vehicle holder.
  SceneObject& rig = scene.CreateObject("LoadoutCameraRig");
  rig.GetTransform().SetLocalPosition({0.0f, 2.6f, 0.0f});
  SceneObject& yaw = scene.CreateObject("ViewYaw", &rig.GetTransform());
  SceneObject& pitch = scene.CreateObject("ViewPitch", &yaw.GetTransform());
  // The holder stands ahead of the pivots and faces back at them.
  SceneObject& holder = scene.CreateObject("VehicleFocusHolder", &pitch.GetTransform());
  holder.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});

  auto& gimbal = rig.AddComponent<k::GimbalController>();
  gimbal.horizontalPivot = &yaw;
  gimbal.verticalPivot = &pitch;
  // Never from below the deck, never straight down.
  gimbal.minVerticalPivotAngle = -60.0f;
  gimbal.maxVerticalPivotAngle = 5.0f;

  auto& c = rig.AddComponent<k::LoadoutCameraController>();
  c.loadoutUIController = &ui;
  c.loadoutManager = &manager;
  c.displayManager = &display;
  c.m_Camera = &camera;
  c.viewRotationGimbal = &gimbal;
  c.snapPositionAndRotation = false;
  c.defaultVehicleFocusAngles = {-14.0f, 200.0f, 0.0f};  // a little above, in front of the vehicle
  c.vehicleFocusCameraHolder = &holder;
  c.adjustViewDistanceToVehicleSize = true;
  c.maxViewportVehicleDiameter = 0.45f;
  // Centred in the open space between the menu's side panels, clear of the buttons below; on
  // an upright screen the menu fills the middle band, so the vehicle stands above it.
  c.vehicleViewportPosition = {0.44f, 0.56f};
  c.moduleViewportPosition = {0.55f, 0.55f};
  c.portraitVehicleViewportPosition = engine::Vector2(0.5f, 0.66f);
  c.portraitModuleViewportPosition = engine::Vector2(0.5f, 0.66f);
  c.moduleMountViewDistance = 6.0f;
}

}  // namespace content
