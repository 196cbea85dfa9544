#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class Camera;
class Collider;
class SceneObject;
}  // namespace engine

namespace kits {
class Node;
}  // namespace kits

namespace game {

class AIContoller;
class DragonNode;

// The city spawner: keeps the city round the player populated with the traffic controller's
// templates, up to its caps: pedestrians (the enemy robots) on the walkable surface 100 m out,
// traffic cars on free road nodes 40 to 100 m from the player, dragons at dragon nodes. Each
// kind has its own countdown. Starts disabled; the objective panel's close turns it on.
class CreateAI : public engine::Component {
 public:
  static constexpr float kHumanDistance = 100.0f;    ///< from the spawner, where a pedestrian is looked for
  static constexpr float kFindSurface = 30.0f;       ///< from there to the walkable surface
  static constexpr float kStreetRise = 3.0f;         ///< highest a pedestrian is put above the spawner
  static constexpr float kNodeRange = 100.0f;        ///< road and dragon nodes within this of the player
  static constexpr float kVehicleMinDistance = 40.0f;
  static constexpr float kDragonMinDistance = 25.0f;

  engine::LayerMask nodeMask = engine::LayerMasks::kEverything;
  float InstantiateTime = 2.0f;       ///< seconds between vehicle spawns
  float enemyInstantiateTime = 2.0f;  ///< seconds between pedestrian and dragon spawns
  bool createVehicles = true;
  bool createHumans = true;
  bool createDragons = false;
  float offsetDistance = 25.0f;  ///< free radius round a dragon node
  float vehicleTimer = 0.0f;
  float humanTimer = 0.0f;
  float dragonTimer = 0.0f;
  engine::Handle<AIContoller> AICScript;
  engine::Handle<engine::SceneObject> AiVehicleCreated;  ///< the last actor spawned
  engine::TemplateRef AIVehicle;                         ///< the last template chosen
  int randomWay = 0;
  std::vector<engine::Collider*> selectedCollider;  ///< of the last node query (none: nodes come from the registry)
  engine::Handle<engine::SceneObject> playerCamera;  ///< none: the controller's player
  engine::Handle<engine::Camera> pCamera;
  engine::LayerMask dragonLayer = engine::LayerMasks::kEverything;
  bool isPolice = false;

  void CeateAIHumanNew(const engine::TemplateRef& AIHuman);
  // Puts a pedestrian of the template down standing on `ground` (a walkable point), counted and
  // dressed like every other, while the cap allows; the actor or nullptr.
  engine::SceneObject* PutHuman(const engine::TemplateRef& AIHuman, const engine::Vector3& ground);
  void InstantiateVehicle(kits::Node& CurrentNode);
  void InstantiateDragon(DragonNode& CurrentNode);
  // From now on police cars are among the traffic.
  void showPolice();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;

 private:
  engine::SceneObject* Player() const;
  // The height of the view dragon nodes must lie under: the player's camera, the main camera
  // without one, `fallback` without either.
  float ViewHeight(float fallback) const;
  void SpawnHumans();
  // Damage, death and the far-away despawn, on every actor the spawner puts down.
  void Dress(engine::SceneObject& actor, bool vehicle, bool dragon);
};

}  // namespace game
