#pragma once
#include "engine/scene/Component.h"

namespace game {

// The city spawner: while enabled, keeps a few traffic cars and pedestrians around the
// player named by the traffic controller. Starts disabled; the objective panel's close
// turns it on.
class CreateAI : public engine::Component {
 public:
  bool createHumans = false;
  bool createVehicles = false;
  int maxVehicles = 4;
  int maxHumans = 4;
  float spawnInterval = 2.0f;  ///< seconds between spawns
  float spawnRadius = 40.0f;

  void OnFrame() override;

 private:
  void SpawnActor(bool vehicle);
  float untilNext_ = 0.0f;
  unsigned counter_ = 0;
};

}  // namespace game
