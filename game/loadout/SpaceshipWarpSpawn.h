#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "game/loadout/PilotedVehicleSpawn.h"

namespace tarsk::kestrel {

// A piloted spawn that flies the vehicle in: it appears at warpStart, is carried to warpEnd
// over animationTime (kinematic, its pilot's controls off), then is let go at the speed it
// arrived with, throttle set, controls back in the pilot's hands.
class SpaceshipWarpSpawn : public PilotedVehicleSpawn {
 public:
  engine::Handle<engine::SceneObject> warpStart;
  engine::Handle<engine::SceneObject> warpEnd;
  float animationTime = 1.0f;
  engine::AnimationCurve warpPositionAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Vector3 exitingWarpThrottleInputs{0.0f, 0.0f, 0.5f};
  bool applyVelocityOnFinish = true;
  bool enablePhysicsOnRelease = true;
  bool enableGameAgentControlsOnRelease = true;
  engine::Vector3 startPosition{0.0f};
  engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 previousPosition{0.0f};
  bool finished = false;
  Event<> onAnimationStarted;
  Event<> onAnimationFinished;

  bool Finished() const { return finished; }
  bool Warping() const { return phase_ != Phase::Idle; }

  void Spawn() override;
  /// Skips the rest of the warp: the vehicle is released at warpEnd.
  virtual void FinishSpawn();

  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  enum class Phase { Idle, Starting, Moving };
  void FinishAnimation(float amount);
  engine::Vector3 PositionAt(float amount) const;
  void SetPilotControls(bool enabled);

  Phase phase_ = Phase::Idle;
  float elapsed_ = 0.0f;
};

}  // namespace tarsk::kestrel
