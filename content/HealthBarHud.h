#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {
class HealthHud;
}  // namespace kits

namespace content {

// The HUD's health bar: the one life the player's forms share, as a red bar and "now/max".
class HealthBarHud {
 public:
  static kits::HealthHud& Build(engine::SceneObject& parent);
};

}  // namespace content
