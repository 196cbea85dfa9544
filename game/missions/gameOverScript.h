#pragma once
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// On a hazard (a pit, a live cable, a crusher): the player's form touching it, by collision or
// through a trigger, fails the level. A wheel that touches it counts for the car it belongs to.
class gameOverScript : public engine::Component {
 public:
  // For a wheel-contact hook: fails the level at once.
  void OnWheelHit();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Touched(engine::SceneObject& toucher);
};

}  // namespace game
