#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class Pick;
class Tornado;

// The robot's super powers. A button (or its key) starts a power; the power's key frames call
// its hit operations by name, on the robot's clock: the blast, the whirl, the grab blast, the
// grab hands and the hammer. Hit objects are hurt through their damage receivers and flung by
// the "ApplyForce" message.
class PowersHandler : public engine::Component {
 public:
  static engine::Handle<PowersHandler> Instance;
  // The current handler, searching the scene when none is set.
  static PowersHandler* instance();
  static bool isUsingFlyingChair;

  static constexpr float kBlastRadius = 15.0f;
  static constexpr int kBlastDamage = 500;
  static constexpr float kWhirlRadius = 6.0f;
  static constexpr float kGrabRadius = 15.0f;
  static constexpr float kEnemyFling = 75.0f;
  static constexpr float kVehicleFling = 100.0f;
  static constexpr float kMagnetReach = 20.0f;
  static constexpr float kHammerReach = 40.0f;
  static constexpr float kHammerKick = 100.0f;
  // The layer the magnet and the hammer leave alone.
  static constexpr int kUntouchedLayer = 8;

  engine::Handle<engine::SceneObject> playerMiniGunRight;
  engine::Handle<engine::SceneObject> playerMiniGunLeft;
  engine::Handle<engine::SceneObject> electricSparksVfx;
  engine::Handle<engine::SceneObject> electricSparksVfx2;
  engine::Handle<engine::SceneObject> swurlParticlesVfx;
  std::vector<engine::Handle<engine::SceneObject>> robotPowerBtns;
  engine::Handle<Pick> CarParent, RoboParent;  ///< the grab hands; built on first use when not set
  // Seized by the grab blast; handles go empty when an object is destroyed meanwhile.
  std::vector<engine::Handle<engine::SceneObject>> caught;
  bool isCar = false;
  bool isRobot = true;
  int currentPower = 0;
  // The point the magnet pulls to; built in front of the robot on first use when not set.
  engine::Handle<engine::SceneObject> MagnetPos;
  float fireRate = 1.0f;  ///< kept for scenes that set it

  PowersHandler();

  // Button operations.
  void TriggerSuperKick();
  void TriggerSuperPower(const std::string& triggerName);
  void TriggerBodyAttack(const std::string& _attackName);
  // The hammer: the magnet pulls cars and enemies in, the hammer kicks them away.
  void TriggerHammer();

  // Key-frame operations.
  // The landing's key frame: the parachute controller lets the chute go.
  void DropParachute();
  void SuperJumpCollider();
  void SuperKickCollider();
  void SuperSpinCollider();
  void OnCompleteSuperKick();
  void SuperCharge();
  void ___Pick(int pick);
  void hammerMagnet();
  void HammerPowerCollider();

  // Spins both arm mini guns 180 whole turns about their z axis, after 0.1 s, over 0.5 s.
  void RotateMiniGun();
  bool MiniGunsTurning() const { return miniGunTurn_ > 0.0f; }

  void PowerBtnStatus(bool _status);
  void DisablePowerBtns();
  void EnablePowerBtns();

  // The blast at `centre`: 500 to every damage receiver in reach that is not a player form, and
  // the same to the kit AI of whatever has no enemy receiver to hand it on.
  static void BlastAt(const engine::Vector3& centre, engine::SceneObject& sender);

  // The whirl under the robot, built on first use.
  Tornado& Whirl();

  void OnCreate() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  // A robot with no health left starts no power: the level is lost, and its kills would still pay.
  bool Fallen() const;
  void BlastHit(bool withEffect);
  engine::SceneObject& Magnet();
  void BuildHands();
  void ShowFadePanel(bool shown);
  void Analytics(const std::string& event);
  void PlayPose(const std::string& pose, float seconds);
  void ReadKeys();
  bool ButtonsShown() const;
  const std::vector<engine::Handle<engine::SceneObject>>& PowerButtons() const;
  void TurnMiniGuns(float dt);

  float miniGunDelay_ = 0.0f;
  float miniGunTurn_ = 0.0f;  ///< seconds of the spin still to run
};

}  // namespace game
