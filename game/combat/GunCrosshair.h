#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

// The aim mark on the HUD: over the point the robot's guns fire at, shown only while a gun
// fires (a launcher's aim mark is on only then) and the point is in view.
class GunCrosshair : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> mark;  ///< a child of a screen-wide HUD element
  engine::Handle<engine::Camera> view;        ///< the robot's camera

  void OnFrame() override;
};

}  // namespace game
