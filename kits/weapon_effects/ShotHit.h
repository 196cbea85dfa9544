#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

// One hit of a shot or an explosion on something, as the weapon kit hands it on.
struct ShotHit {
  engine::SceneObject* struck = nullptr;  ///< the body hit (or the collider's object without one)
  engine::Vector3 point{0.0f};
  engine::Vector3 normal{0.0f};
  engine::Vector3 direction{0.0f, 0.0f, 1.0f};  ///< the way the shot flew, or out from the blast
  int damage = 0;
  engine::Handle<engine::SceneObject> owner;  ///< who fired; empty when nobody did
};

}  // namespace kits
