#include "game/combat/CityActors.h"

#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/AIContoller.h"
#include "game/combat/EnemyCar.h"
#include "game/combat/EnemyRobot.h"
#include "kits/traffic/TrafficCarBuilder.h"

namespace game {

namespace {

const kits::TrafficCarBuilder& Cars() {
  static const kits::TrafficCarBuilder builder;  // its paints are shared by every car
  return builder;
}

}  // namespace

void CityActors::RegisterTemplates(engine::ObjectTemplates& templates) {
  int variant = 0;
  for (const char* name : kPoliceCars) {
    if (!templates.Has(name)) {
      templates.Register(name, [variant](engine::SceneObject& root) { Cars().Dress(root, variant, true); });
    }
    ++variant;
  }
  variant = 0;
  for (const char* name : kTrafficCars) {
    if (!templates.Has(name)) {
      templates.Register(name, [variant](engine::SceneObject& root) { Cars().Dress(root, variant); });
    }
    ++variant;
  }
  // The enemies' own registration when it has them (the laser car among them); the bare robots
  // otherwise (the spawner gives every actor its damage and despawn).
  if (!templates.Has(EnemyRobot::kLaserCar)) templates.Register(EnemyRobot::kLaserCar, &EnemyCar::Build);
  const EnemyRobot::Kind kinds[] = {EnemyRobot::Kind::Brawler, EnemyRobot::Kind::Gunner, EnemyRobot::Kind::Ranged};
  for (int i = 0; i < 3; ++i) {
    if (!templates.Has(kEnemies[i])) {
      templates.Register(kEnemies[i], [kind = kinds[i]](engine::SceneObject& root) { EnemyRobot::Build(root, kind); });
    }
  }
}

void CityActors::Configure(AIContoller& controller) {
  EnemyRobot::RegisterTemplates();
  RegisterTemplates(engine::Runtime::Current().Templates());
  controller.vehiclesTemplates.clear();
  for (const char* name : kPoliceCars) controller.vehiclesTemplates.push_back({name});
  for (const char* name : kTrafficCars) controller.vehiclesTemplates.push_back({name});
  controller.humansTemplates.clear();
  for (const char* name : kEnemies) controller.humansTemplates.push_back({name});
  // The city has no lighter pedestrians: the same enemies, in the same order, so the levels'
  // indices mean the same after the switch.
  controller.dummyTemplates = controller.humansTemplates;
  // The third level brings the laser car in; later levels and the other modes draw from all four.
  controller.levelEnemies = {{"1", {0}}, {"2", {0, 1}}, {"3", {0, 1, 2, 3}}};
  controller.dragons = {{kDragon}};
}

}  // namespace game
