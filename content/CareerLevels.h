#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/Levels.h"
#include "game/session/CareerModeLevels.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class AIContoller;
class MainManager;
}  // namespace game

namespace content {

// The ten career levels of the city: each one's objective, the enemies it sends and the part
// of the city it is fought in. The first three open with a cutscene (CareerCutscenes) and are
// won by a number of kills; the later ones by points, against their own mix of enemies.
class CareerLevels {
 public:
  struct Level {
    std::string place;             ///< the part of the city, as the cutscene and objective name it
    game::CareerModeLevels record;  ///< objective text, kills (levels 1 to 3), aircraft start
    int points = 0;                ///< the points target (it decides from level 4 on)
    game::Levels enemies;          ///< indices into the city's enemy templates
    engine::Vector3 start{0.0f};   ///< where the robot is put down, on a street
    float heading = 0.0f;          ///< degrees about the vertical, 0 facing +Z
    engine::Vector3 spawner{0.0f}; ///< the centre the enemies come from
  };

  static const std::vector<Level>& Table();

  // Gives the session controller and the traffic controller the levels, moves the robot, the
  // victory stage and the spawner to the level being played, and builds the intro cutscenes.
  static void Build(engine::Scene& scene, engine::SceneObject& world, game::MainManager& main,
                    game::AIContoller& traffic);
};

}  // namespace content
