#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

class Node;
class TrafficCarBuilder;
class TrafficManager;

// Keeps `count` cars on the road network: each frame it puts a few new ones on free stretches
// of lane, away from the focus so none appears in front of the player, until the count is
// reached again (a car destroyed, or one that left, is made up for). Cars come from the kit's
// car builder unless a scene hands it its own.
class TrafficSpawner final : public engine::Component {
 public:
  using Make = std::function<engine::SceneObject&(int variant)>;

  int count = 20;
  int perFrame = 8;             ///< cars put down in one frame at most
  float clearance = 9.0f;       ///< metres to the nearest car for a place to count as free
  float awayFromFocus = 60.0f;  ///< metres from the manager's focus, at least
  engine::Handle<TrafficManager> manager;
  Make make;                    ///< builds one car; the kit's builder when empty

  TrafficSpawner();
  ~TrafficSpawner() override;

  // Cars alive that this spawner put down.
  int Alive() const;
  // Puts one car down on a free place; false when none was found this time.
  bool SpawnOne();

  void OnFrame() override;

 private:
  bool IsFree(const engine::Vector3& at) const;

  std::vector<engine::Handle<engine::SceneObject>> cars_;
  std::unique_ptr<TrafficCarBuilder> builder_;
  std::uint32_t rng_ = 12345u;
  int made_ = 0;
};

}  // namespace kits
