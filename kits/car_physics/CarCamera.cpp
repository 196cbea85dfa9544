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
  if (car == nullptr || !car->Owner().IsActiveInHierarchy()) return;
  engine::Transform& t = car->GetTransform();
  // Behind the car on the ground plane, whatever its pitch and roll.
  engine::Vector3 back = -t.Forward();
  back.y = 0.0f;
  back = glm::length(back) < 1e-4f ? engine::Vector3(0.0f, 0.0f, -1.0f) : glm::normalize(back);
  engine::Transform& self = GetTransform();
  const engine::Vector3 focus = t.Position() + engine::Vector3(0.0f, 1.0f, 0.0f);
  const engine::Vector3 desired = t.Position() + back * distance + engine::Vector3(0.0f, height, 0.0f);
  self.SetPosition(pullIn.Resolve(focus, desired, &car->Owner(), engine::Time::UnscaledDeltaTime()));
  self.LookAt(focus);
  if (auto* camera = Owner().GetComponent<engine::Camera>()) {
    const float k = std::clamp(std::abs(car->SpeedKmh()) / std::max(1.0f, car->topSpeed), 0.0f, 1.0f);
    camera->fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * k;
  }
}

}  // namespace kits
