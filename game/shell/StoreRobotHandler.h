#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// Dresses a garage robot model in the material of the selected robot whenever it is shown.
class StoreRobotHandler : public engine::Component {
 public:
  StoreRobotHandler();

  engine::Handle<engine::Renderer> body;
  std::vector<std::shared_ptr<engine::Material>> mat;  ///< indexed like the selected robot
  bool isMainMenu = false;

  void ChangeMaterial(int index);
  void OnActivate() override;
};

}  // namespace game
