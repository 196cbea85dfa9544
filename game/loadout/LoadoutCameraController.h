#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

class GimbalController;
class LoadoutDisplayManager;
class LoadoutManager;
class LoadoutUIController;
class Vehicle;

// The loadout menu's camera: it frames the whole display vehicle while a vehicle is picked and
// the selected mount while a module is picked, and turns the view around the vehicle when the
// player drags (mouse or one finger) on open screen. A drag that begins on a menu panel never
// turns the view, so scrolling a list does not swing the hangar around.
class LoadoutCameraController : public engine::Component {
 public:
  engine::Handle<LoadoutUIController> loadoutUIController;  ///< the first in the scene when unset
  engine::Handle<LoadoutManager> loadoutManager;
  engine::Handle<LoadoutDisplayManager> displayManager;
  engine::Handle<engine::Camera> m_Camera;
  bool snapPositionAndRotation = true;
  float moveSpeed = 4.0f;      ///< easing rate of the position (per second)
  float rotationSpeed = 8.0f;  ///< easing rate of the rotation (per second)
  engine::Handle<GimbalController> viewRotationGimbal;
  float viewRotationSpeed = 10.0f;      ///< degrees per second per unit of input
  float viewRotationLerpSpeed = 10.0f;  ///< smoothing rate of the drag input
  engine::LayerMask viewRotationBlockingLayers = engine::LayerMasks::Only(5);  ///< "UI"
  engine::Vector2 currentGimbalRotationInput{0.0f};
  engine::Vector2 targetGimbalRotationInput{0.0f};
  bool viewRotating = false;
  engine::Vector3 defaultVehicleFocusAngles{0.0f};  ///< degrees: x pitch, y yaw
  engine::Handle<engine::SceneObject> vehicleFocusCameraHolder;
  engine::Vector2 vehicleViewportPosition{0.5f, 0.5f};
  float maxViewportVehicleDiameter = 0.5f;
  bool adjustViewDistanceToVehicleSize = false;
  float defaultVehicleViewDistance = 20.0f;
  engine::Vector2 moduleViewportPosition{0.5f, 0.5f};
  float moduleMountViewDistance = 8.0f;
  float maxModuleMountViewingAngle = 30.0f;
  engine::Vector3 positionTarget{0.0f};
  /// On an upright screen the menu leaves open space elsewhere than on a wide one: where the
  /// vehicle and the mount sit there (the wide-screen positions when unset).
  std::optional<engine::Vector2> portraitVehicleViewportPosition;
  std::optional<engine::Vector2> portraitModuleViewportPosition;
  /// Drag input per pixel of pointer motion on a screen 720 pixels across its shorter side
  /// (scaled with the screen, so a drag across it turns the view as far on any display).
  float pointerDragSensitivity = 1.0f;
  /// Read the mouse and touches here; off when an input map calls the two setters instead.
  bool readPointerDrag = true;

  void OnCreate() override;
  void OnLateFrame() override;

  virtual void OnVehicleSelectionMode();
  virtual void OnModuleSelectionMode() {}
  virtual void VehicleFocusUpdate();
  virtual void ModuleFocusUpdate();
  /// The camera-local offset that puts a point `distance` ahead at viewport position p (0..1).
  virtual engine::Vector3 ViewportPositionAdjustment(float distance, const engine::Vector2& viewportPosition) const;
  /// How far back the camera stands for the vehicle to fill `maxViewportVehicleDiameter`.
  virtual float GetVehicleViewDistance(const Vehicle& vehicle) const;
  virtual float GetModuleViewDistance() const { return moduleMountViewDistance; }
  virtual bool IsPointerOverBlockingLayer() const;
  virtual void RotateView();
  virtual void SetViewRotating(bool rotating) { viewRotating = rotating; }
  virtual void SetViewRotationInputs(const engine::Vector2& inputValues) { targetGimbalRotationInput = inputValues; }

  /// World box around the vehicle's visible parts (its position alone when it has none).
  static engine::Bounds VehicleBounds(const Vehicle& vehicle);

 private:
  Vehicle* SelectedDisplayVehicle() const;
  engine::Vector2 ForScreen(const engine::Vector2& wide, const std::optional<engine::Vector2>& upright) const;
  void ReadPointerDrag();
  void EaseRotation(engine::Transform& t, const engine::Quaternion& goal, float dt) const;

  bool dragBlocked_ = false;
  int dragTouchId_ = -1;
  engine::Vector2 lastTouch_{0.0f};
};

}  // namespace tarsk::kestrel
