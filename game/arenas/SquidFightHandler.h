#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace kits {
class AiHitController;
}  // namespace kits

namespace game {

class CreateAI;
class RobotEnemyAICustom;

// The squid fight. Two roles in one component: on the area's trigger it starts and ends the
// fight as the robot walks in and out; as the fight manager (the one the area names, or the
// area itself) it keeps the live squids and squid robots and wakes them, puts them to sleep,
// and replaces each one killed 3 s later, so the fight goes on while the robot stays. While the
// robot is inside, the city's enemy robots are gone and no more are put down, and the robot
// fights in kung-fu mode.
class SquidFightHandler : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  static constexpr double kRespawnSeconds = 3.0;

  static engine::Handle<SquidFightHandler> instance;  ///< the area last entered
  // The area last entered, or, before any was, the scene's first fight: a squid killed before
  // the robot ever came still has someone to replace it.
  static SquidFightHandler* Current();

  // ---- configured ----
  engine::Handle<SquidFightHandler> _squidFightHandler;  ///< the fight this area drives; none: itself
  std::vector<engine::Handle<RobotEnemyAICustom>> _robotEnemyAiCustom;  ///< the live squids
  std::vector<engine::Handle<kits::AiHitController>> _fsmBC;            ///< the live squid robots
  engine::Handle<CreateAI> _createAIRobot;
  std::vector<Object> squidSpawningMachines;
  std::vector<Object> squidSpawnPoints;
  engine::TemplateRef squidTemplate, squidRobotTemplate;
  // ---- code-set ----
  bool fightOn = false;          ///< the robot is inside; replacements come awake
  int squidsDestroyed = 0;       ///< kills reported to this fight, for the HUD and the logs
  int squidRobotsDestroyed = 0;

  SquidFightHandler();

  // Called by the damage receivers and scene events; an area hands them to its fight.
  void AddSquidToList(RobotEnemyAICustom* squid);
  void RemoveSquidFromList(RobotEnemyAICustom* squid);
  void AddSquidRobotToList(kits::AiHitController* robot);
  void RemoveSquidRobotFromList(kits::AiHitController* robot);
  void StopSpawningAI();
  void StartSpawningAI();
  void EnableSquidFight();
  void DisableSquidFight();
  void EnableSquidSpawnMachines();
  void DisableSquidSpawnMachine();
  void SpawnSquid();
  void SpawnSquidRobot();

  // The fight this component drives: the one it names, or itself.
  SquidFightHandler& Fight();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void ResetForTests() { instance = {}; }

 private:
  static bool IsRobot(const engine::Collider& other);
  // Puts a copy of `templ` down at a random spawn point, awake if the fight is on; nullptr
  // without spawn points or a template.
  engine::SceneObject* SpawnAtRandomPoint(const engine::TemplateRef& templ);
  void RemoveOrdinaryEnemies();
  // A squid's chase, or a squid robot's behaviour controller with the AI it drives, woken or
  // put to sleep; asleep, its legs stand still.
  static void SetAwake(RobotEnemyAICustom& squid, bool awake);
  static void SetAwake(kits::AiHitController& robot, bool awake);
};

}  // namespace game
