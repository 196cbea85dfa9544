#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/projectiles/DetonationState.h"

namespace tarsk::kestrel {

// Turns its object into an explosion in two timed stages: detonating (for `detonatingDuration`
// seconds) and detonated, spawning each stage's objects at the detonation place; detonated
// normally hides the object, which hands a pooled projectile back to its pool. Its waits are
// kept as times read each frame, not as sequences, so detonating costs no allocation; they stop
// when the component is disabled, so a reused copy never inherits a pending detonation.
class Detonator : public engine::Component {
 public:
  DetonationState detonationState = DetonationState::Reset;
  bool specifiedDetonationPosition = false;
  engine::Vector3 detonationPosition{0.0f};
  engine::Quaternion detonationRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool usePoolManager = false;
  std::vector<engine::TemplateRef> detonatingStateSpawnObjects;
  float detonatingDuration = 0.0f;  ///< seconds
  bool disableObjectOnDetonated = true;
  std::vector<engine::TemplateRef> detonatedStateSpawnObjects;
  bool detonateAfterLifetime = false;
  float lifeTime = 1.0f;  ///< seconds
  double lifeTimeStartTime = 0.0;
  Event<> onDetonating;
  Event<> onDetonated;
  Event<> onReset;

  virtual DetonationState GetDetonationState() const { return detonationState; }
  virtual float DetonatingDuration() const { return detonatingDuration; }
  virtual void SetDetonatingDuration(float seconds) { detonatingDuration = seconds; }

  virtual void SetDetonationState(DetonationState state);
  virtual void Detonate();
  virtual void Detonate(float delay);
  virtual void Detonate(const engine::RaycastHit& hit);
  virtual void Detonate(const engine::Vector3& position, const engine::Vector3& forward, bool specified);
  virtual void ResetDetonator() { SetDetonationState(DetonationState::Reset); }

  // True while the detonation stages or a delayed detonation are pending.
  bool RoutinesRunning() const { return routineRunning_ || delayedPending_; }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnSceneStart() override;
  void OnFrame() override;

 protected:
  virtual void OnDetonating() {}
  virtual void OnDetonated() {}
  virtual void OnDetonatorReset() {}

 private:
  void StopRoutines();
  void StartDetonationRoutine();
  void SpawnAll(const std::vector<engine::TemplateRef>& templates);

  bool routineRunning_ = false;
  double routineEndTime_ = 0.0;
  std::uint64_t routineStartFrame_ = 0;
  bool delayedPending_ = false;
  double delayedTime_ = 0.0;
  std::uint64_t delayedStartFrame_ = 0;
};

}  // namespace tarsk::kestrel
