#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/effects/Rumble.h"

namespace tarsk::effects {

// Mixes the rumbles around the listener (explosions, impacts, engines straining) into one level
// a frame, the strongest of them, not their sum: what shakes the camera and drives the gamepad's
// motors. Rumbles far from the listener are felt less, down to nothing at maxEffectDistance.
// The first manager of a scene is `Instance`; a later one destroys its own object.
class RumbleManager : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> listener;  ///< where rumbles are felt
  float maxEffectDistance = 1000.0f;
  engine::AnimationCurve rumbleDistanceFalloff = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  std::vector<Rumble> rumbles;  ///< running timed rumbles
  float currentLevel = 0.0f;
  float currentSingleFrameRumbleStrength = 0.0f;  ///< strongest single-frame request this frame
  Event<float> onRumble;  ///< each frame the level is above nothing

  static RumbleManager* Instance() { return instance_.Get(); }

  float CurrentLevel() const { return currentLevel; }
  void AddRumble(bool distanceBased, const engine::Vector3& position, float maxLevel, float duration,
                 const engine::AnimationCurve& rumbleCurve);
  /// Felt this frame only (engines call it every physics step).
  void AddSingleFrameRumble(float rumbleLevel, const engine::Vector3& position, bool distanceBased);
  void SetListener(engine::Transform* t);
  /// The level as felt by the listener from that far away.
  float Attenuated(float level, const engine::Vector3& position) const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  static engine::Handle<RumbleManager> instance_;
};

}  // namespace tarsk::effects
