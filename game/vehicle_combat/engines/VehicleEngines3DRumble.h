#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace tarsk::kestrel {

class VehicleEngines3D;

// Rumble that follows a six-axis engine: boosting, speed and hard acceleration each add a
// single-frame rumble at the engines, felt by distance, while the scene has a rumble manager.
class VehicleEngines3DRumble : public engine::Component {
 public:
  engine::Handle<VehicleEngines3D> engines;
  engine::Handle<engine::Rigidbody> rBody;  ///< the engines' body, taken on creation
  engine::Vector3 lastVelocity{0.0f};
  float maxBoostRumble = 0.25f;
  float maxVelocityThreshold = 100.0f;
  float maxVelocityRumble = 0.0f;
  engine::AnimationCurve velocityRumbleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float maxAccelerationThreshold = 100.0f;
  float maxAccelerationRumble = 0.02f;
  engine::AnimationCurve accelerationRumbleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  void OnCreate() override;
  void OnPhysicsStep() override;
};

}  // namespace tarsk::kestrel
