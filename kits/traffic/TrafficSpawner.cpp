/*
 * Keeps a road network stocked with cars. OnFrame drops the handles of cars that are gone, then
 * calls SpawnOne until the count or the limit for one frame is reached. SpawnOne draws a random
 * node and a neighbour, picks a point along the lane between them and asks IsFree about it before
 * a car is built, so no car is made for a place that is taken.
 */
#include "kits/traffic/TrafficSpawner.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/RoadLanes.h"
#include "kits/traffic/TrafficCarBuilder.h"
#include "kits/traffic/TrafficManager.h"

namespace kits {

using engine::Vector3;

namespace {
constexpr int kTriesPerCar = 6;
}

TrafficSpawner::TrafficSpawner() = default;
TrafficSpawner::~TrafficSpawner() = default;

int TrafficSpawner::Alive() const {
  return static_cast<int>(std::count_if(cars_.begin(), cars_.end(), [](const auto& h) { return h.Get() != nullptr; }));
}

bool TrafficSpawner::IsFree(const Vector3& at) const {
  // Squared distances are compared and height is left out. With a clearance of 9, a car 5 away in
  // x and 7 in z gives 74, under 81, so the place is taken.
  const float c2 = clearance * clearance;
  bool free = true;
  engine::ForEachRegistered<AIVehicle>([&](AIVehicle& v) {
    const Vector3 p = v.GetTransform().Position();
    const float dx = p.x - at.x, dz = p.z - at.z;
    if (dx * dx + dz * dz < c2) free = false;
  });
  if (!free) return false;
  const TrafficManager* m = manager.Get();
  if (const engine::SceneObject* focus = m != nullptr ? m->Focus() : nullptr) {
    const Vector3 f = focus->GetTransform().Position();
    const float dx = f.x - at.x, dz = f.z - at.z;
    if (dx * dx + dz * dz < awayFromFocus * awayFromFocus) return false;
  }
  return true;
}

bool TrafficSpawner::SpawnOne() {
  const std::vector<Node*> nodes = engine::Registered<Node>();
  if (nodes.empty()) return false;
  auto next = [this] {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
  };
  for (int attempt = 0; attempt < kTriesPerCar; ++attempt) {
    Node& from = *nodes[next() % nodes.size()];
    Node* to = (from.IsTwoWay() && (next() & 1u) != 0u) ? from.previousNode.Get() : from.nextNode.Get();
    // On a two-way road a missing next node falls back to the previous one; on a one-way road the
    // try is spent.
    if (to == nullptr) to = from.IsTwoWay() ? from.previousNode.Get() : nullptr;
    if (to == nullptr) continue;
    // Lies between 0.2 and just under 0.8, which keeps the start away from both nodes; a draw of
    // 500 gives 0.5.
    const float along = 0.2f + 0.6f * static_cast<float>(next() % 1000u) / 1000.0f;
    const Vector3 at = RoadLanes::Start(from, *to) + (to->Position() - from.Position()) * along;
    if (!IsFree(at)) continue;
    engine::SceneObject* car = nullptr;
    if (make) {
      car = &make(made_);
    } else {
      if (!builder_) builder_ = std::make_unique<TrafficCarBuilder>();
      car = &builder_->Build(Owner().GetScene(), nullptr, made_);
    }
    ++made_;
    AIVehicle* driver = car->GetComponent<AIVehicle>();
    if (driver == nullptr) {
      engine::Destroy(car);
      return false;
    }
    driver->wayMove = (to == from.nextNode.Get()) ? (from.IsTwoWay() ? WayMove::Left : WayMove::Center) : WayMove::Right;
    driver->Place(from, *to, along);
    cars_.emplace_back(car);
    return true;
  }
  return false;
}

void TrafficSpawner::OnFrame() {
  // Goes first, since the loop below takes the size of the list as the number of live cars.
  std::erase_if(cars_, [](const auto& h) { return h.Get() == nullptr; });
  for (int i = 0; i < perFrame && static_cast<int>(cars_.size()) < count; ++i) {
    if (!SpawnOne()) break;
  }
}

}  // namespace kits
