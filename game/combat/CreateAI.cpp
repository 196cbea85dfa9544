#include "game/combat/CreateAI.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/AIContoller.h"
#include "game/combat/ActorBody.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/EnemyRobot.h"
#include "game/shell/MainMenuManager.h"

namespace game {

void CreateAI::OnFrame() {
  untilNext_ -= engine::Time::DeltaTime();
  if (untilNext_ > 0.0f) return;
  untilNext_ = spawnInterval;
  AIContoller* manager = AIContoller::manager.Get();
  if (manager == nullptr || !manager->player) return;
  if (createVehicles && manager->vehicles < maxVehicles) {
    SpawnActor(true);
  } else if (createHumans && manager->humans < maxHumans) {
    SpawnActor(false);
  }
}

void CreateAI::SpawnActor(bool vehicle) {
  AIContoller& manager = *AIContoller::manager;
  // Spread the actors round the player at fixed angles, so runs repeat.
  const float angle = static_cast<float>(counter_++) * 2.39996f;
  const engine::Vector3 at = manager.player->GetTransform().Position() +
                             engine::Vector3(std::sin(angle), 0.0f, std::cos(angle)) * spawnRadius;
  engine::SceneObject& actor = engine::CreateObject(vehicle ? "TrafficCar" : "Pedestrian");
  actor.SetTag(vehicle ? "Vehicle" : "Untagged");
  actor.GetTransform().SetPosition(at + engine::Vector3(0.0f, vehicle ? 0.6f : 0.9f, 0.0f));
  engine::Renderer& body = vehicle ? ActorBody::Car(actor, counter_) : EnemyRobot::Build(actor, EnemyRobot::Pick(counter_));
  auto& despawn = actor.AddComponent<DestroySceneObject>();
  despawn.vehicle = vehicle;
  despawn.human = !vehicle;
  despawn.myBody = &body;
  // Shots, blasts and knock-overs can kill it: a car leaves a wreck, an enemy a burst.
  auto& damage = actor.AddComponent<DamageManager>();
  damage.isTrafficCar = vehicle;
  damage.isEnemy = !vehicle;
  damage.destroyedCar = {"CarWreck"};
  const bool winter = MainMenuManager::modeIndex == 4;
  damage._enemyType = winter ? EnemyType::Winter_Enemy : EnemyType::Summer_Enemy;
  damage.Effect = {{winter ? "WinterEnemyExplosion" : "EnemyExplosion"}};
  (vehicle ? manager.vehicles : manager.humans) += 1;
}

}  // namespace game
