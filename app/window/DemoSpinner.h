#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace app {

// Keeps a demo object moving: turns it about the world up axis and, with a radius, carries it
// round a circle about `centre`.
class DemoSpinner : public engine::Component {
 public:
  void OnFrame() override;

  float degreesPerSecond = 45.0f;
  float orbitRadius = 0.0f;
  engine::Vector3 centre{0.0f};

 private:
  float angle_ = 0.0f;
};

}  // namespace app
