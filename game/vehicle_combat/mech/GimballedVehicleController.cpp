/*
 * Holds a torso's world heading steady while what carries it turns. The heading is saved from the
 * gimbal's horizontal pivot by UpdateIndependentGimbalRotation and written back by
 * ImplementIndependentGimbalRotation. Writing back comes before anything that reads or adds to the
 * pose, and saving comes after an intended turn; swapping the two would save the carried heading
 * or discard the turn. Followers are updated after the heading is restored, so they copy the final
 * pose.
 */
#include "game/vehicle_combat/mech/GimballedVehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/engines/GimbalController.h"

namespace tarsk::kestrel {

void GimballedVehicleController::OnActivate() {
  if (engine::AudioSource* audio = rotationAudio.Get()) {
    audio->volume = 0.0f;
    audio->loop = true;
  }
  // Start from the torso's heading as placed, not from an arbitrary world heading.
  UpdateIndependentGimbalRotation();
  // The id is kept so that OnDeactivate can stop the endless loop; otherwise a second activation
  // would run two of them.
  fixedUpdateRoutine = StartSequence(AfterPhysicsRoutine());
}

void GimballedVehicleController::OnDeactivate() {
  if (fixedUpdateRoutine) StopSequence(fixedUpdateRoutine);
  fixedUpdateRoutine = {};
}

engine::Sequence GimballedVehicleController::AfterPhysicsRoutine() {
  while (true) {
    co_await engine::AfterPhysicsStep{};
    if (independentRotationEnabled) {
      // Physics may have turned the body under the torso, so the heading is restored before the
      // followers copy it. This call raises the updated event itself, which is why only the other
      // branch invokes it.
      ImplementIndependentGimbalRotation();
    } else {
      onGimbalControllerUpdated.Invoke();
    }
    UpdateTransformFollowers();
  }
}

void GimballedVehicleController::ImplementIndependentGimbalRotation() {
  GimbalController* gimbal = gimbalController.Get();
  if (gimbal == nullptr) return;
  // Only the horizontal pivot is held in world space; the vertical aim is not restored here.
  if (engine::SceneObject* h = gimbal->HorizontalPivot()) h->GetTransform().SetRotation(independentHorizontalGimbalRotation);
  onGimbalControllerUpdated.Invoke();
}

void GimballedVehicleController::UpdateIndependentGimbalRotation() {
  GimbalController* gimbal = gimbalController.Get();
  if (gimbal == nullptr) return;
  if (engine::SceneObject* h = gimbal->HorizontalPivot()) independentHorizontalGimbalRotation = h->GetTransform().Rotation();
}

void GimballedVehicleController::OnPhysicsStep() {
  GimbalController* gimbal = gimbalController.Get();
  if (gimbal == nullptr) return;
  // Restored first, so the input below turns the torso from its saved heading, not from wherever
  // the body has carried it.
  if (independentRotationEnabled) ImplementIndependentGimbalRotation();
  if (rotationInputEnabled) {
    const float dt = engine::Time::DeltaTime();
    // At the default speed of 60, an input of 0.5 over a step of 0.02 seconds turns 0.6 degrees.
    gimbal->Rotate(horizontalRotationInput * dt * rotationSpeed, verticalRotationInput * dt * rotationSpeed);
    if (engine::AudioSource* audio = rotationAudio.Get()) {
      // The stronger axis sets the sound, whichever its direction: inputs of -0.8 and 0.3 give
      // 0.8.
      const float m = std::max(std::fabs(horizontalRotationInput), std::fabs(verticalRotationInput));
      audio->volume = rotationAudioVolumeCurve.Evaluate(m) * fullRotationAudioVolume;
      const float p = rotationAudioPitchCurve.Evaluate(m);
      // Blends between the two pitches: with 0.8 at rest, 1.2 at full and p at 0.5, the pitch is
      // 1.0.
      audio->pitch = (1.0f - p) * zeroRotationAudioPitch + p * fullRotationAudioPitch;
    }
  }
  onGimbalControllerUpdated.Invoke();
  // Saves the turn just made; without this the next restore would undo it.
  if (independentRotationEnabled) UpdateIndependentGimbalRotation();
}

void GimballedVehicleController::OnLateFrame() {
  if (independentRotationEnabled) ImplementIndependentGimbalRotation();
  UpdateTransformFollowers();
  // Raised last, so listeners see the restored heading and the updated followers.
  onLateUpdateComplete.Invoke();
}

void GimballedVehicleController::OnAnimatorMove() {
  // Takes the pivot's present rotation as the new heading, so the next restore keeps it.
  if (independentRotationEnabled) UpdateIndependentGimbalRotation();
}

void GimballedVehicleController::SetRotationInputs(float horizontalInput, float verticalInput) {
  horizontalRotationInput = horizontalInput;
  verticalRotationInput = verticalInput;
}

void GimballedVehicleController::LookAt(const engine::Vector3& position, bool snapToTarget) {
  if (GimbalController* gimbal = gimbalController.Get()) {
    // Required by the gimbal's call, but the result is not used here.
    float angle = 0.0f;
    gimbal->TrackPosition(position, angle, snapToTarget);
  }
  // Saved even with independent rotation off, unlike in TrackPosition, and the followers are moved
  // at once without waiting for the next step or late frame.
  UpdateIndependentGimbalRotation();
  UpdateTransformFollowers();
}

void GimballedVehicleController::TrackPosition(const engine::Vector3& targetPosition) {
  if (GimbalController* gimbal = gimbalController.Get()) {
    float angle = 0.0f;
    gimbal->TrackPosition(targetPosition, angle, false);
  }
  if (independentRotationEnabled) UpdateIndependentGimbalRotation();
}

void GimballedVehicleController::UpdateTransformFollowers() {
  for (TransformFollower& f : followers) f.FollowUpdate();
}

}  // namespace tarsk::kestrel
