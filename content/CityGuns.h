#pragma once
#include <cstddef>

#include "kits/weapon_effects/Projectile.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace kits {
class ProjectilePool;
}  // namespace kits

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The robot's guns in the city: a gatling and a constant beam on each arm (the gatlings in hand
// first), the aim that raises them, the switch between the pairs, the car's forward laser, the
// pools of rounds and flashes they all draw from, and their controls: on the robot's shooting
// buttons "Fire" (held) and "Switch gun" with the gun in hand pictured, on the car's canvas
// "Laser" (held); keys Left Ctrl or the left mouse button (fire), G (switch), U (laser).
class CityGuns {
 public:
  static constexpr const char* kFireButton = "GunFireButton";
  static constexpr const char* kSwitchButton = "SwitchGunButton";
  static constexpr const char* kLaserButton = "LaserButton";
  static constexpr const char* kSwitchKey = "G";
  static constexpr std::size_t kShotCapacity = 128;

  static void Build(engine::Scene& scene, game::MainManager& main);

  // The gatling's explosive rounds.
  static kits::ShotSettings GattlingRound();
  // A pool of rounds whose hits go to the damage receivers as "ApplyDamage", with its flashes and
  // the camera's shake at blasts near it.
  static kits::ProjectilePool& ShotPool(engine::SceneObject& holder, std::size_t capacity);
};

}  // namespace content
