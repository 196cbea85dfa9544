#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/objectives/WaveController.h"

namespace tarsk::kestrel {

// A set of waves started in order, at random or in a loop, that reports once every wave is
// wiped out. It remembers only the last wave it started.
class WavesController : public engine::Component {
 public:
  std::vector<engine::Handle<WaveController>> waveControllers;
  bool loopWaves = false;
  int lastSpawnedWaveIndex = -1;
  bool wavesDestroyed = false;
  Event<> onWavesDestroyed;

  const std::vector<engine::Handle<WaveController>>& WaveControllers() const { return waveControllers; }
  int LastSpawnedWaveIndex() const { return lastSpawnedWaveIndex; }

  /// Nothing for an index outside the list.
  virtual void SpawnWave(int index);
  virtual void SpawnRandomWave();
  /// The wave after the last one started; after the last wave, wave 0 again when looping.
  virtual void SpawnNextWave();
  virtual void ResetWaves();
  virtual void OnWaveDestroyed();

  void OnCreate() override;
};

}  // namespace tarsk::kestrel
