#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace kits {
class ThirdPersonCamera;
}  // namespace kits

namespace game {

// Stages the sky a level opens in: the chosen aircraft flying over the city with the robot on
// board, its dive and boost buttons, the clouds, and the city props that wait for the landing.
// The robot leaves the plane here (PerformPlaneJump); the fall, the chute and the landing are
// the ParachuteController's, whose landing starts the level through StartLevel().
class SkyDiveManager : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;
  using Objects = std::vector<Object>;

  static engine::Handle<SkyDiveManager> instance;
  // The level opens in the sky (the game always sets it). Off, as in scene tests of other
  // things, the level starts where the robot stands after a short hold over the city.
  static bool skyDive;

  // ---- configured ----
  Objects tpsPlayer;          ///< the robots; the one of the selected model jumps
  Objects robotControls;      ///< shown by EnableRobotControls()
  Objects playerSpawnpoint;   ///< jump start, one per airplane
  engine::Handle<kits::ThirdPersonCamera> tpsCamera;
  Objects airplane;           ///< the planes the robot can ride (their flight rigs)
  std::vector<engine::Handle<engine::Animator>> airplaneAnimator;  ///< same indexing
  Object diveBtn, openParachuteBtn, boostSpeedBtn, joystick, airplaneCanvas, generalCanvas;
  Objects props;              ///< city props shown after the landing
  Objects squidFightingAreas; ///< not read
  Objects aircrafts, aircrafts2, aircrafts3;  ///< the selectable aircraft, one set per airplane
  std::vector<engine::Handle<engine::Renderer>> parachuteMeshRenderer;
  std::vector<std::shared_ptr<engine::Material>> parachuteMats;  ///< by chosen parachute
  Object introCutscene;
  Objects clouds;

  float introSeconds = 1.0f;  ///< the hold over the city without a sky dive

  // ---- state ----
  int airplaneRandomValue = 0;  ///< the airplane used this level
  bool introDone = false;       ///< the level has been started (by the landing or the intro's end)

  // True once the robot has left the plane (or was put in the sky without one).
  bool HasJumped() const { return jumped_; }

  // The robot leaves the airplane: it stands at the airplane's spawn point, the plane goes, the
  // robot camera takes over and the stick comes up. Once per level.
  void PerformPlaneJump();
  void EnableDiveBtn();
  // The dive button: the robot leaves the airplane and free-falls. Only from the aircraft.
  void OnDiveBtnClick();
  void BoostPlaneSPeed();
  void DisableParachuteBtn();
  void EnableParachuteBtn();
  void EnableRobotControls();
  void EnableProps();
  void DisableClouds();
  // Shows the chosen aircraft with the robot on board: the plane's own view and its buttons
  // replace the game canvas until the landing.
  void ShowAircraft();
  void StartCityIntroCutscene();
  void StopCityIntroCutscene();
  // Starts the level: the game canvas comes back and the session sets the mode up. Only the
  // first call does anything, whichever of the landing and the intro's end comes first.
  void StartLevel();
  void EnableSquidFightingArea() {}
  void EnableCityBuildings() {}

  SkyDiveManager();
  void OnCreate() override;
  void OnSceneStart() override;

 private:
  engine::Sequence Hold();

  bool jumped_ = false;
};

}  // namespace game
