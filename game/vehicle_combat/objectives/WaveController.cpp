/*
 * Runs one wave from start to wipe-out. Spawn places the group and arms a timer, OnFrame then
 * releases the members by index as the random pauses run out, and the spawners' destroyed events
 * lead to a check of the whole list. The destroyed flag keeps the report to one per run until
 * Spawn or ResetWave clears it.
 */
#include "game/vehicle_combat/objectives/WaveController.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

void WaveController::OnCreate() {
  if (!viewCamera) viewCamera = engine::Camera::Main();
  for (const auto& h : spawners) {
    if (PilotedVehicleSpawn* s = h.Get()) s->onDestroyed.Subscribe([this] { OnWaveMemberDestroyed(); }, this);
  }
}

void WaveController::OnActivate() {
  if (spawnOnEnable) Spawn();
}

engine::Transform& WaveController::SpawnsParent() const {
  engine::SceneObject* parent = spawnsParent.Get();
  return parent != nullptr ? parent->GetTransform() : GetTransform();
}

void WaveController::Spawn() {
  destroyed = false;
  // The group is placed before any member spawns, so members come out at the new place.
  PositionSpawnsInCameraView();
  nextSpawnIndex = 0;
  spawningWave = true;
  GetSpawnInterval();
}

void WaveController::PositionSpawnsInCameraView() {
  // Looked up again when missing: the camera may come into the scene after the wave.
  if (!viewCamera) viewCamera = engine::Camera::Main();
  engine::Camera* camera = viewCamera.Get();
  if (!spawnInCameraView || camera == nullptr || spawners.empty()) return;
  const engine::Transform& view = camera->GetTransform();
  engine::Transform& group = SpawnsParent();
  // Just the parent is moved, so spawn points below it keep their layout within the group.
  group.SetPosition(view.Position() + view.Forward() * spawnDistanceFromCamera);
  engine::Vector3 flat = view.Forward();
  flat.y = 0.0f;
  flat = engine::Normalized(flat);
  // Looking straight up or down there is no heading to take: the world's forward stands in.
  if (glm::length(flat) < 0.01f) flat = engine::kForward;
  const float turn = static_cast<float>(engine::Random::Range(-90, 90));
  // A turn of 0 faces the group back towards the camera; the random turn swings that by up to a
  // quarter circle to either side, level with the ground.
  const engine::Vector3 facing = glm::angleAxis(glm::radians(turn), engine::kUp) * -flat;
  group.SetRotation(engine::LookRotation(facing, engine::kUp));
}

void WaveController::GetSpawnInterval() {
  delayStartTime = engine::Time::SinceStart();
  nextSpawnInterval = engine::Random::Range(minSpawnInterval, maxSpawnInterval);
}

void WaveController::Spawn(int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(spawners.size())) return;
  if (PilotedVehicleSpawn* s = spawners[static_cast<std::size_t>(listIndex)].Get()) s->Spawn();
}

void WaveController::OnFrame() {
  if (!spawningWave) return;
  // Reached on the frame after the last member was released, or at once for an empty list.
  if (nextSpawnIndex >= static_cast<int>(spawners.size())) {
    spawningWave = false;
    return;
  }
  // At most one member per frame, however long the frame was, and the next pause is counted from
  // this spawn.
  if (engine::Time::SinceStart() - delayStartTime >= nextSpawnInterval) {
    Spawn(nextSpawnIndex);
    ++nextSpawnIndex;
    GetSpawnInterval();
  }
}

void WaveController::OnWaveMemberDestroyed() {
  if (destroyed) return;
  for (const auto& h : spawners) {
    // A spawn point that is gone altogether has nothing left to fight.
    if (const PilotedVehicleSpawn* s = h.Get(); s != nullptr && !s->Destroyed()) return;
  }
  // Set before the event, as WavesController asks Destroyed() while handling it.
  destroyed = true;
  onWaveDestroyed.Invoke();
}

}  // namespace tarsk::kestrel
