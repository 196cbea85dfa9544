/*
 * Each late frame takes the car if one is set, else the other vehicle, and works out a point
 * behind and above it. The pull-in settles the position between that point and the focus, then the
 * view turns to the focus and widens with speed. The focus is kept for the next frame, as the
 * speed of a vehicle without a car controller is measured from it.
 */
#include "kits/car_physics/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {

void CarCamera::OnActivate() {
  if (auto* view = Owner().GetComponent<engine::Camera>()) view->SetEnabled(true);
}

void CarCamera::OnDeactivate() {
  if (auto* view = Owner().GetComponent<engine::Camera>()) view->SetEnabled(false);
}

void CarCamera::OnLateFrame() {
  CarController* car = playerCar.Get();
  engine::SceneObject* followed = car != nullptr ? &car->Owner() : playerVehicle.Get();
  if (followed == nullptr || !followed->IsActiveInHierarchy()) return;
  const float scale = car != nullptr ? 1.0f : framing;
  engine::Transform& t = followed->GetTransform();
  // Behind the car on the ground plane, whatever its pitch and roll.
  engine::Vector3 back = -t.Forward();
  back.y = 0.0f;
  // Flattening a vehicle stood on end leaves almost no length to normalize, so world -z is used
  // instead.
  back = glm::length(back) < 1e-4f ? engine::Vector3(0.0f, 0.0f, -1.0f) : glm::normalize(back);
  engine::Transform& self = GetTransform();
  const engine::Vector3 focus = t.Position() + engine::Vector3(0.0f, scale, 0.0f);
  const engine::Vector3 desired = t.Position() + back * (distance * scale) + engine::Vector3(0.0f, height * scale, 0.0f);
  const float dt = engine::Time::UnscaledDeltaTime();
  self.SetPosition(pullIn.Resolve(focus, desired, followed, dt));
  self.LookAt(focus);
  if (auto* camera = Owner().GetComponent<engine::Camera>()) {
    // A vehicle that is not a car tells its speed by how far it went since the last frame.
    const float kmh = car != nullptr ? std::abs(car->SpeedKmh())
                      : dt > 0.0f && tracked_ ? glm::distance(focus, lastFocus_) / dt * 3.6f
                                    : 0.0f;
    const float top = car != nullptr ? car->topSpeed : 120.0f;
    // Half the top speed gives k = 0.5, so the default angles give 55 + 20 * 0.5 = 65 degrees.
    const float k = std::clamp(kmh / std::max(1.0f, top), 0.0f, 1.0f);
    camera->fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * k;
  }
  lastFocus_ = focus;
  tracked_ = true;
}

}  // namespace kits
