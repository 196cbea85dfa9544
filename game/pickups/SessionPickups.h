#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/pickups/D_OnVehiclePickupComplete.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class PickupType;

// The session controller's borrowed vehicles: a pickup spot offers its vehicle (the use
// button, then the offer panel), a rewarded video lends it (the robot is hidden and the player
// sits in the vehicle at the spot's spawn point, under the car camera), and the leave button
// brings the robot back beside the vehicle. Sits on the session controller's object.
class SessionPickups : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  static constexpr int kReofferSeconds = 5;

  static engine::Handle<SessionPickups> instance;
  // The spot entered last; none at the start of a session.
  static engine::Handle<PickupType> _pickupType;
  // Raised by the reward's job; the session subscribes while it is active.
  static D_OnVehiclePickupComplete e_vehicleComplete;

  // ---- configured ----
  Object boatVehicle, f1Vehicle, jetVehicle;
  Object usePickupBtn, pickupPanel, leaveVehicleBtn, videoNotAvailablePanel;
  // The form's way back to the robot, which a borrowed vehicle has no use for.
  Object robotBtnForVehicle;
  engine::Handle<engine::Text> pickupDescription;
  float leaveSideDistance = 3.0f;  ///< metres to the vehicle's left the robot gets out

  SessionPickups();

  // Called by PickupHandler when the robot enters or leaves a spot.
  void SetPickupStats();
  void OfferPickup(PickupType& spot);
  void WithdrawOffer();

  // Buttons.
  void UsePickupBtnClick();
  void ShowVideoToEquipPickup();
  void ClosePickupPanel();
  void OnLeaveVehiclePickupComplete();
  // The reward callback: only queues the switch onto the main thread.
  void GivePickupReward();
  void OnVehiclePickupComplete();

  // The vehicle of a category; nullptr for none.
  engine::SceneObject* VehicleOf(const PickupType& spot) const;
  // A borrowed vehicle is out and the robot is away.
  bool InVehicle() const { return inVehicle_; }

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  // The speed on the car canvas, for the vehicles the car kit does not report.
  void OnFrame() override;

  static void ResetForTests();

 private:
  void TakeVehicle();
  void ReofferLater(PickupType* spot, int seconds);
  // Where the robot gets out: beside the vehicle on whatever is under it, or, off a vehicle on
  // the water, on the nearest street.
  engine::Vector3 LeavingPoint(const engine::SceneObject& vehicle) const;
  void PointVehicleCamera(engine::SceneObject& vehicle);

  D_OnVehiclePickupComplete::Token subscription_ = 0;
  bool subscribed_ = false;
  bool inVehicle_ = false;
  engine::Vector3 lastPosition_{0.0f};  // of the vehicle, for a speed the jet does not report
  bool tracking_ = false;
};

}  // namespace game
