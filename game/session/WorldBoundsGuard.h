#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

// The safety net under the city: whichever of the player's forms is shown and has dropped
// below `killHeight` is put back on the nearest point of a street, at rest, upright, facing
// the way it faced.
class WorldBoundsGuard : public engine::Component {
 public:
  // A street's centre line on the ground plane (x, z).
  struct Street {
    engine::Vector2 from{0.0f};
    engine::Vector2 to{0.0f};
  };

  std::vector<engine::Handle<engine::SceneObject>> forms;
  std::vector<Street> streets;
  float killHeight = -20.0f;
  float dropHeight = 0.5f;  ///< above the street's surface, so the form settles onto it

  void OnFrame() override;

  // The nearest point on a street's centre line; the position itself when there are none.
  engine::Vector3 NearestStreetPoint(const engine::Vector3& position) const;
  void ReturnToStreet(engine::SceneObject& form) const;
};

}  // namespace game
