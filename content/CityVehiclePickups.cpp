/*
 * Sets up the vehicles the robot can borrow in the city: a pad with a trigger for each, the
 * vehicle itself, and the buttons and panels that offer it. Build hangs the two session components
 * on the main manager's object first, since the pads, vehicles and UI are then wired into them. A
 * table of spots drives the pads, and each pad carries its own category, text and spawn point in a
 * PickupType. The UI comes last and calls back into the session components through bound buttons.
 * The robots, HUD and car canvas are read from the main manager, so they have to exist before
 * Build runs.
 */
#include "content/CityVehiclePickups.h"

#include <string>

#include "content/MenuPopups.h"
#include "content/UiBuilder.h"
#include "content/templates/PickupVehicles.h"
#include "content/models/ModelKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/missions/TriggerEnabler.h"
#include "game/pickups/CallForPickup.h"
#include "game/pickups/PickupHandler.h"
#include "game/pickups/PickupType.h"
#include "game/pickups/SessionPickups.h"
#include "game/pickups/SessionVideoOffers.h"
#include "game/session/MainManager.h"
#include "kits/minimap/MinimapMarker.h"

namespace content {

using B = UiBuilder;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using game::PickupCategory;

namespace {

// One row of the table in Build. Both positions are in the space of the shared parent object, so
// spawn is not an offset from the pad.
struct Spot {
  // Names the pad's object and, with "SpawnPoint" appended, the object marking where the vehicle
  // goes.
  const char* name;
  PickupCategory category;
  const char* description;
  Vector3 at;          ///< the pad, on the ground
  Vector3 spawn;       ///< where the vehicle is put
  float spawnYaw;      ///< degrees, 0 along +z
  Vector4 colour;
};

// A pad with a post and a flag in the vehicle's colour; its trigger offers the vehicle.
game::PickupType& BuildSpot(SceneObject& parent, const Spot& s) {
  SceneObject& spot = parent.GetScene().CreateObject(s.name, &parent.GetTransform());
  spot.GetTransform().SetLocalPosition(s.at);
  spot.SetTag("Pickup");
  ModelKit::Part(spot, "Pad", PrimitiveMesh::Cylinder, {0.0f, 0.06f, 0.0f}, {3.6f, 0.06f, 3.6f},
                 Vector4(0.15f, 0.15f, 0.18f, 1.0f));
  ModelKit::Light(spot, "Ring", PrimitiveMesh::Cylinder, {0.0f, 0.08f, 0.0f}, {3.0f, 0.05f, 3.0f}, s.colour);
  ModelKit::Part(spot, "Post", PrimitiveMesh::Cylinder, {1.6f, 1.5f, 0.0f}, {0.12f, 3.0f, 0.12f},
                 Vector4(0.8f, 0.8f, 0.82f, 1.0f));
  // One unit long and centred at z 0.5, so the flag runs from z 0 to 1 and hangs from the post by
  // its edge instead of being pierced by it.
  ModelKit::Light(spot, "Flag", PrimitiveMesh::Box, {1.6f, 2.7f, 0.5f}, {0.06f, 0.6f, 1.0f}, s.colour);
  auto& trigger = spot.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  // Same width as the pad. With the centre 1.5 up, the 3.0 height starts at the ground rather than
  // reaching half below it.
  trigger.SetSize({3.6f, 3.0f, 3.6f});
  trigger.SetCenter({0.0f, 1.5f, 0.0f});
  spot.AddComponent<game::TriggerEnabler>()._boxCollider = &trigger;
  spot.AddComponent<kits::MinimapMarker>().colour = s.colour;
  // A sibling of the pad, not its child, because s.spawn is in the parent's space. The boat's pad
  // is at x 133 and its spawn at x 150; under the pad the same value would land at x 283.
  SceneObject& spawn = parent.GetScene().CreateObject(std::string(s.name) + "SpawnPoint", &parent.GetTransform());
  spawn.GetTransform().SetLocalPosition(s.spawn);
  // Yaw turns from +z towards +x: the racing car's 90 faces it along +x, and the jet's 180 faces
  // it along -z, back from its place at z 132.5.
  spawn.GetTransform().SetLocalEulerAngles({0.0f, s.spawnYaw, 0.0f});
  auto& type = spot.AddComponent<game::PickupType>();
  type._pickupCategory = s.category;
  type.description = s.description;
  type.spawnPoint = &spawn;
  // Returned so that the caller can reach the pad's object through Owner().
  return type;
}

// Buttons used during play go straight under the HUD object, while the modals go on its canvas.
// Whatever has to be shown or filled in later is handed to the session components as a pointer.
void BuildPanels(SceneObject& hud, game::SessionPickups& pickups, game::SessionVideoOffers& offers) {
  SceneObject& canvas = B::CanvasOf(hud);
  // In the robot's HUD, above the walking controls; out of a vehicle, where its Robot button is.
  engine::Button& use =
      B::Bound(hud, "UsePickupButton", "Borrow vehicle", {0, -200, 320, 70}, pickups, &game::SessionPickups::UsePickupBtnClick);
  // Both play buttons start hidden. The pointer stored is to the button's object, as that is what
  // gets switched on and off.
  use.Owner().SetActive(false);
  pickups.usePickupBtn = &use.Owner();
  engine::Button& leave = B::Bound(hud, "LeaveVehicleButton", "Leave", {520, -250, 200, 60}, pickups,
                                   &game::SessionPickups::OnLeaveVehiclePickupComplete);
  leave.Owner().SetActive(false);
  pickups.leaveVehicleBtn = &leave.Owner();

  // A modal has two parts: content is added to box, while root is what the session component
  // keeps, so that switching it shows or hides the whole panel.
  const B::Modal offer = B::HiddenModal(canvas, "PickupPanel", "Borrow this vehicle?");
  // Left blank here because one panel serves all three vehicles; the wording for each is in its
  // pad's PickupType.
  pickups.pickupDescription = &B::Label(offer.box, "PickupDescription", "", {0, 30, 620, 90}, 26.0f);
  B::Bound(offer.box, "WatchVideoForPickupButton", "Watch video", {-150, -110, 260, 64}, pickups,
           &game::SessionPickups::ShowVideoToEquipPickup);
  B::Bound(offer.box, "ClosePickupPanelButton", "No thanks", {150, -110, 260, 64}, pickups,
           &game::SessionPickups::ClosePickupPanel);
  pickups.pickupPanel = &offer.root;

  // Belongs to the video offers component, not the pickups one: its buttons and its root both go
  // to offers.
  const B::Modal health = B::HiddenModal(canvas, "WatchVideoForHealthPanel", "Restore your health?");
  B::Label(health.box, "HealthOfferText", "Watch a video and this station heals you fully.", {0, 30, 620, 90}, 26.0f);
  B::Bound(health.box, "WatchVideoForHealthYesButton", "Watch video", {-150, -110, 260, 64}, offers,
           &game::SessionVideoOffers::OnWatchVideoForHealthYesBtnClick);
  B::Bound(health.box, "WatchVideoForHealthNoButton", "No thanks", {150, -110, 260, 64}, offers,
           &game::SessionVideoOffers::OnWatchVideoForHealthNoBtnClick);
  offers.watchVideoForHealthPanel = &health.root;

  // Over every offer that asked for it.
  const B::Modal none = B::HiddenModal(canvas, "VideoNotAvailablePanel", "No video");
  B::Label(none.box, "VideoNotAvailableText", "No video available right now. Try again later.", {0, 30, 620, 90}, 26.0f);
  // OK acts directly on this panel's root, so neither session component needs a handler for it.
  MenuPopups::OnClickShow(B::MakeButton(none.box, "VideoNotAvailableOk", "OK", {0, -110, 200, 64}), none.root, false);
  // Both components point at the same panel, so a change to its text or button shows up in vehicle
  // and health offers alike.
  pickups.videoNotAvailablePanel = &none.root;
  offers.videoNotAvailablePanel = &none.root;
}

}  // namespace

// A missing HUD or car canvas only skips its own wiring; the pads and vehicles are built
// regardless.
void CityVehiclePickups::Build(SceneObject& world, game::MainManager& main) {
  SceneObject& managerObject = main.Owner();
  auto& pickups = managerObject.AddComponent<game::SessionPickups>();
  auto& offers = managerObject.AddComponent<game::SessionVideoOffers>();
  // Every robot form gets a handler, not just the current one. Empty slots are skipped, and a
  // robot added to the list after this loop would have none.
  for (const auto& robot : main.Robot) {
    if (SceneObject* r = robot.Get()) r->AddComponent<game::PickupHandler>();
  }

  SceneObject& root = world.GetScene().CreateObject("VehiclePickups", &world.GetTransform());
  // The sea is outside the quay's barrier, so the boat waits on the water beyond it and the
  // spot is at the end of the street that runs out to the quay. The jet stands at the head of
  // an avenue, facing down it, so a take-off has a clear way before it climbs over the towers.
  const Spot spots[] = {
      {"BoatPickup", PickupCategory::Boat_Vehicle, "A motor boat for the sea round the city. Watch a video to take it out.",
       {133.0f, 0.0f, 40.0f}, {150.0f, PickupVehicles::kBoatFloatHeight, 40.0f}, 0.0f, Vector4(0.1f, 0.7f, 1.0f, 1.0f)},
      {"F1Pickup", PickupCategory::F1_Vehicle, "A racing car, the fastest thing on the streets. Watch a video to drive it.",
       {-60.0f, 0.0f, -131.0f}, {-52.0f, 0.6f, -122.2f}, 90.0f, Vector4(1.0f, 0.25f, 0.2f, 1.0f)},
      {"JetPickup", PickupCategory::Jet_Vehicle, "A jet to fly over the rooftops. Watch a video to take off.",
       {68.0f, 0.0f, 131.0f}, {80.0f, 0.0f, 132.5f}, 180.0f, Vector4(1.0f, 0.85f, 0.2f, 1.0f)},
  };
  // Found by category rather than by position, so the table can be reordered freely. It must keep
  // a Boat_Vehicle row, though, because the pointer is dereferenced right after the loop.
  SceneObject* boatSpot = nullptr;
  for (const Spot& s : spots) {
    game::PickupType& type = BuildSpot(root, s);
    if (s.category == PickupCategory::Boat_Vehicle) boatSpot = &type.Owner();
  }

  // The boat's spot rings now and then, quietly: it is the one furthest from where the robot lands.
  SceneObject& boat = *boatSpot;
  // The source starts silent and is given no clip of its own; the ring is passed to CallForPickup
  // together with the source.
  auto& ringer = boat.AddComponent<engine::AudioSource>();
  ringer.playOnActivation = false;
  ringer.volume = 0.3f;
  auto& call = boat.AddComponent<game::CallForPickup>();
  call.a_source = &ringer;
  // Two pitches, 1319 and 1568, alternated twice to sound like a ringing phone.
  call.callClip = engine::AudioClip::Melody("ring", {1319.0f, 1568.0f, 1319.0f, 1568.0f}, 0.06f,
                                            engine::AudioClip::Wave::Square, 0.2f);

  // The vehicles share the pads' parent, so they and the spawn points are in the same space. One
  // of each is built up front and kept by pointer.
  pickups.boatVehicle = &PickupVehicles::Boat(root);
  pickups.f1Vehicle = &PickupVehicles::RacingCar(root);
  pickups.jetVehicle = &PickupVehicles::Jet(root);
  // The car canvas already has a button for going back to the robot, and it is reused for these
  // vehicles. It is looked up by name, so renaming it there without changing this string would
  // leave robotBtnForVehicle unassigned here.
  if (SceneObject* carCanvas = main.carCanvas.Get()) {
    if (engine::Transform* back = carCanvas->GetTransform().Find("CarToRobotButton")) pickups.robotBtnForVehicle = &back->Owner();
  }
  if (SceneObject* hud = main.hud.Get()) BuildPanels(*hud, pickups, offers);
}

}  // namespace content
