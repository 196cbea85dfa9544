#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::effects {

// Jolts a child transform's aim a little off its parent's forward (a camera on its rig), more at a
// higher level, and lets it settle back on any frame it is not shaken. Paused games do not shake.
class Shaker : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> shakenTransform;  ///< none: its own object; must have a parent
  bool shakeXAxis = true, shakeYAxis = true, shakeZAxis = true;
  float maxShake = 0.01f;
  bool shaken = false;  ///< shaken this frame

  void Shake(float level);

  void OnCreate() override;
  void OnLateFrame() override;

 protected:
  engine::Transform& Shaken() const;
};

}  // namespace tarsk::effects
