#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class BoxCollider;
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

// On the parked flying chair: the robot on foot walking up to it is offered a flight for a
// rewarded video. The reward hides the robot and seats the player in the flying chair (its own
// flight controls, camera and HUD) where the parked one stood; leaving puts the robot and the
// parked chair down where the flight ended. The parked chair is a plain body in the street: it
// drops to the ground and turns solid again a few seconds after a flight.
class FlyingChairHandler : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  static constexpr double kSettleSeconds = 3.0;  ///< real time before the parked chair is solid again

  // The scene's chair, looked for on every call.
  static FlyingChairHandler* Instance();

  // ---- configured ----
  Object chair;  ///< the parked chair (this object, unless set)
  engine::Handle<engine::BoxCollider> chairTrigger, chairCollider;
  engine::Handle<engine::Rigidbody> chairRigidbody;
  Object dummyChair;             ///< the parked chair's looks
  std::vector<Object> player;    ///< the robots, by the selected model
  Object playerCam, playerControls;
  Object flyingChair, flyingChairCam, flyingChairControls;
  Object enterChairBtn, exitChairBtn;
  Object watchVideoForFlyingChairPanel;  ///< the offer, shown with the enter button
  Object robotCanvas;                    ///< the robot's HUD, hidden while the offer is open
  Object videoNotAvailablePanel;

  // ---- code-set ----
  bool isControllable = false;

  FlyingChairHandler();

  void EnterFlyingChair();
  // The reward (any thread): queues the seating onto the main thread.
  void afterads();
  void ExitFlyingChair();
  // The offer's "not now".
  void DeclineFlyingChair();

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SeatPlayer();
  void CloseOffer();
  engine::SceneObject* Robot() const;
  engine::Sequence SettleParkedChair();
};

}  // namespace game
