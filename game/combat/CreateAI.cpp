#include "game/combat/CreateAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/AIContoller.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/DragonNode.h"
#include "game/combat/EnemyCar.h"
#include "game/combat/EnemyRobot.h"
#include "game/shell/MainMenuManager.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"

namespace game {

using engine::Vector3;

namespace {

// Counts down to exactly 0, where the next spawn is due.
void CountDown(float& timer) { timer = std::max(0.0f, timer - engine::Time::DeltaTime()); }

// A template's copy, or none when nothing is registered under its name.
engine::SceneObject* SpawnTemplate(const engine::TemplateRef& ref, const Vector3& at, const engine::Quaternion& rotation) {
  if (!ref.IsSet() || !engine::Runtime::Current().Templates().Has(ref.name)) return nullptr;
  return &engine::Spawn(ref, at, rotation);
}

}  // namespace

void CreateAI::OnCreate() { AICScript = AIContoller::manager; }

void CreateAI::OnSceneStart() {
  engine::SceneObject* camera = playerCamera.Get();
  if (camera == nullptr) return;
  pCamera = camera->GetComponent<engine::Camera>();
  if (!pCamera && camera->GetTransform().ChildCount() > 0) {
    engine::Transform& first = camera->GetTransform().GetChild(0);
    if (first.ChildCount() > 0) pCamera = first.GetChild(0).Owner().GetComponent<engine::Camera>();
  }
}

engine::SceneObject* CreateAI::Player() const {
  if (engine::SceneObject* camera = playerCamera.Get()) return camera;
  const AIContoller* manager = AICScript.Get();
  return manager != nullptr ? manager->player.Get() : nullptr;
}

void CreateAI::showPolice() {
  engine::Log::Info("is Police Enabled");
  isPolice = true;
}

void CreateAI::OnFrame() {
  if (!AICScript) AICScript = AIContoller::manager;
  AIContoller* manager = AICScript.Get();
  const engine::SceneObject* player = Player();
  if (manager == nullptr || player == nullptr) return;
  const Vector3 from = player->GetTransform().Position();
  if (createHumans && !manager->humansTemplates.empty()) {
    if (humanTimer == 0.0f) {
      SpawnHumans();
      humanTimer = enemyInstantiateTime;
    } else {
      CountDown(humanTimer);
    }
  }
  if (createVehicles) {
    if (vehicleTimer == 0.0f) {
      // Road nodes carry no colliders; the node registry is the query, visited without a copy:
      // with no node in range the query runs again next frame.
      engine::ForEachRegistered<kits::Node>([&](kits::Node& node) {
        if (manager->vehiclesTemplates.empty()) return;
        if ((nodeMask & (engine::LayerMask{1} << node.Owner().Layer())) == 0) return;
        const float d = glm::length(node.Position() - from);
        if (d > kNodeRange || d < kVehicleMinDistance) return;
        InstantiateVehicle(node);
        vehicleTimer = InstantiateTime;
      });
    } else {
      CountDown(vehicleTimer);
    }
  }
  if (createDragons) {
    if (dragonTimer != 0.0f) {
      CountDown(dragonTimer);
    } else {
      // A node under the view: the dragon rises into sight rather than dropping in from above.
      const float eye = ViewHeight(from.y);
      engine::ForEachRegistered<DragonNode>([&](DragonNode& node) {
        if (manager->dragons.empty()) return;
        if ((dragonLayer & (engine::LayerMask{1} << node.Owner().Layer())) == 0) return;
        const Vector3 at = node.GetTransform().Position();
        const float d = glm::length(at - from);
        if (d > kNodeRange || d < kDragonMinDistance || at.y >= eye) return;
        InstantiateDragon(node);
        dragonTimer = enemyInstantiateTime;
      });
    }
  }
}

void CreateAI::SpawnHumans() {
  AIContoller& manager = *AICScript;
  const int level = MainMenuManager::LevelNum;
  if (MainMenuManager::modeIndex == 0 && level >= 0 && level <= 2 &&
      static_cast<std::size_t>(level) < manager.levelEnemies.size()) {
    // Copied: a spawn can run a scene callback that changes the lists.
    const std::vector<int> ids = manager.levelEnemies[static_cast<std::size_t>(level)].ememiesAiId;
    for (int id : ids) {
      if (id >= 0 && static_cast<std::size_t>(id) < manager.humansTemplates.size()) {
        CeateAIHumanNew(manager.humansTemplates[static_cast<std::size_t>(id)]);
      }
    }
    return;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(manager.humansTemplates.size()));
  CeateAIHumanNew(manager.humansTemplates[static_cast<std::size_t>(pick)]);
}

void CreateAI::CeateAIHumanNew(const engine::TemplateRef& AIHuman) {
  AIContoller* manager = AICScript.Get();
  // At the cap nothing is put down wherever the point falls: no search of the surface for it.
  if (manager == nullptr || manager->currentHumans >= manager->maxHumans) return;
  // A direction round the spawner, level: one up or down would find only rooftops, where a
  // walker is stranded and counts against the cap for nothing.
  Vector3 direction = engine::Random::InsideUnitSphere();
  direction.y = 0.0f;
  const float length = glm::length(direction);
  direction = length > 1e-5f ? direction / length : Vector3(0.0f, 0.0f, 1.0f);
  const Vector3 point = GetTransform().Position() + direction * kHumanDistance;
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(point, hit, kFindSurface)) return;
  if (hit.position.y > point.y + kStreetRise) return;  // the nearest walkable place is a roof
  PutHuman(AIHuman, hit.position);
}

engine::SceneObject* CreateAI::PutHuman(const engine::TemplateRef& AIHuman, const Vector3& ground) {
  AIContoller* manager = AICScript.Get();
  if (manager == nullptr || manager->currentHumans >= manager->maxHumans) return nullptr;
  // The walker's origin stands above its feet.
  engine::SceneObject* actor =
      SpawnTemplate(AIHuman, ground + Vector3(0.0f, EnemyRobot::kOriginHeight, 0.0f), engine::IdentityRotation());
  if (actor == nullptr) return nullptr;
  manager->currentHumans += 1;
  AiVehicleCreated = actor;
  Dress(*actor, false, false);
  return actor;
}

float CreateAI::ViewHeight(float fallback) const {
  const engine::Camera* view = pCamera.Get();
  if (view == nullptr) view = engine::Camera::Main();
  return view != nullptr ? view->GetTransform().Position().y : fallback;
}

void CreateAI::InstantiateVehicle(kits::Node& CurrentNode) {
  AIContoller* manager = AICScript.Get();
  if (manager == nullptr) return;
  const Vector3 at = CurrentNode.Position();
  bool free = true;
  // At the cap nothing is put down whatever stands there: no query for it.
  const bool full = manager->currentVehicles >= manager->maxVehicles;
  for (const engine::Collider* c : full ? std::vector<engine::Collider*>{}
                                        : engine::Physics::OverlapSphere(at, CurrentNode.widthDistance)) {
    const engine::SceneObject& o = c->Owner();
    const engine::Transform* root = &o.GetTransform();
    while (root->Parent() != nullptr && !root->Owner().CompareTag("Vehicle")) root = root->Parent();
    if (o.CompareTag("Vehicle") || root->Owner().CompareTag("Vehicle")) free = false;
  }
  const auto& templates = manager->vehiclesTemplates;
  // Police cars (the first two) only after showPolice().
  const int first = isPolice ? 0 : 2;
  const int pick = engine::Random::Range(first, static_cast<int>(templates.size()));
  AIVehicle = pick < static_cast<int>(templates.size()) ? templates[static_cast<std::size_t>(pick)] : engine::TemplateRef{};
  if (!free || !AIVehicle.IsSet() || full) return;
  engine::RaycastHit ground;
  // From just above the node, so the road it lies on is found.
  if (!engine::Physics::Raycast(at + Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), ground)) return;
  // The lane and the node it drives to, as the road allows.
  kits::Node* to = nullptr;
  kits::WayMove way = kits::WayMove::Right;
  const char* status = "PreviousPoint";
  if (CurrentNode.IsTwoWay()) {
    randomWay = engine::Random::Range(1, 3);
    if (randomWay == 1) {
      to = CurrentNode.nextNode.Get();
      way = kits::WayMove::Left;
      status = "NextPoint";
    } else {
      to = CurrentNode.previousNode.Get();
    }
  } else {
    to = CurrentNode.nextNode.Get();
  }
  if (to == nullptr) return;  // the road ends here that way: no lane to put it in
  engine::SceneObject* car =
      SpawnTemplate(AIVehicle, ground.point + Vector3(0.0f, 0.5f, 0.0f), CurrentNode.GetTransform().Rotation());
  if (car == nullptr) return;
  manager->currentVehicles += 1;
  car->SetName("AIVehicle");
  AiVehicleCreated = car;
  if (auto* driver = car->GetComponent<kits::AIVehicle>()) {
    driver->wayMove = way;
    driver->Place(CurrentNode, *to, 0.0f);
    driver->status = status;
  }
  Dress(*car, true, false);
}

void CreateAI::InstantiateDragon(DragonNode& CurrentNode) {
  engine::Log::Info("In Dragon Create AI Function");
  AIContoller* manager = AICScript.Get();
  if (manager == nullptr || manager->dragons.empty()) return;
  const Vector3 at = CurrentNode.GetTransform().Position();
  AIVehicle = manager->dragons.front();
  if (manager->currentDragons >= manager->maxDragons) return;  // at the cap: no query for a free node
  for (const engine::Collider* c : engine::Physics::OverlapSphere(at, offsetDistance)) {
    if (c->Owner().CompareTag("Enemy") || c->Owner().CompareTag("Target")) return;
  }
  engine::SceneObject* dragon = SpawnTemplate(AIVehicle, at, engine::IdentityRotation());
  if (dragon == nullptr) return;
  manager->currentDragons += 1;
  AiVehicleCreated = dragon;
  Dress(*dragon, false, true);
}

void CreateAI::Dress(engine::SceneObject& actor, bool vehicle, bool dragon) {
  // A template that brings its own keeps them: a second despawn would count the actor off twice.
  if (actor.GetComponent<DestroySceneObject>() == nullptr) {
    auto& despawn = actor.AddComponent<DestroySceneObject>();
    despawn.vehicle = vehicle;
    despawn.dragon = dragon;
    despawn.human = !vehicle && !dragon;
    despawn.myBody = actor.GetComponentInChildren<engine::Renderer>();
  }
  // The laser car keeps its own hit points.
  if (actor.GetComponent<DamageManager>() != nullptr || actor.GetComponent<EnemyCar>() != nullptr) return;
  // Shots, blasts and knock-overs can kill it: a car leaves a wreck, an enemy or a dragon a burst.
  auto& damage = actor.AddComponent<DamageManager>();
  damage.isTrafficCar = vehicle;
  damage.isEnemy = !vehicle;
  damage.destroyedCar = {"CarWreck"};
  const bool winter = MainMenuManager::modeIndex == 4;
  damage._enemyType = winter ? EnemyType::Winter_Enemy : EnemyType::Summer_Enemy;
  damage.Effect = {{winter ? "WinterEnemyExplosion" : "EnemyExplosion"}};
}

}  // namespace game
