#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// The level's intro. For now a short hold over the city before the player is put down: after
// `introSeconds` (and, in the first three career levels, the end of their intro cutscene) the
// robot camera comes on and the session sets the mode up.
class SkyDiveManager : public engine::Component {
 public:
  static engine::Handle<SkyDiveManager> instance;

  float introSeconds = 1.0f;
  bool introDone = false;
  // The chosen aircraft's parts, one entry per aircraft (none yet in the city).
  std::vector<engine::Handle<engine::SceneObject>> aircrafts, aircrafts2, aircrafts3;

  // The robot leaves the plane: the intro ends now.
  void PerformPlaneJump() { StopCityIntroCutscene(); }

  // Ends the intro now (its end event, or its hold running out): the robot camera comes on and
  // the session sets the mode up, once.
  void StopCityIntroCutscene();
  void EnableSquidFightingArea() {}
  void EnableCityBuildings() {}

  void OnCreate() override { instance = this; }
  void OnSceneStart() override;

 private:
  engine::Sequence Intro();
};

}  // namespace game
