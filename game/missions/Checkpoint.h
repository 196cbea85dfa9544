#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace game {

// On a trigger volume: anything entering it calls CheckpointActivated, when the scene set one.
class Checkpoint : public engine::Component {
 public:
  std::function<void()> CheckpointActivated;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
