#include "kits/car_physics/BoatController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/car_physics/Buoyancy.h"
#include "kits/control/ControlState.h"

namespace kits {

float BoatController::ForwardSpeed() const {
  const auto* body = Owner().GetComponent<engine::Rigidbody>();
  return body != nullptr ? glm::dot(body->Velocity(), GetTransform().Forward()) : 0.0f;
}

void BoatController::OnActivate() {
  // A boat put on the water starts at rest wherever the session put it.
  if (auto* body = Owner().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
}

void BoatController::OnFrame() {
  if (wake.empty()) return;
  const auto* floats = Owner().GetComponent<Buoyancy>();
  const float k = floats != nullptr && floats->InWater()
                      ? std::clamp(ForwardSpeed() * 3.6f / std::max(topSpeed, 1.0f), 0.0f, 1.0f)
                      : 0.0f;
  const bool shown = k > 0.05f;
  for (const auto& line : wake) {
    engine::SceneObject* foam = line.Get();
    if (foam == nullptr) continue;
    if (foam->IsActiveSelf() != shown) foam->SetActive(shown);
    if (!shown) continue;
    engine::Transform& t = foam->GetTransform();
    engine::Vector3 scale = t.LocalScale();
    scale.z = wakeLength * k;
    t.SetLocalScale(scale);
  }
}

void BoatController::OnPhysicsStep() {
  auto* body = Owner().GetComponent<engine::Rigidbody>();
  const auto* floats = Owner().GetComponent<Buoyancy>();
  if (body == nullptr || !body->IsRegistered() || floats == nullptr || !floats->InWater()) return;
  const ControlState controls = controls_.Read(canControl);
  const float throttle = ClampAxis(controls.throttle);
  const float steer = ClampAxis(controls.steer);

  engine::Vector3 forward = GetTransform().Forward();
  forward.y = 0.0f;
  if (glm::length(forward) < 1e-4f) return;  // stood on end: nothing to push along
  forward = glm::normalize(forward);
  const engine::Vector3 side(forward.z, 0.0f, -forward.x);
  const float speed = ForwardSpeed();
  const float top = topSpeed / 3.6f * (throttle < 0.0f ? 1.0f / 3.0f : 1.0f);
  // The push fades out near the top speed, so the water's drag need not be what limits it.
  const float fade = std::clamp((top - std::abs(speed)) / std::max(top * 0.15f, 1e-3f), 0.0f, 1.0f);
  if (throttle != 0.0f) body->AddForce(forward * (throttle * thrust * fade), engine::ForceMode::Acceleration);

  // The rudder bites with the water running past it; astern it turns the other way.
  const float bite = std::clamp(std::abs(speed) / 6.0f, 0.25f, 1.0f) * (speed < -0.5f ? -1.0f : 1.0f);
  if (steer != 0.0f) body->AddTorque(engine::Vector3(0.0f, steer * turnRate * bite, 0.0f), engine::ForceMode::Acceleration);

  const engine::Vector3 v = body->Velocity();
  const float slide = glm::dot(v, side);
  body->AddForce(-side * (slide * keelGrip), engine::ForceMode::Acceleration);
}

}  // namespace kits
