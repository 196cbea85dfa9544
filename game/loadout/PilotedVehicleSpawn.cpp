/*
 * Brings a pilot and a vehicle together, and does so again after the vehicle's destruction. Spawn
 * takes each from a scene reference, a pool, a new copy or the copy of an earlier spawn, resets
 * their state, seats the pilot and subscribes to the vehicle. That subscription sets the destroyed
 * flag and the start time, which OnFrame watches to call Spawn once more.
 */
#include "game/loadout/PilotedVehicleSpawn.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/pooling/PoolManager.h"

namespace tarsk::kestrel {

namespace {

// A pooled copy, or nullptr when the pool is not asked for or there is none.
engine::SceneObject* FromPool(bool usePool, const engine::TemplateRef& ref, const engine::Vector3& position,
                              const engine::Quaternion& rotation, engine::Transform* parent) {
  pooling::PoolManager* pools = pooling::PoolManager::Instance();
  if (!usePool || pools == nullptr || !ref.IsSet()) return nullptr;
  return pools->Get(ref, position, rotation, parent);
}

// A new copy under parent (or at the origin of the world), facing the parent's way.
engine::SceneObject* Fresh(const engine::TemplateRef& ref, engine::Transform* parent) {
  if (!ref.IsSet()) return nullptr;
  engine::SceneObject& o = parent != nullptr ? engine::Spawn(ref, *parent) : engine::Spawn(ref);
  o.GetTransform().SetLocalPose(engine::Vector3(0.0f), engine::IdentityRotation());
  return &o;
}

}  // namespace

engine::Transform& PilotedVehicleSpawn::SpawnTransform() const {
  engine::SceneObject* at = spawnTransform.Get();
  return at != nullptr ? at->GetTransform() : GetTransform();
}

void PilotedVehicleSpawn::OnSceneStart() {
  if (spawnOnStart) Spawn();
}

GameAgent* PilotedVehicleSpawn::TakePilot() {
  if (!instantiatePilot) return pilotReference.Get();
  engine::Transform* parent = parentPilotToSpawnTransform ? &SpawnTransform() : nullptr;
  const engine::Vector3 origin(0.0f);
  // A pool copy wins over the remembered one, so with a pool a respawn may bring a different
  // pilot.
  if (engine::SceneObject* o = FromPool(usePool, pilotTemplate, origin, engine::IdentityRotation(), parent)) {
    return o->GetComponent<GameAgent>();
  }
  // Reached without a pool copy: a new pilot is made on the first spawn, or when the last one's
  // object is gone; otherwise the same one returns.
  if (!spawnedPilot) {
    engine::SceneObject* o = Fresh(pilotTemplate, parent);
    return o != nullptr ? o->GetComponent<GameAgent>() : nullptr;
  }
  return spawnedPilot.Get();
}

Vehicle* PilotedVehicleSpawn::TakeVehicle() {
  if (!instantiateVehicle) return vehicleReference.Get();
  engine::Transform& at = SpawnTransform();
  engine::Transform* parent = parentVehicleToSpawnTransform ? &at : nullptr;
  if (engine::SceneObject* o = FromPool(usePool, vehicleTemplate, at.Position(), at.Rotation(), parent)) {
    o->GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
    return o->GetComponent<Vehicle>();
  }
  if (!spawnedVehicle) {
    engine::SceneObject* o = Fresh(vehicleTemplate, parent);
    return o != nullptr ? o->GetComponent<Vehicle>() : nullptr;
  }
  return spawnedVehicle.Get();
}

void PilotedVehicleSpawn::Spawn() {
  spawnedPilot = TakePilot();
  spawnedVehicle = TakeVehicle();
  GameAgent* pilot = spawnedPilot.Get();
  Vehicle* vehicle = spawnedVehicle.Get();
  // Both handles are stored by now, but nothing is revived, seated or announced unless the pair is
  // complete.
  if (pilot == nullptr || vehicle == nullptr) {
    engine::Log::Error("PilotedVehicleSpawn on " + Name() + ": no pilot or no vehicle to spawn");
    return;
  }
  // A reused pilot or vehicle may come back dead or destroyed, so both are restored before the
  // pilot is seated.
  if (pilot->isDead) pilot->Revive();
  if (vehicle->Destroyed()) vehicle->Restore();
  vehicle->Owner().SetActive(true);
  if (auto* body = vehicle->Owner().GetComponent<engine::Rigidbody>()) {
    // A reused body may still carry motion from before the destruction.
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  // Left set, this would make OnFrame spawn again on the next frame.
  destroyed = false;
  if (pilot->GetVehicle() != vehicle) pilot->EnterVehicle(vehicle);
  created = true;
  // A respawn can return the same vehicle; subscribing again would run OnVehicleDestroyed twice
  // for one loss.
  if (listenedVehicle_.Get() != vehicle) {
    listenedVehicle_ = vehicle;
    vehicle->onDestroyed.Subscribe([this] { OnVehicleDestroyed(); }, this);
  }
  spawned = true;
  onSpawned.Invoke();
}

void PilotedVehicleSpawn::OnVehicleDestroyed() {
  destroyed = true;
  onDestroyed.Invoke();
  spawnTransform = &Owner();
  respawnStartTime = engine::Time::SinceStart();
}

void PilotedVehicleSpawn::OnFrame() {
  // With respawnTime 3, a vehicle lost at 10.0 returns on the first frame at 13.0 or later.
  if (destroyed && respawnAfterTime && engine::Time::SinceStart() - respawnStartTime >= respawnTime) Spawn();
}

}  // namespace tarsk::kestrel
