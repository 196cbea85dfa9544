#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Turns its object every frame by `RotationTransform` x `RotationSpeed` degrees a second, about its own axes.
class GenericRotation : public engine::Component {
 public:
  engine::Vector3 RotationTransform{0.0f};
  float RotationSpeed = 0.0f;

  void OnFrame() override;
};

}  // namespace game
