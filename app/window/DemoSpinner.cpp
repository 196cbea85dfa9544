/*
 * Each frame adds speed times frame time to an angle kept below a full turn, and the orbit
 * position is computed afresh from it, so no drift builds up.
 */
#include "app/window/DemoSpinner.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace app {

void DemoSpinner::OnFrame() {
  float step = degreesPerSecond * engine::Time::DeltaTime();
  angle_ = std::fmod(angle_ + step, 360.0f);
  engine::Transform& t = GetTransform();
  t.Rotate(engine::kUp, step, engine::Space::World);
  if (orbitRadius > 0.0f) {
    float a = glm::radians(angle_);
    t.SetPosition(centre + engine::Vector3(std::cos(a), 0.0f, std::sin(a)) * orbitRadius);
  }
}

}  // namespace app
