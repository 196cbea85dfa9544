/*
 * Takes the robot through a board's offer, ride and exit. Entering a tagged trigger opens an offer
 * and remembers its spot; accepting requests a video, whose reward is queued through
 * MainThreadWorker to StartSkating or HoverReward. Each of these first ends a ride on the other
 * board, so the two riding flags don't hold together. The remembered spot stays switched off until
 * RestSpot deals with it, after a refusal, a failed request or the start of a ride. During a ride
 * OnPhysicsStep does the steering and, for the hoverboard, the movement.
 */
#include "game/rideables/SkateBoarder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/PowersHandler.h"
#include "game/missions/TriggerEnabler.h"
#include "game/pickups/RewardedVideo.h"
#include "game/services/MainThreadWorker.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

// Empty until other code assigns it, so it has to be tested before each call.
std::function<bool()> SkateBoarder::inKungfuMode;

namespace {

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

bool Online() {
  const engine::Device* device = engine::Device::Find();
  // With no Device to ask, the game counts as online and the video request decides the outcome.
  return device == nullptr || device->IsNetworkReachable();
}

}  // namespace

SkateBoarder* SkateBoarder::Instance() { return engine::FindObjectOfType<SkateBoarder>(); }

SkateBoarder::SkateBoarder() {
  ExposeMethod("OnShowRewardedVideoForSkateboardBtnClick", [this] { OnShowRewardedVideoForSkateboardBtnClick(); });
  ExposeMethod("OnShowRewardedVideoForHoverboardBtnClick", [this] { OnShowRewardedVideoForHoverboardBtnClick(); });
  ExposeMethod("OnSkateboardRewardedCancelBtnClick", [this] { OnSkateboardRewardedCancelBtnClick(); });
  ExposeMethod("OnHoverboardRewardedCancelBtnClick", [this] { OnHoverboardRewardedCancelBtnClick(); });
  ExposeMethod("SkateBoardExit_Func", [this] { SkateBoardExit_Func(); });
  ExposeMethod("HoverBoardExit_Func", [this] { HoverBoardExit_Func(); });
  ExposeMethod("OnSkateboardJumpComplete", [this] { OnSkateboardJumpComplete(); });
}

void SkateBoarder::OnCreate() {
  // Only unset handles are filled from the robot itself. The boards' animators have no such
  // default.
  if (!thirdPersonController) thirdPersonController = Owner().GetComponent<kits::ThirdPersonController>();
  if (!robotAnimator) robotAnimator = Owner().GetComponent<engine::Animator>();
}

// ---------------------------------------------------------------------------------------------
// Offers

bool SkateBoarder::OffersBlocked() const {
  return Riding() || PowersHandler::isUsingFlyingChair || (inKungfuMode && inKungfuMode());
}

void SkateBoarder::OnTriggerEnter(engine::Collider& other) {
  if (OffersBlocked()) return;
  if (other.Owner().CompareTag("SkateboardTrigger")) {
    Offer(other, rewardedVideoPanelForSkateboard);
  } else if (other.Owner().CompareTag("HoverboardTrigger")) {
    Offer(other, rewardedVideoPanelForHovreboard);
  }
}

void SkateBoarder::Offer(engine::Collider& spot, const Object& panel) {
  Show(panel, true);
  Show(robotCanvas, false);
  // The button clicks that follow don't say which spot they answer, so its parts are kept here.
  // The collider goes off so that the spot can't ask again while the offer is open; from here on,
  // RestSpot is what brings it back.
  _boxCollider = spot.Owner().GetComponent<engine::BoxCollider>();
  _triggerEnabler = spot.Owner().GetComponent<TriggerEnabler>();
  if (engine::BoxCollider* box = _boxCollider.Get()) box->SetEnabled(false);
}

void SkateBoarder::OnShowRewardedVideoForSkateboardBtnClick() {
  Accept(rewardedVideoPanelForSkateboard, AdsLocation::Rewarded_SkateBoard,
         &SkateBoarder::SkateBoardEnter_Func);
}

void SkateBoarder::OnShowRewardedVideoForHoverboardBtnClick() {
  Accept(rewardedVideoPanelForHovreboard, AdsLocation::Rewarded_HoverBoard,
         &SkateBoarder::HoverBoardEnter_Func);
}

// Both boards share this path, with the member pointer choosing which reward runs. After a
// successful request the spot stays off, and it is rested when the ride starts, for
// kRideRestSeconds. The two failures each show their own panel and rest it for
// kDeclinedRestSeconds.
void SkateBoarder::Accept(const Object& panel, AdsLocation placement, void (SkateBoarder::*reward)()) {
  Show(panel, false);
  Show(robotCanvas, true);
  if (!Online()) {
    Show(checkConnectionPanel, true);
    RestSpot(kDeclinedRestSeconds);
    return;
  }
  const engine::Handle<SkateBoarder> self(this);
  if (RequestRewardedVideo(placement, [self, reward] {
        // The handle is resolved when the reward arrives, which may be after this component is
        // gone.
        if (SkateBoarder* s = self.Get()) (s->*reward)();
      })) {
    return;
  }
  // No video can play: say so, and ask again later rather than leave the spot dead.
  Show(videoNotAvailablePanel, true);
  RestSpot(kDeclinedRestSeconds);
}

void SkateBoarder::OnSkateboardRewardedCancelBtnClick() { Decline(rewardedVideoPanelForSkateboard); }
void SkateBoarder::OnHoverboardRewardedCancelBtnClick() { Decline(rewardedVideoPanelForHovreboard); }

void SkateBoarder::Decline(const Object& panel) {
  Show(panel, false);
  Show(robotCanvas, true);
  RestSpot(kDeclinedRestSeconds);
}

// Acts on the spot of the latest offer. When neither of its parts resolves there is nothing to
// bring back.
void SkateBoarder::RestSpot(int seconds) {
  if (TriggerEnabler* enabler = _triggerEnabler.Get()) {
    enabler->EnableTrigger(seconds);
  } else if (engine::BoxCollider* box = _boxCollider.Get()) {
    box->SetEnabled(true);  // no re-enabler: the spot must not stay dead
  }
}

// Does no riding work in the video's callback: StartSkating runs when the queued job does.
void SkateBoarder::SkateBoardEnter_Func() {
  MainThreadWorker::AddJob(engine::Handle<SkateBoarder>(this), [](SkateBoarder& s) { s.StartSkating(); });
}

void SkateBoarder::HoverBoardEnter_Func() {
  MainThreadWorker::AddJob(engine::Handle<SkateBoarder>(this), [](SkateBoarder& s) { s.HoverReward(); });
}

// ---------------------------------------------------------------------------------------------
// Riding

void SkateBoarder::StartSkating() {
  // The reward can arrive during a hover ride. Ending that first clears its flag, so the physics
  // step doesn't glide a skating robot.
  if (isHoverboarding) {
    Show(HoverExit_Button, false);
    Show(HoverBoard, false);
    PlayRobot("HoverboardExit");
    if (engine::Animator* a = robotAnimator.Get()) a->SetBool("Hoverboard", false);
    EndHovering();
  }
  isSkateboarding = true;
  PlayRobot("SkateBoardEnter");
  if (engine::Animator* a = robotAnimator.Get()) a->SetBool("Skateboard", true);
  SetControls(skateboardControls, false);
  Show(SkateExit_Button, true);
  Show(SkateJump_Button, true);
  RestSpot(kRideRestSeconds);
  Show(SkateBoard, true);
  SetPace(true);
}

void SkateBoarder::HoverReward() {
  // The mirror of StartSkating: EndSkating also gives back the walking and running speeds, which a
  // hover ride doesn't change.
  if (isSkateboarding) {
    Show(SkateExit_Button, false);
    Show(SkateBoard, false);
    PlayRobot("SkateExit");
    if (engine::Animator* a = robotAnimator.Get()) a->SetBool("Skateboard", false);
    EndSkating();
  }
  isHoverboarding = true;
  Show(HoverBoard, true);
  if (engine::Animator* a = robotAnimator.Get()) a->SetBool("Hoverboard", true);
  PlayRobot("HoverboardEnter");
  SetControls(hoverboardControls, false);
  Show(HoverExit_Button, true);
  RestSpot(kRideRestSeconds);
}

void SkateBoarder::SkateBoardExit_Func() {
  // Without this, an exit call outside a ride would play the exit state and show controls that may
  // be hidden for another reason.
  if (!isSkateboarding) return;
  PlayRobot("SkateExit");
  if (engine::Animator* a = robotAnimator.Get()) a->SetBool("Skateboard", false);
  SetControls(skateboardControls, true);
  EndSkating();
}

void SkateBoarder::HoverBoardExit_Func() {
  if (!isHoverboarding) return;
  PlayRobot("HoverboardExit");
  if (engine::Animator* a = robotAnimator.Get()) a->SetBool("Hoverboard", false);
  SetControls(hoverboardControls, true);
  EndHovering();
}

// Shared by the exit button and the switch to the hoverboard. It leaves the on-foot controls
// alone, since just the exit wants them back.
void SkateBoarder::EndSkating() {
  isSkateboarding = false;
  Show(SkateBoard, false);
  Show(SkateJump_Button, false);
  Show(SkateExit_Button, false);
  SetPace(false);
  // A ride can end in mid-jump. This stops the board's animator and straightens the board, so the
  // next ride doesn't start with it tilted.
  OnSkateboardJumpComplete();
}

void SkateBoarder::EndHovering() {
  isHoverboarding = false;
  Show(HoverBoard, false);
  Show(HoverExit_Button, false);
}

void SkateBoarder::SkateJump() {
  if (!isSkateboarding) return;
  if (kits::ThirdPersonController* c = thirdPersonController.Get()) c->Jump();
  if (engine::Animator* a = skateboardAnimator.Get()) {
    // The board's animator is off between jumps and ignores a trigger until enabled. It then runs
    // until OnSkateboardJumpComplete turns it off.
    a->SetEnabled(true);
    a->SetTrigger("Jump");
  }
}

void SkateBoarder::OnSkateboardJumpComplete() {
  // Both boards are reset whichever one jumped, and a missing animator, board or target skips just
  // its own part.
  const std::pair<engine::Animator*, std::pair<const Object*, const Object*>> boards[] = {
      {skateboardAnimator.Get(), {&SkateBoard, &skateboardTargetRotation}},
      {hoverboardAnimator.Get(), {&HoverBoard, &hoverboardTargetRotation}}};
  for (const auto& [animator, objects] : boards) {
    // Off before the rotation is set, because a running animator could write its own pose over it.
    if (animator != nullptr) animator->SetEnabled(false);
    engine::SceneObject* board = objects.first->Get();
    engine::SceneObject* target = objects.second->Get();
    if (board != nullptr && target != nullptr) board->GetTransform().SetRotation(target->GetTransform().Rotation());
  }
}

void SkateBoarder::OnPhysicsStep() {
  if (!Riding()) {
    // A ride that ends during a turn leaves the view locked, and this frees it on the next step.
    // On later steps LockCamera finds nothing to undo and returns.
    LockCamera(false);
    return;
  }
  kits::ThirdPersonController* controller = thirdPersonController.Get();
  if (controller == nullptr) return;
  const kits::ControlState controls = controller->Controls();
  const float dt = engine::Time::FixedDeltaTime();
  if (controls.steer != 0.0f) {
    // The turn scales with the stick, so half steer turns at half of kTurnDegreesPerSecond. Using
    // the world's up keeps the heading change level even if the robot leans.
    GetTransform().Rotate(engine::kUp, controls.steer * kTurnDegreesPerSecond * dt, engine::Space::World);
    LockCamera(true);
  } else {
    LockCamera(false);
  }
  // Only the hoverboard is moved here. Skating uses the controller's own walking and running, at
  // the speeds SetPace raised. Negative throttle glides backward.
  if (isHoverboarding && controls.throttle != 0.0f) {
    // Through the robot's capsule, so a wall stops the glide as it stops a walk.
    const engine::Vector3 glide = GetTransform().Forward() * (kHoverSpeed * dt * controls.throttle);
    if (auto* mover = Owner().GetComponent<engine::CharacterMover>()) {
      mover->Move(glide);
    } else {
      GetTransform().Translate(glide, engine::Space::World);
    }
  }
}

void SkateBoarder::OnDeactivate() {
  // The robot put away mid-ride (a transformation, the level's end) leaves its board behind.
  if (isSkateboarding) SkateBoardExit_Func();
  if (isHoverboarding) HoverBoardExit_Func();
  // Leaving a ride doesn't touch the camera, and no physics step may follow to free it once the
  // robot is put away.
  LockCamera(false);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void SkateBoarder::SetControls(const std::vector<Object>& controls, bool shown) {
  for (const Object& o : controls) Show(o, shown);
}

void SkateBoarder::SetPace(bool skating) {
  kits::ThirdPersonController* c = thirdPersonController.Get();
  if (c == nullptr) return;
  // paceSaved_ makes the saving happen once per ride. A second start would otherwise store the
  // skating speeds as the normal ones, and the robot would keep them on foot.
  if (skating && !paceSaved_) {
    walkSpeed_ = c->walkSpeed;
    runSpeed_ = c->runSpeed;
    paceSaved_ = true;
    c->walkSpeed = skateWalkSpeed;
    c->runSpeed = skateRunSpeed;
  } else if (!skating && paceSaved_) {
    c->walkSpeed = walkSpeed_;
    c->runSpeed = runSpeed_;
    paceSaved_ = false;
  }
}

// Only a lock this component took is undone: the camera lock handler locks the view too.
void SkateBoarder::LockCamera(bool locked) {
  kits::ThirdPersonCamera* cam = thirdPersonCamera_Ref.Get();
  // When another component holds the lock, lockedCamera_ stays false, so a later LockCamera(false)
  // ends at this test and their lock survives.
  if (cam == nullptr || locked == lockedCamera_) return;
  if (locked && cam->lockCamera) return;  // already locked by someone else: leave it theirs
  cam->lockCamera = locked;
  lockedCamera_ = locked;
}

void SkateBoarder::PlayRobot(const char* state) {
  engine::Animator* a = robotAnimator.Get();
  // A controller without the named state is left as it is; the callers' SetBool still tells the
  // animator about the ride.
  if (a == nullptr || a->Controller() == nullptr || a->Controller()->FindState(state) == nullptr) return;
  a->Play(state);
}

}  // namespace game
