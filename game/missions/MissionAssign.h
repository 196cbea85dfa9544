#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// On a mission marker whose trigger volume is tagged "Mission": what the offer there asks for.
// The form wanted is tested in the order robot, monster truck (isCar), dragon (isBus).
class MissionAssign : public engine::Component {
 public:
  bool isRobot = false;
  bool isCar = false;
  bool isBus = false;
  int score = 0;                 ///< the points target of the mission
  std::string missionStatement;  ///< the text shown in the offer

  // The spot whose offer was opened last; empty once it is gone.
  static engine::Handle<MissionAssign> offered;

  // "Not now" on the offer: the spot that made it rests for `seconds` (its trigger off, then on
  // again through its TriggerEnabler), so walking on does not bring the same offer straight back.
  static void RestOfferedSpot(int seconds);
};

}  // namespace game
