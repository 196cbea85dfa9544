#pragma once
#include "engine/scene/Component.h"

namespace game {

// A trigger volume of the sky dive, on the airplanes' way or below them: an airplane flying in
// lets the robot jump by itself (in the levels that do) or shows the dive button; the robot
// falling in opens its chute.
class TriggerHandler : public engine::Component {
 public:
  bool autoJumpFromPlane = false;
  bool openParachute = false;
  bool enableJumpButton = false;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
