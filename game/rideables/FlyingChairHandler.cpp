/*
 * Takes the player from offer to flight and back. Entering the trigger shows the offer and wires
 * the buttons; accepting requests a video, whose callback queues SeatPlayer through
 * MainThreadWorker; ExitFlyingChair brings the robot back and starts the delayed
 * SettleParkedChair. The static PowersHandler::isUsingFlyingChair is shared with SkateBoarder,
 * which opens no offer while it is set, just as no flight is offered here during a board ride.
 * isControllable spans the flight itself, from seating to exit.
 */
#include "game/rideables/FlyingChairHandler.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/combat/HealthManager.h"
#include "game/combat/PowersHandler.h"
#include "game/pickups/RewardedVideo.h"
#include "game/rideables/SkateBoarder.h"
#include "game/services/MainThreadWorker.h"
#include "game/session/MainManager.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

engine::Button* ButtonOf(const engine::Handle<engine::SceneObject>& object) {
  engine::SceneObject* o = object.Get();
  return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}

// Upright, facing where `rotation` faces: a robot is not put down tilted like a chair in flight.
engine::Quaternion Upright(const engine::Quaternion& rotation) {
  // Pitch and roll drop out because just x and z of the turned forward vector are used: a
  // nose-down forward of (0.8, -0.6, 0) gives atan2(0.8, 0), a yaw of 90 degrees with no tilt.
  const engine::Vector3 forward = rotation * engine::kForward;
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  return glm::angleAxis(glm::radians(yaw), engine::kUp);
}

}  // namespace

FlyingChairHandler* FlyingChairHandler::Instance() { return engine::FindObjectOfType<FlyingChairHandler>(); }

FlyingChairHandler::FlyingChairHandler() {
  ExposeMethod("EnterFlyingChair", [this] { EnterFlyingChair(); });
  ExposeMethod("ExitFlyingChair", [this] { ExitFlyingChair(); });
  ExposeMethod("DeclineFlyingChair", [this] { DeclineFlyingChair(); });
}

void FlyingChairHandler::OnCreate() {
  // Values set in the scene win; the owner fills in only for an unset handle. The two colliders
  // get no such default, so later steps skip them when they don't resolve.
  if (!chair) chair = &Owner();
  if (!chairRigidbody) chairRigidbody = Owner().GetComponent<engine::Rigidbody>();
}

// The session's current robot comes first, and the front of `player` stands in when there is no
// manager or no robot. The result can still be null, which both callers check.
engine::SceneObject* FlyingChairHandler::Robot() const {
  if (MainManager* main = MainManager::instance.Get()) {
    if (engine::SceneObject* robot = main->CurrentRobot()) return robot;
  }
  return player.empty() ? nullptr : player.front().Get();
}

void FlyingChairHandler::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Player")) return;
  const HealthManager* health = other.Owner().GetComponent<HealthManager>();
  // The tag alone is not enough: the object must also carry a HealthManager that is in
  // third-person mode.
  if (health == nullptr || !health->isThirdPerson) return;
  if (PowersHandler::isUsingFlyingChair) return;
  if (const SkateBoarder* boards = SkateBoarder::Instance(); boards != nullptr && boards->Riding()) return;
  // An empty std::function throws when called, so it is tested before it is asked.
  if (SkateBoarder::inKungfuMode && SkateBoarder::inKungfuMode()) return;
  Show(enterChairBtn, true);
  Show(watchVideoForFlyingChairPanel, true);
  Show(robotCanvas, false);
  // Two of the robot's colliders entering must not stack two calls on one click.
  const engine::Handle<FlyingChairHandler> self(this);
  // The listener resolves its handle at the moment of the click, so a click that comes after the
  // handler is gone does nothing.
  if (engine::Button* enter = ButtonOf(enterChairBtn)) {
    enter->RemoveAllListeners();
    enter->AddListener([self] { if (FlyingChairHandler* h = self.Get()) h->EnterFlyingChair(); }, this);
  }
  if (engine::Button* exit = ButtonOf(exitChairBtn)) {
    exit->RemoveAllListeners();
    exit->AddListener([self] { if (FlyingChairHandler* h = self.Get()) h->ExitFlyingChair(); }, this);
  }
}

void FlyingChairHandler::OnTriggerExit(engine::Collider& other) {
  // In flight this must change nothing: going on would remove the exit button's listener and leave
  // the player no way down by that button.
  if (!other.Owner().CompareTag("Player") || PowersHandler::isUsingFlyingChair) return;
  if (other.Owner().GetComponent<HealthManager>() == nullptr) return;
  // CloseOffer also turns the robot's HUD on, so it runs only if the offer was really open.
  // Otherwise walking out after a refusal could bring back a HUD that something else had hidden.
  const bool offerOpen = watchVideoForFlyingChairPanel && watchVideoForFlyingChairPanel->IsActiveSelf();
  Show(enterChairBtn, false);
  if (offerOpen) CloseOffer();
  if (engine::Button* enter = ButtonOf(enterChairBtn)) enter->RemoveAllListeners();
  if (engine::Button* exit = ButtonOf(exitChairBtn)) exit->RemoveAllListeners();
}

void FlyingChairHandler::CloseOffer() {
  Show(watchVideoForFlyingChairPanel, false);
  Show(robotCanvas, true);
}

void FlyingChairHandler::DeclineFlyingChair() {
  Show(enterChairBtn, false);
  CloseOffer();
}

void FlyingChairHandler::EnterFlyingChair() {
  CloseOffer();
  const engine::Handle<FlyingChairHandler> self(this);
  // On true the seating is left to the callback, and the enter button stays up until SeatPlayer
  // hides it. On false no reward is coming, so the button goes and the notice shows.
  if (RequestRewardedVideo(AdsLocation::Rewarded_FlyingChair, [self] {
        if (FlyingChairHandler* h = self.Get()) h->afterads();
      })) {
    return;
  }
  // Nothing can play: say so; walking up to the chair again asks again.
  Show(enterChairBtn, false);
  Show(videoNotAvailablePanel, true);
}

void FlyingChairHandler::afterads() {
  MainThreadWorker::AddJob(engine::Handle<FlyingChairHandler>(this), [](FlyingChairHandler& h) { h.SeatPlayer(); });
}

void FlyingChairHandler::SeatPlayer() {
  // The flag is raised here and not when the video is requested, so if two rewards are queued the
  // second one finds it set and stops.
  if (PowersHandler::isUsingFlyingChair) return;
  PowersHandler::isUsingFlyingChair = true;
  if (engine::Button* enter = ButtonOf(enterChairBtn)) enter->RemoveAllListeners();
  Show(enterChairBtn, false);
  isControllable = true;
  if (engine::BoxCollider* trigger = chairTrigger.Get()) trigger->SetEnabled(false);
  // With its solid collider off, a body under gravity would fall through the street during the
  // flight. Kinematic and weightless, it stays where it was parked.
  if (engine::Rigidbody* body = chairRigidbody.Get()) {
    body->SetUseGravity(false);
    body->SetKinematic(true);
  }
  if (engine::BoxCollider* solid = chairCollider.Get()) solid->SetEnabled(false);
  Show(dummyChair, false);
  // The flying chair is placed while still hidden, so it first appears where the parked one
  // stands.
  if (engine::SceneObject* parked = chair.Get(); parked != nullptr && flyingChair) {
    flyingChair->GetTransform().SetPositionAndRotation(parked->GetTransform().Position(),
                                                       Upright(parked->GetTransform().Rotation()));
  }
  if (engine::SceneObject* robot = Robot()) robot->SetActive(false);
  Show(playerCam, false);
  Show(playerControls, false);
  Show(flyingChair, true);
  Show(flyingChairCam, true);
  Show(flyingChairControls, true);
}

void FlyingChairHandler::ExitFlyingChair() {
  // An exit without a flight must not move the robot or the chair, and a second call finds this
  // already cleared.
  if (!isControllable) return;
  if (engine::Button* exit = ButtonOf(exitChairBtn)) exit->RemoveAllListeners();
  engine::SceneObject* flying = flyingChair.Get();
  engine::SceneObject* robot = Robot();
  if (flying != nullptr) {
    const engine::Vector3 at = flying->GetTransform().Position();
    const engine::Quaternion facing = Upright(flying->GetTransform().Rotation());
    if (engine::SceneObject* parked = chair.Get()) {
      // The rigid body gets the same pose as the transform, so physics and scene agree on where
      // the chair was put down.
      if (engine::Rigidbody* body = chairRigidbody.Get()) {
        body->SetPosition(at);
        body->SetRotation(facing);
      }
      parked->GetTransform().SetPositionAndRotation(at, facing);
    }
    // Moved before it is shown again, so the robot reappears at the landing spot and not where it
    // was seated.
    if (robot != nullptr) robot->GetTransform().SetPositionAndRotation(at, facing);
  }
  Show(flyingChair, false);
  Show(flyingChairCam, false);
  Show(flyingChairControls, false);
  Show(dummyChair, true);
  if (robot != nullptr) robot->SetActive(true);
  Show(playerCam, true);
  Show(playerControls, true);
  // The robot now stands exactly where the chair is. Until the wait ends the chair has neither
  // trigger nor solid collider, which gives the robot time to step clear.
  StartSequence(SettleParkedChair());
  isControllable = false;
  PowersHandler::isUsingFlyingChair = false;
}

engine::Sequence FlyingChairHandler::SettleParkedChair() {
  co_await engine::WaitRealSeconds{kSettleSeconds};
  // Nothing waits between these steps, so the body starts to fall and gets its colliders back
  // together. Split apart, it could drop through the ground.
  if (engine::Rigidbody* body = chairRigidbody.Get()) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  if (engine::BoxCollider* trigger = chairTrigger.Get()) trigger->SetEnabled(true);
  if (engine::BoxCollider* solid = chairCollider.Get()) solid->SetEnabled(true);
}

}  // namespace game
