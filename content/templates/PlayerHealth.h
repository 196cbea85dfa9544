#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// What makes a player form mortal: the kit's health (the HUD bar), a damage receiver whose
// hit points fail the level at 0, the handler that shares one life across the forms, and the
// fire a dead form burns with.
class PlayerHealth {
 public:
  enum class Form { robot, octopus, truck, car, flyingCar, dino, dragon };
  static void Equip(engine::SceneObject& form, Form which);
};

}  // namespace content
