/*
 * Takes an object through a detonation in two stages: Detonating at once, then Detonated after
 * detonatingDuration. The Detonate overloads meet in the one that stores the pose and starts the
 * first stage; OnFrame ends the waits and also triggers the end of the lifetime. Entering either
 * stage spawns its list of objects before listeners are told.
 */
#include "game/vehicle_combat/projectiles/Detonator.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/pooling/PoolManager.h"

namespace tarsk::kestrel {

void Detonator::OnActivate() {
  ResetDetonator();
  // Counted from activation, so a pooled object gets its full lifetime on each use.
  lifeTimeStartTime = engine::Time::SinceStart();
}

// Pending waits are dropped, so a reused object does not go off from an earlier use.
void Detonator::OnDeactivate() { StopRoutines(); }

void Detonator::StopRoutines() {
  routineRunning_ = false;
  delayedPending_ = false;
}

void Detonator::OnSceneStart() {
  if (usePoolManager && pooling::PoolManager::Instance() == nullptr) {
    usePoolManager = false;
    engine::Log::Warning(
        "Cannot pool explosions or hit effects as there isn't a PoolManager in the scene. Please add one to use "
        "pooling, or set the usePoolManager field on this component to False.");
  }
}

void Detonator::Detonate(const engine::Vector3& position, const engine::Vector3& forward, bool specified) {
  detonationPosition = position;
  specifiedDetonationPosition = specified;
  detonationRotation = engine::LookRotation(forward, GetTransform().Up());
  // One detonation per reset: a repeated call neither moves the object nor restarts the wait.
  if (detonationState != DetonationState::Reset) return;
  GetTransform().SetPosition(position);
  // On an inactive object the state stays Reset, so it can still detonate later.
  if (Owner().IsActiveInHierarchy()) StartDetonationRoutine();
}

void Detonator::Detonate() {
  const engine::Transform& t = GetTransform();
  Detonate(t.Position(), t.Forward(), false);
}

// The surface normal serves as forward, so what is spawned faces away from the surface struck.
void Detonator::Detonate(const engine::RaycastHit& hit) { Detonate(hit.point, hit.normal, true); }

void Detonator::Detonate(float delay) {
  if (!IsActiveAndEnabled()) return;
  // There is one pending delay: a second call replaces the first.
  delayedPending_ = true;
  delayedTime_ = engine::Time::SinceStart() + delay;
  delayedStartFrame_ = engine::Time::FrameCount();
}

void Detonator::StartDetonationRoutine() {
  SetDetonationState(DetonationState::Detonating);
  // The detonated stage can have hidden the object already (a zero-length chain of listeners).
  if (!IsActiveAndEnabled()) return;
  // The start frame is kept beside the end time: a duration of 0 begun in frame 100 ends in frame
  // 101.
  routineRunning_ = true;
  routineEndTime_ = engine::Time::SinceStart() + detonatingDuration;
  routineStartFrame_ = engine::Time::FrameCount();
}

void Detonator::OnFrame() {
  const double now = engine::Time::SinceStart();
  const std::uint64_t frame = engine::Time::FrameCount();
  // Every wait lasts at least one frame, a wait of 0 s included.
  if (routineRunning_ && frame > routineStartFrame_ && now >= routineEndTime_) {
    // Cleared before the stage change, so a wait begun by a listener is not wiped out afterwards.
    routineRunning_ = false;
    SetDetonationState(DetonationState::Detonated);
  }
  if (delayedPending_ && frame > delayedStartFrame_ && now >= delayedTime_) {
    delayedPending_ = false;
    Detonate();
  }
  // Active state is asked again because the steps above may have hidden the object. With a
  // lifetime of 5 s from time 10, this first holds on a frame past 15.
  if (detonateAfterLifetime && IsActiveAndEnabled() && now - lifeTimeStartTime > lifeTime) {
    const engine::Transform& t = GetTransform();
    Detonate(t.Position(), t.Up(), false);  // outside Reset this does nothing
  }
}

void Detonator::SpawnAll(const std::vector<engine::TemplateRef>& templates) {
  const engine::Transform& t = GetTransform();
  // A pose given by the caller is used as stored; otherwise the object's present pose counts, so a
  // moving object spawns the second stage where it has got to.
  const engine::Vector3 position = specifiedDetonationPosition ? detonationPosition : t.Position();
  const engine::Quaternion rotation = specifiedDetonationPosition ? detonationRotation : t.Rotation();
  for (const engine::TemplateRef& ref : templates) {
    // An unset template yields nullptr here and is simply passed over.
    pooling::PoolManager::GetOrSpawn(ref, position, rotation, usePoolManager);
  }
}

void Detonator::SetDetonationState(DetonationState state) {
  switch (state) {
    case DetonationState::Reset:
      OnDetonatorReset();
      onReset.Invoke();
      break;
    case DetonationState::Detonating:
      SpawnAll(detonatingStateSpawnObjects);
      OnDetonating();
      onDetonating.Invoke();
      break;
    case DetonationState::Detonated:
      SpawnAll(detonatedStateSpawnObjects);
      OnDetonated();
      onDetonated.Invoke();
      // Hidden last, once the spawns and listeners are through; the spawned objects are not put
      // under this one, so they stay visible.
      if (disableObjectOnDetonated) Owner().SetActive(false);
      break;
  }
  detonationState = state;
}

}  // namespace tarsk::kestrel
