#include "kits/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/TrafficLight.h"

namespace kits {

using engine::Vector3;

namespace {
// Headings closer than this (cosine) are one car following another, not crossing it.
constexpr float kFollowing = 0.7f;
}  // namespace

bool TrafficManager::InWay(const Car& self, const Car& other, float& along) const {
  const Vector3 rel(other.position.x - self.position.x, 0.0f, other.position.z - self.position.z);
  along = rel.x * self.heading.x + rel.z * self.heading.z;
  if (along <= 0.0f || along > lookAhead) return false;
  const float side = std::abs(rel.x * self.heading.z - rel.z * self.heading.x);
  return side < laneHalfWidth;
}

float TrafficManager::GapAhead(std::size_t i) const {
  const Car& self = cars_[i];
  float best = std::numeric_limits<float>::infinity();
  grid_.ForNear(self.position, [&](int index) {
    const std::size_t j = static_cast<std::size_t>(index);
    if (j == i) return;
    const Car& other = cars_[j];
    float along = 0.0f;
    if (!InWay(self, other, along)) return;
    // A car going across (or against) this one's way: of the two, the one found first in the
    // registry goes and the other waits. One order for every pair, so no ring of cars in a
    // junction can each wait for the next for ever.
    const float parallel = self.heading.x * other.heading.x + self.heading.z * other.heading.z;
    if (parallel < kFollowing && j > i) return;
    best = std::min(best, along - self.halfLength - other.halfLength);
  });
  if (const Node* next = self.vehicle->nextNode.Get()) {
    // A light against it at the node it drives to: its stop line stands in the way like a car.
    if (const TrafficLight* light = next->Owner().GetComponent<TrafficLight>()) {
      const Vector3 front = self.position + self.heading * self.halfLength;
      best = std::min(best, light->StopAhead(front, self.heading, self.vehicle->Speed(), self.vehicle->braking * 0.5f));
    }
  }
  if (hasFocus_) {
    // Nobody drives into the player: it stands in the way like a car would.
    const Car player{nullptr, focusAt_, self.heading, focusRadius};
    float along = 0.0f;
    if (InWay(self, player, along)) best = std::min(best, along - self.halfLength - focusRadius);
  }
  return best;
}

void TrafficManager::SwitchModes() {
  const engine::SceneObject* focus = focus_.Get();
  const Vector3 at = focus != nullptr ? focus->GetTransform().Position() : Vector3(0.0f);
  const float near2 = nearRange * nearRange, far2 = farRange * farRange;
  int switches = 0;
  driven_ = moved_ = 0;
  for (Car& car : cars_) {
    AIVehicle& v = *car.vehicle;
    bool want = v.IsDriven();
    if (focus == nullptr) {
      want = false;
    } else {
      const float dx = car.position.x - at.x, dz = car.position.z - at.z;
      const float d2 = dx * dx + dz * dz;
      if (d2 < near2) want = true;
      if (d2 > far2) want = false;
    }
    if (want != v.IsDriven() && switches < switchesPerStep) {
      v.SetDriven(want);
      ++switches;
    }
    (v.IsDriven() ? driven_ : moved_) += 1;
  }
}

void TrafficManager::OnPhysicsStep() {
  if (follow) {
    if (engine::SceneObject* f = follow()) focus_ = f;
  }
  cars_.clear();
  engine::ForEachRegistered<AIVehicle>([&](AIVehicle& v) {
    if (!v.HasRoute()) return;
    cars_.push_back({&v, v.GetTransform().Position(), v.Heading(), v.length * 0.5f});
  });
  SwitchModes();
  const engine::SceneObject* focus = focus_.Get();
  hasFocus_ = stopForFocus && focus != nullptr;
  if (hasFocus_) focusAt_ = focus->GetTransform().Position();
  grid_.SetCellSize(std::max(lookAhead, 5.0f) + 1.0f);
  grid_.Clear();
  for (std::size_t i = 0; i < cars_.size(); ++i) grid_.Add(cars_[i].position, static_cast<int>(i));
  grid_.Finish();
  const float dt = engine::Time::DeltaTime();
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    TrafficAhead ahead;
    ahead.gap = GapAhead(i);
    cars_[i].vehicle->Step(dt, ahead);
  }
}

}  // namespace kits
