#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace tarsk::kestrel {
class Damageable;
class Vehicle;
}  // namespace tarsk::kestrel

namespace game {
class LoadoutVehicleSpawner;
class MyGameManager;
class MyTimer;
class RandomizingScores;
}  // namespace game

namespace content {

class MechBattleHudBars;

// The team battle's screen: both team scores against the target, the match clock and whether
// the player's team is winning; the player mech's hull; the spawn countdown with its slot
// buttons; the respawn countdown; and the result panel with the trophies, final scores and the
// scoreboard, with Home and Restart.
class MechBattleHud : public engine::Component {
 public:
  engine::Handle<engine::Text> status;
  engine::Handle<tarsk::kestrel::Vehicle> playerVehicle;
  engine::Handle<MechBattleHudBars> bars;  ///< the mech's gauges and the target boxes

  static constexpr const char* kFriendlyNames[] = {"Brick", "Vesper"};
  static constexpr const char* kEnemyNames[] = {"Havoc", "Rook", "Talon"};

  /// Builds the screen on its own canvas and wires it to the battle's parts.
  static MechBattleHud& Build(engine::Scene& scene, game::MyGameManager& manager, game::MyTimer& timer,
                              game::RandomizingScores& board, game::LoadoutVehicleSpawner& spawner);

  void OnFrame() override;
};

}  // namespace content
