#pragma once
#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::camera_system {

class CameraView;

// A viewpoint on a vehicle for one camera view, with how a camera follows it.
class CameraViewTarget : public engine::Component {
 public:
  int sortingIndex = 0;  ///< order among the target's views
  const CameraView* cameraView = nullptr;
  bool parentCameraOnSelected = false;
  bool lockPosition = false;
  float positionFollowStrength = 0.4f;  ///< share of the gap closed per step
  float spinOffsetCoefficient = 1.0f;
  float yawLateralOffset = 1.0f;
  bool lockCameraForwardVector = true;
  bool lockRotation = false;
  float rotationFollowStrength = 0.08f;
  bool lockCameraUpright = false;
  Event<> onSelected;

  int SortingIndex() const { return sortingIndex; }
  const CameraView* GetCameraView() const { return cameraView; }
  bool ParentCameraOnSelected() const { return parentCameraOnSelected; }
  bool LockPosition() const { return lockPosition; }
  float PositionFollowStrength() const { return positionFollowStrength; }
  float SpinOffsetCoefficient() const { return spinOffsetCoefficient; }
  float YawLateralOffset() const { return yawLateralOffset; }
  bool LockCameraForwardVector() const { return lockCameraForwardVector; }
  bool LockRotation() const { return lockRotation; }
  float RotationFollowStrength() const { return rotationFollowStrength; }
  bool LockCameraUpright() const { return lockCameraUpright; }

  void OnCreate() override;
};

}  // namespace tarsk::camera_system
