/*
 * Starts waves by index and gathers their reports into one. The three ways to start a wave all end
 * in SpawnWave, which records the index that SpawnNextWave continues from.
 */
#include "game/vehicle_combat/objectives/WavesController.h"

#include "engine/core/Random.h"

namespace tarsk::kestrel {

void WavesController::OnCreate() {
  for (const auto& h : waveControllers) {
    if (WaveController* w = h.Get()) w->onWaveDestroyed.Subscribe([this] { OnWaveDestroyed(); }, this);
  }
}

void WavesController::SpawnWave(int index) {
  if (index < 0 || index >= static_cast<int>(waveControllers.size())) return;
  if (WaveController* w = waveControllers[static_cast<std::size_t>(index)].Get()) w->Spawn();
  // Recorded even when the wave itself is gone, so SpawnNextWave moves past the gap.
  lastSpawnedWaveIndex = index;
}

void WavesController::SpawnRandomWave() {
  if (waveControllers.empty()) return;
  SpawnWave(engine::Random::Range(0, static_cast<int>(waveControllers.size())));
}

void WavesController::SpawnNextWave() {
  // The initial -1 gives wave 0. With three waves and 2 last started, index becomes 3, which ends
  // the run or wraps to 0.
  int index = lastSpawnedWaveIndex + 1;
  if (index >= static_cast<int>(waveControllers.size())) {
    if (!loopWaves) return;
    ResetWaves();
    index = 0;
  }
  SpawnWave(index);
}

void WavesController::ResetWaves() {
  for (const auto& h : waveControllers) {
    // Clears the flags alone; vehicles already out are not touched.
    if (WaveController* w = h.Get()) w->ResetWave();
  }
  wavesDestroyed = false;
}

void WavesController::OnWaveDestroyed() {
  if (wavesDestroyed) return;
  for (const auto& h : waveControllers) {
    // A wave not yet started is not destroyed either, so it holds the report back.
    if (const WaveController* w = h.Get(); w != nullptr && !w->Destroyed()) return;
  }
  wavesDestroyed = true;
  onWavesDestroyed.Invoke();
}

}  // namespace tarsk::kestrel
