#pragma once
#include "engine/scene/Component.h"

namespace game {

// Spins its object about its own up axis, `rotationVelocityZ` degrees a second.
class RotatorX : public engine::Component {
 public:
  float rotationVelocityZ = 100.0f;

  void OnFrame() override;
};

}  // namespace game
