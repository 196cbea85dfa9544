#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/services/AdsLocation.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class SceneObject;
}  // namespace engine

namespace kits {
class ThirdPersonCamera;
class ThirdPersonController;
}  // namespace kits

namespace game {

class TriggerEnabler;

// On the player's robot: its skateboard and hoverboard. A board spot (a trigger tagged
// "SkateboardTrigger" or "HoverboardTrigger") offers its board for a rewarded video; the
// reward puts the board under the robot's feet and swaps the robot's controls for the board's
// jump and exit buttons. On the skateboard the robot's own controller carries it, faster; the
// hoverboard adds a glide along the robot's heading. Exiting hides the board where the robot
// stands and gives the controls back. One board at a time: taking the other swaps them.
class SkateBoarder : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  static constexpr int kDeclinedRestSeconds = 5;  ///< a declined or unserved offer asks again after this
  static constexpr int kRideRestSeconds = 10;     ///< a spot whose board was taken asks again after this
  static constexpr float kTurnDegreesPerSecond = 20.0f;
  static constexpr float kHoverSpeed = 20.0f;     ///< metres per second at full stick

  // The robot of the scene that has one, looked for on every call (the robot of a level may change).
  static SkateBoarder* Instance();
  // Whether the kung-fu arena has the robot: no board is offered then. Set by the arena.
  static std::function<bool()> inKungfuMode;

  // ---- configured ----
  std::vector<Object> skateboardControls, hoverboardControls;  ///< hidden while riding
  engine::Handle<kits::ThirdPersonController> thirdPersonController;
  engine::Handle<kits::ThirdPersonCamera> thirdPersonCamera_Ref;
  Object SkateExit_Button, HoverExit_Button, SkateJump_Button;
  Object SkateBoard, HoverBoard;
  engine::Handle<engine::Animator> robotAnimator, skateboardAnimator, hoverboardAnimator;
  Object skateboardTargetRotation, hoverboardTargetRotation;
  Object rewardedVideoPanelForSkateboard, rewardedVideoPanelForHovreboard, checkConnectionPanel;
  Object videoNotAvailablePanel;  ///< online, but no video can play now
  Object robotCanvas;             ///< hidden while an offer is open
  float skateWalkSpeed = 8.0f, skateRunSpeed = 13.0f;  ///< the robot's pace on the skateboard

  // ---- code-set ----
  engine::Handle<engine::BoxCollider> _boxCollider;  ///< the spot last touched
  engine::Handle<TriggerEnabler> _triggerEnabler;
  bool isSkateboarding = false;
  bool isHoverboarding = false;

  SkateBoarder();

  // Offer panels' buttons.
  void OnShowRewardedVideoForSkateboardBtnClick();
  void OnShowRewardedVideoForHoverboardBtnClick();
  void OnSkateboardRewardedCancelBtnClick();
  void OnHoverboardRewardedCancelBtnClick();
  // Reward callbacks (any thread): they queue the ride onto the main thread.
  void SkateBoardEnter_Func();
  void HoverBoardEnter_Func();
  // The ride itself.
  void StartSkating();
  void HoverReward();
  // Exit buttons.
  void SkateBoardExit_Func();
  void HoverBoardExit_Func();
  void EndSkating();
  void EndHovering();
  // The jump button: the robot jumps with its board.
  void SkateJump();
  void OnSkateboardJumpComplete();

  bool Riding() const { return isSkateboarding || isHoverboarding; }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnPhysicsStep() override;
  void OnDeactivate() override;

  static void ResetForTests() { inKungfuMode = nullptr; }

 private:
  bool OffersBlocked() const;
  void Offer(engine::Collider& spot, const Object& panel);
  void Accept(const Object& panel, AdsLocation placement, void (SkateBoarder::*reward)());
  void Decline(const Object& panel);
  void RestSpot(int seconds);
  void SetControls(const std::vector<Object>& controls, bool shown);
  void SetPace(bool skating);
  void LockCamera(bool locked);
  void PlayRobot(const char* state);

  float walkSpeed_ = 0.0f, runSpeed_ = 0.0f;  ///< the robot's own pace, put back after skating
  bool paceSaved_ = false;
  bool lockedCamera_ = false;                 ///< the lock is ours to undo
};

}  // namespace game
