#pragma once
#include "engine/scene/Component.h"

namespace content {

// Plays the model's hit pose whenever its character loses health, so a blow is seen on the
// body: the rig's "Hit" pose, once per loss.
class HitReaction : public engine::Component {
 public:
  float seconds = 0.45f;
  void OnSceneStart() override;
};

}  // namespace content
