#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// The active object tagged "Player" (the player's form in play), as the enemies look it up
// every frame. The answer is kept for the frame, and found through the player forms' shared
// health, so a crowd of enemies asking costs one lookup, not a search of the scene each.
class PlayerLookup {
 public:
  // nullptr while no form is in play (during a transformation).
  static engine::SceneObject* Tagged();
};

}  // namespace game
