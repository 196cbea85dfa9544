#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/objectives/ObjectiveController.h"
#include "game/vehicle_combat/objectives/UIColorManager.h"

namespace engine {
class Text;
}  // namespace engine

namespace tarsk::objectives_system {

// One HUD line of an objective: its description, with the completed and total counts when it
// has several parts, recoloured and with other pieces shown or hidden as it completes or resets.
class ObjectiveUIController : public engine::Component {
 public:
  engine::Handle<ObjectiveController> objectiveController;
  engine::Handle<utilities::ui::UIColorManager> colorManager;
  engine::Vector4 uncompletedColor{1.0f};
  engine::Vector4 completedColor{0.3f, 1.0f, 0.4f, 1.0f};
  std::vector<engine::Handle<engine::SceneObject>> incompleteActivatedObjects;
  std::vector<engine::Handle<engine::SceneObject>> completeActivatedObjects;
  bool displaySubObjectivesCount = true;
  engine::Handle<engine::Text> descriptionText;
  std::string originalDescription;  ///< the text as authored, taken at creation

  void UpdateUI();

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  void OnCompleted();
  void OnReset();
  void ShowPieces(bool completed);
};

}  // namespace tarsk::objectives_system
