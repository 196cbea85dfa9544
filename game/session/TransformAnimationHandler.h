#pragma once
#include "engine/scene/Component.h"

namespace game {

// On each transition object: the event at the end of its animation calls one of these by
// name, and each hands the end of the transformation back to the session. Shown, it picks the
// parts of the robot model in play for the transformation's show.
class TransformAnimationHandler : public engine::Component {
 public:
  TransformAnimationHandler();

  void CompleteRobotToCar();
  void CompleteCarToRobot();
  void CompleteRobotToBus();
  void CompleteBusToRobot();
  void CompleteRobotToCarTwo();
  void CompleteCarTwoToRobot();
  void CompleteRobotToOctopus();
  void CompleteOctopusToRobot();
  void CompleteRobotToDino();
  void CompleteDinoToRobot();

  // The show plays the robot that is in play.
  void OnActivate() override;
};

}  // namespace game
