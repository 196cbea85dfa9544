#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/minimap/MinimapMarker.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// On the mission markers: their minimap icons come on with the object and go off when a
// mission is accepted.
class HandleMapIcons : public engine::Component {
 public:
  std::vector<engine::Handle<kits::MinimapMarker>> icon;
  engine::Handle<engine::SceneObject> marker;  ///< kept for the scene; the code does not use it
  bool debug = false;

  void DisableIcons();
  void OnActivate() override;

 private:
  void SetIcons(bool on);
};

}  // namespace game
