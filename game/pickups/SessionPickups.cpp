#include "game/pickups/SessionPickups.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/missions/TriggerEnabler.h"
#include "game/pickups/PickupType.h"
#include "game/pickups/RewardedVideo.h"
#include "game/services/MainThreadWorker.h"
#include "game/session/MainManager.h"
#include "game/session/SessionObjects.h"
#include "game/session/WorldBoundsGuard.h"
#include "kits/car_physics/BoatController.h"
#include "kits/car_physics/Buoyancy.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/minimap/Minimap.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

using session::Show;

engine::Handle<SessionPickups> SessionPickups::instance;
engine::Handle<PickupType> SessionPickups::_pickupType;
D_OnVehiclePickupComplete SessionPickups::e_vehicleComplete;

namespace {

constexpr float kProbeAbove = 2.0f;     // the ground under a leaving robot is looked for from this high
constexpr float kShoreStep = 0.5f;      // metres between the looks for the shore
constexpr float kShoreFan = 60.0f;      // degrees either side of the way to the nearest street
constexpr float kShoreFanStep = 15.0f;
constexpr float kClearOfWall = 1.0f;    // metres
constexpr float kStreetLevel = 0.5f;    // higher than this (a sea wall) is no place to step ashore
constexpr float kProbeDepth = 400.0f;   // and this far down
constexpr float kBoatFraming = 1.4f;    // the chase view a little further back from a boat
constexpr float kJetFraming = 2.2f;     // and well back from a jet, wings and all

void PlayClip(MainManager& main, const std::shared_ptr<const engine::AudioClip>& clip) {
  engine::AudioSource* music = main.mainAudioSource.Get();
  if (music == nullptr || !clip) return;
  music->clip = clip;
  music->Play();
}

void Follow(MainManager& main, engine::SceneObject& form) {
  if (kits::Minimap* map = kits::Minimap::Instance()) map->SetPlayer(&form.GetTransform());
  main.UpdateAIPlayer(&form.GetTransform());
}

bool IsPartOf(const engine::SceneObject& o, const engine::SceneObject& root) {
  for (const engine::Transform* t = &o.GetTransform(); t != nullptr; t = t->Parent()) {
    if (&t->Owner() == &root) return true;
  }
  return false;
}

// The nearest surface under `point` that is not part of `vehicle`.
bool GroundUnder(const engine::Vector3& point, const engine::SceneObject& vehicle, engine::Vector3& ground) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(point + engine::Vector3(0.0f, kProbeAbove, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f),
                                   kProbeDepth, engine::LayerMasks::kDefaultRaycast, engine::QueryTriggers::Ignore)) {
    if (hit.collider == nullptr || IsPartOf(hit.collider->Owner(), vehicle) || hit.distance >= nearest) continue;
    nearest = hit.distance;
    ground = hit.point;
  }
  return nearest < std::numeric_limits<float>::infinity();
}

engine::Quaternion Upright(const engine::Transform& t) {
  return engine::EulerToQuaternion(engine::Vector3(0.0f, t.EulerAngles().y, 0.0f));
}

}  // namespace

SessionPickups::SessionPickups() {
  ExposeMethod("UsePickupBtnClick", [this] { UsePickupBtnClick(); });
  ExposeMethod("ShowVideoToEquipPickup", [this] { ShowVideoToEquipPickup(); });
  ExposeMethod("ClosePickupPanel", [this] { ClosePickupPanel(); });
  ExposeMethod("OnLeaveVehiclePickupComplete", [this] { OnLeaveVehiclePickupComplete(); });
}

void SessionPickups::ResetForTests() {
  instance = {};
  _pickupType = {};
}

void SessionPickups::OnCreate() {
  instance = this;
  // A spot remembered from an earlier session is gone with its scene.
  _pickupType = {};
}

void SessionPickups::OnActivate() {
  if (subscribed_) return;
  engine::Handle<SessionPickups> self = this;
  subscription_ = e_vehicleComplete.Subscribe([self] {
    if (SessionPickups* s = self.Get()) s->OnVehiclePickupComplete();
  });
  subscribed_ = true;
}

void SessionPickups::OnDeactivate() {
  if (!subscribed_) return;
  e_vehicleComplete.Unsubscribe(subscription_);
  subscribed_ = false;
}

void SessionPickups::OnFrame() {
  MainManager* main = MainManager::instance.Get();
  PickupType* spot = _pickupType.Get();
  engine::SceneObject* vehicle = inVehicle_ && spot != nullptr ? VehicleOf(*spot) : nullptr;
  if (main == nullptr || vehicle == nullptr || vehicle->GetComponent<kits::CarController>() != nullptr) {
    tracking_ = false;
    return;
  }
  const engine::Vector3 at = vehicle->GetTransform().Position();
  const float dt = engine::Time::DeltaTime();
  float kmh = 0.0f;
  if (const auto* boat = vehicle->GetComponent<kits::BoatController>()) {
    kmh = std::abs(boat->SpeedKmh());
  } else if (const auto* body = vehicle->GetComponent<engine::Rigidbody>(); body != nullptr && !body->IsKinematic()) {
    kmh = glm::length(body->Velocity()) * 3.6f;  // it moves in physics steps, not every frame
  } else if (tracking_ && dt > 0.0f) {
    kmh = glm::distance(at, lastPosition_) / dt * 3.6f;
  }
  lastPosition_ = at;
  tracking_ = true;
  engine::Text* text = main->vehicleSpeedText.Get();
  if (text != nullptr && text->Owner().IsActiveInHierarchy()) {
    text->SetText(engine::FormatInt(std::lround(kmh)) + "km/h");
  }
}

// ---------------------------------------------------------------------------------------------
// The offer.

void SessionPickups::SetPickupStats() {
  if (PickupType* spot = _pickupType.Get()) session::SetText(pickupDescription, spot->description);
}

void SessionPickups::OfferPickup(PickupType& spot) {
  if (inVehicle_) return;
  _pickupType = &spot;
  SetPickupStats();
  Show(usePickupBtn, true);
}

void SessionPickups::WithdrawOffer() { Show(usePickupBtn, false); }

void SessionPickups::UsePickupBtnClick() {
  Show(usePickupBtn, false);
  Show(pickupPanel, true);
  // The spot rests while its offer is open, and comes back a while after a "no".
  if (PickupType* spot = _pickupType.Get()) {
    if (auto* enabler = spot->Owner().GetComponent<TriggerEnabler>()) {
      if (engine::BoxCollider* trigger = enabler->_boxCollider.Get()) trigger->SetEnabled(false);
    }
  }
}

void SessionPickups::ShowVideoToEquipPickup() {
  engine::Handle<SessionPickups> self = this;
  if (RequestRewardedVideo(AdsLocation::Rewarded_PickUpReward, [self] {
        if (SessionPickups* s = self.Get()) s->GivePickupReward();
      })) {
    return;
  }
  // Offline or nothing loaded: say so rather than leave a button that does nothing.
  Show(pickupPanel, false);
  Show(videoNotAvailablePanel, true);
  ReofferLater(_pickupType.Get(), kReofferSeconds);
}

void SessionPickups::ClosePickupPanel() {
  Show(pickupPanel, false);
  ReofferLater(_pickupType.Get(), kReofferSeconds);
}

void SessionPickups::ReofferLater(PickupType* spot, int seconds) {
  if (spot == nullptr) return;
  if (auto* enabler = spot->Owner().GetComponent<TriggerEnabler>()) enabler->EnableTrigger(seconds);
}

void SessionPickups::GivePickupReward() {
  // Called on the ads SDK's thread: the switch itself waits for the main thread.
  MainThreadWorker::AddJob(engine::Handle<SessionPickups>(this), [](SessionPickups& s) { s.TakeVehicle(); });
}

// ---------------------------------------------------------------------------------------------
// Into the vehicle.

engine::SceneObject* SessionPickups::VehicleOf(const PickupType& spot) const {
  switch (spot._pickupCategory) {
    case PickupCategory::Boat_Vehicle: return boatVehicle.Get();
    case PickupCategory::F1_Vehicle: return f1Vehicle.Get();
    case PickupCategory::Jet_Vehicle: return jetVehicle.Get();
  }
  return nullptr;
}

void SessionPickups::TakeVehicle() {
  PickupType* spot = _pickupType.Get();
  MainManager* main = MainManager::instance.Get();
  engine::SceneObject* vehicle = spot != nullptr ? VehicleOf(*spot) : nullptr;
  engine::SceneObject* robot = main != nullptr ? main->CurrentRobot() : nullptr;
  // The robot must still be there to leave (a fall or a change of form while the video ran
  // ends the offer), and the vehicle there to take it.
  if (vehicle == nullptr || robot == nullptr || !robot->IsActiveSelf() || inVehicle_) return;
  if (!e_vehicleComplete.Invoke()) return;
  Show(pickupPanel, false);
  engine::SceneObject* at = spot->spawnPoint.Get();
  const engine::Transform& place = at != nullptr ? at->GetTransform() : spot->GetTransform();
  vehicle->GetTransform().SetPositionAndRotation(place.Position(), place.Rotation());
  if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) {
    body->SetPosition(place.Position());
    body->SetRotation(place.Rotation());
  }
  vehicle->SetActive(true);
  engine::Physics::SyncTransforms();
  Follow(*main, *vehicle);
}

void SessionPickups::PointVehicleCamera(engine::SceneObject& vehicle) {
  MainManager* main = MainManager::instance.Get();
  kits::CarCamera* vc = main != nullptr ? main->vehicleCam.Get() : nullptr;
  if (vc == nullptr) return;
  if (auto* car = vehicle.GetComponent<kits::CarController>()) {
    vc->SetPlayerCar(car);
  } else {
    vc->SetPlayerVehicle(&vehicle, vehicle.GetComponent<kits::Buoyancy>() != nullptr ? kBoatFraming : kJetFraming);
  }
  vc->Owner().SetActive(true);
  vc->SetEnabled(true);
}

void SessionPickups::OnVehiclePickupComplete() {
  MainManager* main = MainManager::instance.Get();
  PickupType* spot = _pickupType.Get();
  engine::SceneObject* vehicle = spot != nullptr ? VehicleOf(*spot) : nullptr;
  if (main == nullptr || vehicle == nullptr) return;
  kits::ThirdPersonCamera* cam = main->robotCam.Get();
  if (cam != nullptr) cam->GetTransform().SetParent(nullptr);
  Show(main->robotCanvas, false);
  // There is no form for a borrowed vehicle: it counts as the truck.
  main->currentState = playerstate::monsterTruck;
  if (engine::SceneObject* robot = main->CurrentRobot()) robot->SetActive(false);
  if (cam != nullptr) cam->SetEnabled(false);
  PointVehicleCamera(*vehicle);
  main->EnableCarCanvas();
  PlayClip(*main, main->carClip);
  Show(leaveVehicleBtn, true);
  Show(robotBtnForVehicle, false);
  inVehicle_ = true;
}

// ---------------------------------------------------------------------------------------------
// Out of it.

engine::Vector3 SessionPickups::LeavingPoint(const engine::SceneObject& vehicle) const {
  const engine::Transform& t = vehicle.GetTransform();
  const auto* floats = vehicle.GetComponent<kits::Buoyancy>();
  const bool afloat = floats != nullptr && floats->InWater();
  engine::Vector3 left = -t.Right();
  left.y = 0.0f;
  left = glm::length(left) > 1e-4f ? glm::normalize(left) : engine::Vector3(-1.0f, 0.0f, 0.0f);
  const engine::Vector3 beside = t.Position() + left * leaveSideDistance;
  engine::Vector3 ground;
  if (!afloat && GroundUnder(beside, vehicle, ground)) return ground;
  // Off the water (or over nothing): ashore, at the nearest land at street level found going
  // from the vehicle towards the nearest street and in a fan either side of that way, so a
  // boat off a stretch of quay between two streets puts the robot on the quay beside it.
  const WorldBoundsGuard* guard = engine::FirstRegistered<WorldBoundsGuard>();
  if (guard == nullptr) return beside;
  const engine::Vector3 from = t.Position();
  const engine::Vector3 street = guard->NearestStreetPoint(from);
  engine::Vector3 way = street - from;
  way.y = 0.0f;
  const float reach = glm::length(way);
  if (reach < 1e-3f) return street;
  way /= reach;
  engine::Vector3 best = street;
  float bestDistance = reach;
  for (float degrees = -kShoreFan; degrees <= kShoreFan; degrees += kShoreFanStep) {
    const engine::Vector3 dir = glm::angleAxis(glm::radians(degrees), engine::Vector3(0.0f, 1.0f, 0.0f)) * way;
    for (float d = kShoreStep; d < bestDistance; d += kShoreStep) {
      const engine::Vector3 q = from + dir * d;
      if (!GroundUnder(engine::Vector3(q.x, kStreetLevel, q.z), vehicle, ground)) continue;
      if (ground.y > kStreetLevel || ground.y < -kStreetLevel) continue;  // the sea wall, or nothing to stand on
      // A step further in, clear of the wall the robot would otherwise stand against.
      const engine::Vector3 in = from + dir * (d + kClearOfWall);
      engine::Vector3 inland;
      best = GroundUnder(engine::Vector3(in.x, kStreetLevel, in.z), vehicle, inland) && std::abs(inland.y) <= kStreetLevel
                 ? inland
                 : ground;
      bestDistance = d;
      break;
    }
  }
  return best;
}

void SessionPickups::OnLeaveVehiclePickupComplete() {
  MainManager* main = MainManager::instance.Get();
  if (main == nullptr || !inVehicle_) return;
  PickupType* spot = _pickupType.Get();
  engine::SceneObject* vehicle = spot != nullptr ? VehicleOf(*spot) : nullptr;
  kits::ThirdPersonCamera* cam = main->robotCam.Get();
  if (cam != nullptr) cam->GetTransform().SetParent(nullptr);
  Show(main->carCanvas, false);
  main->currentState = playerstate::robot;
  main->DisableCanvases();
  engine::SceneObject* robot = main->CurrentRobot();
  // Where it gets out is read before the vehicle goes, since the vehicle may have moved.
  if (vehicle != nullptr && vehicle->IsActiveSelf() && robot != nullptr) {
    const engine::Vector3 out = LeavingPoint(*vehicle);
    robot->GetTransform().SetPositionAndRotation(out, Upright(vehicle->GetTransform()));
    if (auto* walker = robot->GetComponent<kits::ThirdPersonController>()) walker->Halt();
  }
  Show(boatVehicle, false);
  Show(f1Vehicle, false);
  Show(jetVehicle, false);
  engine::Physics::SyncTransforms();
  if (robot != nullptr) robot->SetActive(true);
  if (kits::CarCamera* vc = main->vehicleCam.Get()) vc->SetEnabled(false);
  if (cam != nullptr && robot != nullptr) {
    cam->Owner().SetActive(true);
    if (cam->target.Get() != robot) cam->SetTarget(&robot->GetTransform());
    cam->SetEnabled(true);
  }
  if (robot != nullptr) Follow(*main, *robot);
  main->EnableRobotCanvas();
  PlayClip(*main, main->robotClip);
  Show(leaveVehicleBtn, false);
  Show(robotBtnForVehicle, true);
  inVehicle_ = false;
  ReofferLater(spot, kReofferSeconds);
}

}  // namespace game
