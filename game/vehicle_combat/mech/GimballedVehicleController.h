#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/mech/TransformFollower.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace tarsk::kestrel {

class GimbalController;

// The mech's torso on its gimbal: it keeps the torso's world heading while the legs turn under
// it (independent rotation), turns it by look input at a fixed rate, and makes the followers
// copy it after every physics step and late in every frame.
class GimballedVehicleController : public engine::Component {
 public:
  engine::Handle<GimbalController> gimbalController;
  bool independentRotationEnabled = true;
  engine::Quaternion independentHorizontalGimbalRotation = engine::IdentityRotation();
  float horizontalRotationInput = 0.0f;
  float verticalRotationInput = 0.0f;
  bool rotationInputEnabled = true;
  float rotationSpeed = 60.0f;  ///< degrees per second at input 1
  std::vector<TransformFollower> followers;
  engine::Handle<engine::AudioSource> rotationAudio;
  float fullRotationAudioVolume = 1.0f;
  engine::AnimationCurve rotationAudioVolumeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float zeroRotationAudioPitch = 1.0f;
  float fullRotationAudioPitch = 1.0f;
  engine::AnimationCurve rotationAudioPitchCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Event<> onLateUpdateComplete;
  Event<> onGimbalControllerUpdated;
  engine::SequenceId fixedUpdateRoutine;

  GimbalController* GetGimbalController() const { return gimbalController.Get(); }
  bool IndependentRotationEnabled() const { return independentRotationEnabled; }
  void SetIndependentRotationEnabled(bool enabled) { independentRotationEnabled = enabled; }
  float RotationSpeed() const { return rotationSpeed; }
  void SetRotationSpeed(float speed) { rotationSpeed = speed; }

  virtual void LookAt(const engine::Vector3& position, bool snapToTarget);
  virtual void SetRotationInputs(float horizontalInput, float verticalInput);
  virtual void UpdateTransformFollowers();
  virtual void ImplementIndependentGimbalRotation();
  virtual void UpdateIndependentGimbalRotation();
  virtual void TrackPosition(const engine::Vector3& targetPosition);
  void SetRotationInputEnabled(bool enabled) { rotationInputEnabled = enabled; }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;
  void OnAnimatorMove() override;

 private:
  engine::Sequence AfterPhysicsRoutine();
};

}  // namespace tarsk::kestrel
