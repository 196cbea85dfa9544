#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/combat/Levels.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The city traffic controller: the templates the spawner puts down, the caps on what it keeps
// alive and the live counts, and the player the city is built around. The last one created is
// the manager.
class AIContoller : public engine::Component {
 public:
  static engine::Handle<AIContoller> manager;
  static constexpr float kAssignHumansAfter = 10.0f;  ///< seconds until the dummy pedestrians take over

  bool showStatus = true;  ///< the status text; shown only with the developer tools on
  int maxVehicles = 8;
  int maxHumans = 8;
  int maxDragons = 8;
  int currentDragons = 0;
  engine::Handle<engine::SceneObject> playerCamera;  ///< names the player on creation when set
  std::vector<engine::TemplateRef> vehiclesTemplates;  ///< traffic cars; the first two are police cars
  std::vector<engine::TemplateRef> humansTemplates;    ///< pedestrians, the enemy robots
  std::vector<engine::TemplateRef> dummyTemplates;     ///< the pedestrians after the first seconds
  std::vector<engine::TemplateRef> dragons;            ///< the first is spawned
  int currentVehicles = 0;
  int currentHumans = 0;
  engine::Handle<engine::SceneObject> player;  ///< the object whose transform the city follows
  int frameCount = 0;
  float dt = 0.0f;
  float fps = 0.0f;
  float updateRate = 10.0f;  ///< frame-rate samples per second
  std::vector<Levels> levelEnemies;  ///< per career level: indices into humansTemplates
  engine::Handle<engine::Text> statusLabel;  ///< where the status text goes, when shown

  void AssignHumans() { humansTemplates = dummyTemplates; }
  // "Max Humans: 3/8", "Max Vehicles: 2/8" and "FPS: 59.8", a line each.
  std::string StatusText() const;
  bool StatusShown() const;

  void OnCreate() override;
  void OnFrame() override;

 private:
  float assignIn_ = kAssignHumansAfter;
  bool assigned_ = false;
};

}  // namespace game
