#pragma once
#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "game/session/MainManager.h"
#include "game/session/playerstate.h"

namespace game {

// One configured object of the session controller, named by its field: a single object, or the
// entry of a list picked by the robot model or the skin.
struct FormPart {
  enum class By { single, model, skin };
  MainManager::Object MainManager::*single = nullptr;
  MainManager::Objects MainManager::*list = nullptr;
  By by = By::single;

  static constexpr FormPart One(MainManager::Object MainManager::*o) { return {o, nullptr, By::single}; }
  static constexpr FormPart ByModel(MainManager::Objects MainManager::*l) { return {nullptr, l, By::model}; }
  static constexpr FormPart BySkin(MainManager::Objects MainManager::*l) { return {nullptr, l, By::skin}; }

  bool IsSet() const { return single != nullptr || list != nullptr; }
  // nullptr when the scene configured nothing there.
  engine::SceneObject* Find(const MainManager& main) const;
  // Checked: a missing entry or object ends the operation that needs it.
  engine::SceneObject& Need(const MainManager& main) const;
};

// Everything that tells one form from another on its way in from the robot and back out.
struct FormDefinition {
  playerstate state = playerstate::robot;
  FormPart form;
  FormPart toTransition;    // none: the form comes at once
  FormPart backTransition;  // none: the robot comes back at once
  bool instant = false;       // no transition plays either way (its objects are only kept hidden)
  int instantForModel = -1;  // this robot model turns without transitions

  // ---- leaving the robot ----
  enum class Leaves { robotCanvas, allCanvases, robotControls };
  Leaves leaves = Leaves::robotCanvas;
  bool flash = true;  // the fade panel
  engine::Vector3 raise{0.0f};  // the form stands this far above the robot
  bool turnWithRobot = false;   // the form takes the robot's rotation
  bool transitionHeading = false;  // the transition faces the robot's heading, not its full rotation
  bool clearsTraffic = false;
  // Transition objects of other forms hidden when this one starts (instant forms only).
  std::array<MainManager::Object MainManager::*, 2> clears{};
  const char* analyticsEvent = nullptr;

  // ---- arriving ----
  enum class Camera { vehicle, robotCamera, dragonView, ownCamera };
  Camera camera = Camera::vehicle;
  enum class Canvas { car, dragon, octopusControls, dino };
  Canvas canvas = Canvas::car;
  float arrivalLift = 0.0f;  // the form rises this far as it arrives
  std::shared_ptr<const engine::AudioClip> MainManager::*music = nullptr;

  // ---- back to the robot ----
  MainManager::Object MainManager::*formCanvas = nullptr;  // hidden as the form is left
  MainManager::Object MainManager::*formView = nullptr;    // the form's own camera, hidden with it
  const char* leaveLog = nullptr;
  enum class RobotReturn { robotCanvas, controlsOnly, canvasAndControls };
  RobotReturn robotReturn = RobotReturn::robotCanvas;

  // Names of the operations, for the log line of one that fails.
  const char* startName = "";
  const char* arriveName = "";
  const char* backArriveName = "";

  bool InstantFor(int model) const { return instant || model == instantForModel; }
  // The transition to play, read before anything changes; nullptr when the form comes at once.
  engine::SceneObject* ToTransition(const MainManager& main) const;
  engine::SceneObject* BackTransition(const MainManager& main) const;
};

// The form definitions, one per form reached from the robot; nullptr for the robot itself and
// the flying car, which runs as the car.
const FormDefinition* FindForm(playerstate state);
const FormDefinition& Form(playerstate state);

}  // namespace game
