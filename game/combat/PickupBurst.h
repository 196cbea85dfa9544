#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

// On a pickup: when it is taken (hidden), a puff of sparks flies off where it was. The sparks
// come from one system shared by the pickups of a kind, moved to the pickup as it goes.
class PickupBurst : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> burst;
  int count = 28;

  void OnDeactivate() override;
};

}  // namespace game
