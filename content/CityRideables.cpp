/*
 * Sets up the city's rides while the world is being built: two boards, a flying chair, the dino's
 * run and camera, the cars' nitro and two rounds of dragons. The functions here make objects,
 * buttons and panels and hand them to handler components, which run the ride during play. What
 * they share is the MainManager, read for the HUD, robots, cars and cameras, so those must be in
 * place before Build runs. A missing HUD, robot, dino or car canvas leaves out the ride that needs
 * it and the others are still built.
 */
#include "content/CityRideables.h"

#include <cmath>
#include <string>

#include "content/MenuPopups.h"
#include "content/UiBuilder.h"
#include "content/models/DragonModel.h"
#include "content/models/ModelKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/activities/SwimHandler.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/missions/TriggerEnabler.h"
#include "game/pickups/SessionVideoOffers.h"
#include "game/rideables/DeadDragon.h"
#include "game/rideables/DinoController.h"
#include "game/rideables/DragonSpawner.h"
#include "game/rideables/FlyingAnimalHandler.h"
#include "game/rideables/FlyingChairHandler.h"
#include "game/rideables/NitroCustom.h"
#include "game/rideables/SkateBoarder.h"
#include "game/rideables/SwimController.h"
#include "game/session/MainManager.h"
#include "game/shell/DataController.h"
#include "kits/camera/CameraClearance.h"
#include "kits/camera/OrbitCamera.h"
#include "kits/flight/FlightController.h"
#include "kits/minimap/MinimapMarker.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/touch_controls/OnScreenButton.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/waypoints/WaypointMover.h"
#include "kits/waypoints/WaypointPath.h"
#include "engine/physics/CharacterMover.h"

namespace content {

using B = UiBuilder;
using K = ModelKit;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// Each colour is used for the ride's parts and for its minimap marker, and a board's colour for
// the ring on its pad as well, so a change here keeps them matching.
const Vector4 kSkateColour(1.0f, 0.45f, 0.1f, 1.0f);
const Vector4 kHoverColour(0.2f, 0.9f, 1.0f, 1.0f);
const Vector4 kChairColour(0.85f, 0.3f, 0.8f, 1.0f);

// On the west pavement of the avenue through the middle, either side of where the robot lands
// and out of the traffic's way: the skateboard to the south, the chair and the hoverboard to
// the north.
const Vector3 kSkateSpot(-7.5f, 0.0f, -30.0f);
const Vector3 kChairSpot(-7.5f, 0.0f, 12.0f);
const Vector3 kHoverSpot(-7.5f, 0.0f, 28.0f);

// ------------------------------------------------------------------------------------ boards

// The boards are sized for the robot: wider than its feet and longer than its stride, so the
// deck shows round them.
void SkateboardLooks(SceneObject& board) {
  K::Part(board, "Deck", PrimitiveMesh::Box, {0.0f, 0.16f, 0.0f}, {1.2f, 0.08f, 2.6f}, kSkateColour);
  // The deck's top is at 0.16 + 0.04 = 0.20 and the grip spans 0.20 to 0.21, so it lies on the
  // deck instead of inside it.
  K::Part(board, "Grip", PrimitiveMesh::Box, {0.0f, 0.205f, 0.0f}, {1.1f, 0.01f, 2.4f}, Vector4(0.1f, 0.1f, 0.1f, 1.0f));
  // The opposite pitches lift the outer end of each piece: -20 raises the +z end, 20 the -z end.
  K::Part(board, "Nose", PrimitiveMesh::Box, {0.0f, 0.22f, 1.38f}, {1.2f, 0.08f, 0.3f}, kSkateColour, {-20.0f, 0.0f, 0.0f});
  K::Part(board, "Tail", PrimitiveMesh::Box, {0.0f, 0.22f, -1.38f}, {1.2f, 0.08f, 0.3f}, kSkateColour, {20.0f, 0.0f, 0.0f});
  for (int i = 0; i < 4; ++i) {
    // The index's parity picks the side and its half picks the axle: 0 is (-0.45, -0.85), 1 is
    // (0.45, -0.85), 2 and 3 are the same sides at z 0.85.
    const float x = i % 2 == 0 ? -0.45f : 0.45f, z = i < 2 ? -0.85f : 0.85f;
    K::Part(board, "Wheel" + std::to_string(i), PrimitiveMesh::Cylinder, {x, 0.07f, z}, {0.16f, 0.07f, 0.16f},
            Vector4(0.95f, 0.95f, 0.85f, 1.0f), {0.0f, 0.0f, 90.0f});
  }
}

void HoverboardLooks(SceneObject& board) {
  K::Part(board, "Deck", PrimitiveMesh::Box, {0.0f, 0.2f, 0.0f}, {1.4f, 0.1f, 2.8f}, Vector4(0.15f, 0.17f, 0.22f, 1.0f));
  // The rim is 0.1 wider and longer than the deck, so a 0.05 strip of glow shows on every side.
  K::Light(board, "Rim", PrimitiveMesh::Box, {0.0f, 0.15f, 0.0f}, {1.5f, 0.04f, 2.9f}, kHoverColour);
  K::Light(board, "JetFront", PrimitiveMesh::Cylinder, {0.0f, 0.08f, 0.9f}, {0.5f, 0.05f, 0.5f}, kHoverColour);
  K::Light(board, "JetBack", PrimitiveMesh::Cylinder, {0.0f, 0.08f, -0.9f}, {0.5f, 0.05f, 0.5f}, kHoverColour);
}

// A board on a stand with its trigger: stepping in offers the board.
void BoardSpot(SceneObject& parent, const std::string& name, const char* tag, const Vector3& at, const Vector4& colour,
               void (*looks)(SceneObject&)) {
  SceneObject& spot = parent.GetScene().CreateObject(name, &parent.GetTransform());
  spot.GetTransform().SetLocalPosition(at);
  spot.SetTag(tag);
  K::Part(spot, "Pad", PrimitiveMesh::Cylinder, {0.0f, 0.05f, 0.0f}, {3.0f, 0.05f, 3.0f}, Vector4(0.15f, 0.15f, 0.18f, 1.0f));
  K::Light(spot, "Ring", PrimitiveMesh::Cylinder, {0.0f, 0.07f, 0.0f}, {2.5f, 0.04f, 2.5f}, colour);
  SceneObject& stand = K::Joint(spot, "Stand", {0.0f, 0.9f, 0.0f}, {-20.0f, 0.0f, 0.0f});
  // The looks come in as a function so that the board on show here and the one Boards puts under
  // the robot are built from the same parts.
  looks(stand);
  auto& trigger = spot.AddComponent<engine::BoxCollider>();
  // Centred at half its height, the trigger reaches from the ground to 3 m. Across the street it
  // spans x -9 to -6, so it stops at the kerb and does not reach into the road.
  trigger.SetTrigger(true);
  trigger.SetSize({3.0f, 3.0f, 3.0f});
  trigger.SetCenter({0.0f, 1.5f, 0.0f});
  spot.AddComponent<game::TriggerEnabler>()._boxCollider = &trigger;
  spot.AddComponent<kits::MinimapMarker>().colour = colour;
}

// Puts the two spots in the street, then gives the robot one SkateBoarder that serves both boards,
// filling in its boards, buttons and panels. The robot and the HUD must exist; Build checks both
// before calling.
void Boards(SceneObject& root, SceneObject& robot, game::MainManager& main, SceneObject& hud) {
  BoardSpot(root, "SkateboardSpot", "SkateboardTrigger", kSkateSpot, kSkateColour, &SkateboardLooks);
  BoardSpot(root, "HoverboardSpot", "HoverboardTrigger", kHoverSpot, kHoverColour, &HoverboardLooks);

  auto& boards = robot.AddComponent<game::SkateBoarder>();
  boards.thirdPersonController = robot.GetComponent<kits::ThirdPersonController>();
  boards.thirdPersonCamera_Ref = main.robotCam;
  boards.robotCanvas = main.robotCanvas;
  // The ridden boards are children of the robot, so they move and turn with it, and stay inactive
  // until a ride shows them.
  SceneObject& skate = root.GetScene().CreateObject("SkateBoard", &robot.GetTransform());
  SkateboardLooks(skate);
  skate.SetActive(false);
  boards.SkateBoard = &skate;
  boards.skateboardTargetRotation = &robot;
  SceneObject& hover = root.GetScene().CreateObject("HoverBoard", &robot.GetTransform());
  HoverboardLooks(hover);
  hover.SetActive(false);
  boards.HoverBoard = &hover;
  boards.hoverboardTargetRotation = &robot;
  // On a board the robot neither transforms nor fights: its HUD keeps the stick and the ride's buttons.
  if (SceneObject* controls = main.robotControls.Get()) {
    for (const char* group : {"TransformButtons", "FightButtons"}) {
      // The groups are looked up by name, and one that is not found is skipped. Renaming a group
      // on the robot's HUD would therefore leave it out of these lists without any error.
      if (engine::Transform* g = controls->GetTransform().Find(group)) {
        boards.skateboardControls.push_back(&g->Owner());
        boards.hoverboardControls.push_back(&g->Owner());
      }
    }
  }

  engine::Button& jump = B::Bound(hud, "SkateJumpButton", "Jump", {520, -180, 200, 60}, boards, &game::SkateBoarder::SkateJump);
  engine::Button& skateExit =
      B::Bound(hud, "SkateExitButton", "Leave board", {520, -250, 200, 60}, boards, &game::SkateBoarder::SkateBoardExit_Func);
  engine::Button& hoverExit =
      B::Bound(hud, "HoverExitButton", "Leave board", {520, -250, 200, 60}, boards, &game::SkateBoarder::HoverBoardExit_Func);
  // The three buttons start hidden. The two exits share one rectangle, so showing both at once
  // would stack them; each is bound to the exit of its own board.
  for (engine::Button* b : {&jump, &skateExit, &hoverExit}) b->Owner().SetActive(false);
  boards.SkateJump_Button = &jump.Owner();
  boards.SkateExit_Button = &skateExit.Owner();
  boards.HoverExit_Button = &hoverExit.Owner();

  SceneObject& canvas = B::CanvasOf(hud);
  const B::Modal skateOffer = B::HiddenModal(canvas, "SkateboardOfferPanel", "Ride the skateboard?",
                                       "Watch a video to skate the streets on it.");
  B::Bound(skateOffer.box, "WatchVideoForSkateboardButton", "Watch video", {-150, -110, 260, 64}, boards,
           &game::SkateBoarder::OnShowRewardedVideoForSkateboardBtnClick);
  B::Bound(skateOffer.box, "CloseSkateboardOfferButton", "No thanks", {150, -110, 260, 64}, boards,
           &game::SkateBoarder::OnSkateboardRewardedCancelBtnClick);
  // The handler gets the panel's root, not the box that holds the buttons, so switching it takes
  // the whole popup with it.
  boards.rewardedVideoPanelForSkateboard = &skateOffer.root;
  const B::Modal hoverOffer = B::HiddenModal(canvas, "HoverboardOfferPanel", "Ride the hoverboard?",
                                       "Watch a video to glide over the streets on it.");
  B::Bound(hoverOffer.box, "WatchVideoForHoverboardButton", "Watch video", {-150, -110, 260, 64}, boards,
           &game::SkateBoarder::OnShowRewardedVideoForHoverboardBtnClick);
  B::Bound(hoverOffer.box, "CloseHoverboardOfferButton", "No thanks", {150, -110, 260, 64}, boards,
           &game::SkateBoarder::OnHoverboardRewardedCancelBtnClick);
  boards.rewardedVideoPanelForHovreboard = &hoverOffer.root;
  const B::Modal offline = B::HiddenModal(canvas, "CheckConnectionPanel", "No connection",
                                    "Connect to the internet to watch a video.");
  // OK needs no handler method: the click itself hides the panel's root.
  MenuPopups::OnClickShow(B::MakeButton(offline.box, "CheckConnectionOk", "OK", {0, -110, 200, 64}), offline.root, false);
  boards.checkConnectionPanel = &offline.root;
  // The panel for an unavailable video is shared with the session's offers. It is read here at
  // build time, so it has to be set on them beforehand; without that component the field keeps its
  // default.
  if (auto* offers = main.Owner().GetComponent<game::SessionVideoOffers>()) {
    boards.videoNotAvailablePanel = offers->videoNotAvailablePanel;
  }
}

// ------------------------------------------------------------------------------------ chair

void ChairLooks(SceneObject& chair, bool flying) {
  const Vector4 wood(0.45f, 0.28f, 0.16f, 1.0f);
  K::Part(chair, "Seat", PrimitiveMesh::Box, {0.0f, 0.55f, 0.0f}, {0.9f, 0.12f, 0.9f}, kChairColour);
  K::Part(chair, "Back", PrimitiveMesh::Box, {0.0f, 1.1f, -0.42f}, {0.9f, 1.0f, 0.1f}, kChairColour);
  for (int side = -1; side <= 1; side += 2) {
    K::Part(chair, side < 0 ? "ArmLeft" : "ArmRight", PrimitiveMesh::Box, {0.45f * side, 0.8f, 0.0f}, {0.1f, 0.08f, 0.85f}, wood);
  }
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -0.38f : 0.38f, z = i < 2 ? -0.38f : 0.38f;
    K::Part(chair, "Leg" + std::to_string(i), PrimitiveMesh::Box, {x, 0.25f, z}, {0.08f, 0.5f, 0.08f}, wood);
  }
  // The parked chair ends here. The flying one goes on to carry its own rider, a capsule that is
  // part of the chair, so the robot's model is not moved into the seat.
  if (!flying) return;
  K::Part(chair, "Rider", PrimitiveMesh::Capsule, {0.0f, 1.15f, -0.05f}, {0.5f, 0.9f, 0.5f}, Vector4(0.75f, 0.15f, 0.15f, 1.0f));
  for (int side = -1; side <= 1; side += 2) {
    K::Part(chair, side < 0 ? "ThrusterLeft" : "ThrusterRight", PrimitiveMesh::Cylinder, {0.55f * side, 0.45f, -0.2f},
            {0.22f, 0.3f, 0.22f}, Vector4(0.6f, 0.62f, 0.66f, 1.0f));
    // A cone points up by default, so the half turn about x aims the flame at the ground.
    K::Light(chair, side < 0 ? "FlameLeft" : "FlameRight", PrimitiveMesh::Cone, {0.55f * side, 0.05f, -0.2f},
             {0.2f, 0.3f, 0.2f}, Vector4(1.0f, 0.6f, 0.15f, 1.0f), {180.0f, 0.0f, 0.0f});
  }
}

// Makes the camera for both the flying chair and the dino's view. Pose, following and active state
// are left to the caller: the chair adds a CameraClearance and the dino an OrbitCamera.
SceneObject& ChairCamera(SceneObject& parent, const std::string& name, float depth) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  auto& cam = o.AddComponent<engine::Camera>();
  cam.depth = depth;
  cam.farClipPlane = 600.0f;
  cam.backgroundColor = Vector4(0.55f, 0.7f, 0.9f, 1.0f);
  o.AddComponent<game::SwimHandler>();
  return o;
}

// Builds two chairs: a parked one, which holds the body, the colliders and the handler, and a
// flying one, which holds the mover, the flight controls and the camera. The handler sits on the
// parked chair, so it is there while the flying one is inactive.
void Chair(SceneObject& root, game::MainManager& main, SceneObject& hud) {
  engine::Scene& scene = root.GetScene();
  SceneObject& chair = scene.CreateObject("FlyingChairSpot", &root.GetTransform());
  chair.GetTransform().SetLocalPosition(kChairSpot);
  // Facing up the avenue: a flight starts along the street, not into the houses.
  SceneObject& looks = scene.CreateObject("DummyChair", &chair.GetTransform());
  ChairLooks(looks, false);
  auto& body = chair.AddComponent<engine::Rigidbody>();
  body.SetMass(20.0f);
  // Two box colliders sit on this one object: a solid the size of the chair and a wider trigger
  // round it. Asking the object for its BoxCollider could not tell them apart, so the handler is
  // given a pointer to each.
  auto& solid = chair.AddComponent<engine::BoxCollider>();
  solid.SetSize({0.95f, 1.6f, 0.95f});
  solid.SetCenter({0.0f, 0.8f, 0.0f});
  auto& trigger = chair.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({3.0f, 2.5f, 3.0f});
  trigger.SetCenter({0.0f, 1.25f, 0.0f});
  chair.AddComponent<kits::MinimapMarker>().colour = kChairColour;
  auto& handler = chair.AddComponent<game::FlyingChairHandler>();
  handler.chair = &chair;
  handler.chairRigidbody = &body;
  handler.chairCollider = &solid;
  handler.chairTrigger = &trigger;
  handler.dummyChair = &looks;
  // Every robot slot is passed on, in the same order and without a check for empty ones, so an
  // index into this list matches one into main.Robot.
  for (const auto& r : main.Robot) handler.player.push_back(r);
  // The camera is checked first because its owner is reached through it; without one, playerCam
  // keeps its default.
  if (main.robotCam) handler.playerCam = &main.robotCam->Owner();
  handler.playerControls = main.robotCanvas;
  handler.robotCanvas = main.robotCanvas;

  // The chair in flight: the robot sits in it; its own capsule keeps it out of the buildings.
  SceneObject& flying = scene.CreateObject("FlyingChair", &root.GetTransform());
  ChairLooks(flying, true);
  auto& mover = flying.AddComponent<engine::CharacterMover>();
  mover.SetRadius(0.6f);
  mover.SetHeight(1.8f);
  // The centre is half the height, so the capsule stands on the chair's origin and reaches to 1.8
  // m.
  mover.SetCenter({0.0f, 0.9f, 0.0f});
  auto& flight = flying.AddComponent<kits::FlightController>();
  flight.speed = 14.0f;
  flight.climbSpeed = 6.0f;
  flight.ceiling = 80.0f;
  SceneObject& cam = ChairCamera(flying, "FlyingChairCam", 2.0f);
  // From 7 m behind and 3.5 m up, a pitch of 16 degrees drops about 2 m on the way to the chair,
  // so the view passes some 1.5 m above its origin, near the rider's chest.
  cam.GetTransform().SetLocalPose({0.0f, 3.5f, -7.0f}, engine::EulerToQuaternion({16, 0, 0}));
  cam.AddComponent<kits::CameraClearance>().followed = &flying;
  // The camera is a child of the chair, so this one call puts both out of use until the flight.
  flying.SetActive(false);
  handler.flyingChair = &flying;
  handler.flyingChairCam = &cam;

  SceneObject& controls = B::Group(hud, "FlyingChairControls", {0, 0, B::kWidth, B::kHeight});
  B::Label(controls, "FlyingChairHint", "W/S fly, A/D turn, Space up, Shift down", {0, -320, 640, 40}, 22.0f);
  engine::Button& exit = B::MakeButton(controls, "ExitChairButton", "Leave chair", {520, -250, 200, 60});
  controls.SetActive(false);
  handler.flyingChairControls = &controls;
  // The exit and enter buttons are handed over as objects with no callback bound here, while the
  // decline button is bound straight to the handler's method.
  handler.exitChairBtn = &exit.Owner();

  SceneObject& canvas = B::CanvasOf(hud);
  const B::Modal offer = B::HiddenModal(canvas, "WatchVideoForFlyingChairPanel", "Fly the chair?",
                                  "Watch a video and this chair takes you over the rooftops.");
  engine::Button& enter = B::MakeButton(offer.box, "EnterChairButton", "Watch video", {-150, -110, 260, 64});
  B::Bound(offer.box, "DeclineChairButton", "Not now", {150, -110, 260, 64}, handler,
           &game::FlyingChairHandler::DeclineFlyingChair);
  handler.enterChairBtn = &enter.Owner();
  handler.watchVideoForFlyingChairPanel = &offer.root;
  if (auto* offers = main.Owner().GetComponent<game::SessionVideoOffers>()) {
    // The same panel goes to the session's offers and to the handler, so both act on one popup.
    offers->watchVideoForFlyingChairPanel = &offer.root;
    handler.videoNotAvailablePanel = offers->videoNotAvailablePanel;
  }
}

// ------------------------------------------------------------------------------------ dino

// The dino runs where its free-look camera looks, instead of turning with the stick.
void Dino(SceneObject& world, game::MainManager& main) {
  SceneObject* dino = main.Dino.Get();
  if (dino == nullptr) return;
  // The ordinary walker is switched off because DinoController, added below, takes over the
  // movement; with both enabled, two components would drive the same dino.
  if (auto* walker = dino->GetComponent<kits::ThirdPersonController>()) walker->SetEnabled(false);
  // The view hangs from the world, not from the dino, so the dino's turning does not swing the
  // camera round with it.
  SceneObject& view = ChairCamera(world, "DinoFreeLook", 2.0f);
  auto& orbit = view.AddComponent<kits::OrbitCamera>();
  orbit.target = dino;
  orbit.distance = 10.0f;
  orbit.pivotHeight = 2.5f;
  view.SetActive(false);
  auto& run = dino->AddComponent<game::DinoController>();
  run.freeLookCamera = &view;
  // The old camera must be switched off before main.DinoCam is replaced. After that the field
  // leads to the new view, and the old one would be left running.
  if (SceneObject* old = main.DinoCam.Get()) old->SetActive(false);
  main.DinoCam = &view;
}

// ------------------------------------------------------------------------------------ nitro

// Held on the car's HUD (or the N key): the car's nitro, with flames out of its back.
void Nitro(game::MainManager& main) {
  SceneObject* carCanvas = main.carCanvas.Get();
  if (carCanvas == nullptr) return;
  // This is a plain panel with an OnScreenButton on it, not a MakeButton, because nitro lasts
  // while the button is held instead of firing on a click.
  SceneObject& button = B::Panel(*carCanvas, "NitroButton", {300, -250, 200, 60}, B::kButton);
  B::Label(button, "Label", "Nitro", {0.0f, 0.0f, 184.0f, 60.0f}, 24.0f);
  auto& nitro = carCanvas->AddComponent<game::NitroCustom>();
  nitro.button = &button.AddComponent<kits::OnScreenButton>("Nitro");
  nitro.rccCamera = main.vehicleCam;
  // The camera component is looked up through the vehicle camera's owner, so a missing vehicle
  // camera has to be ruled out first.
  if (main.vehicleCam) nitro.cameraFilterPack_Blur_Focus = main.vehicleCam->Owner().GetComponent<engine::Camera>();
  for (const auto* cars : {&main.Car, &main.CarTwo}) {
    for (const auto& car : *cars) {
      SceneObject* c = car.Get();
      if (c == nullptr) continue;
      for (int side = -1; side <= 1; side += 2) {
        // Turned -90 about x, the cone's tip points to -z, straight out of the car's back. Each
        // flame is a child of its own car and starts hidden.
        SceneObject& flame = K::Light(*c, side < 0 ? "NitroFlameLeft" : "NitroFlameRight", PrimitiveMesh::Cone,
                                      {0.45f * side, 0.7f, -2.5f}, {0.3f, 0.9f, 0.3f}, Vector4(0.3f, 0.6f, 1.0f, 1.0f),
                                      {-90.0f, 0.0f, 0.0f});
        flame.SetActive(false);
        // The flames of all cars go into one flat list, left then right for each car found. Empty
        // slots add nothing, so a position in this list does not give the car's index.
        nitro.nitrousParticles.push_back(&flame);
      }
    }
  }
}

// ------------------------------------------------------------------------------------ dragons

void SkyDragon(SceneObject& root) {
  // This runs as the template's builder, on the root of a new dragon. The scale is put on a child,
  // so the model shrinks to 0.8 while the hearing radius on the root stays at its full 14.
  SceneObject& body = root.GetScene().CreateObject("Looks", &root.GetTransform());
  body.GetTransform().SetLocalScale(Vector3(0.8f));
  ModelPalette palette = ModelPalette::Of(Vector4(0.85f, 0.65f, 0.15f, 1.0f));
  palette.accent = Vector4(1.0f, 0.4f, 0.2f, 1.0f);
  DragonModel::Build(body, palette);
  auto& mover = root.AddComponent<kits::WaypointMover>();
  mover.speed = 9.0f;
  mover.turnSpeed = 60.0f;
  root.AddComponent<game::DeadDragon>();
  auto& call = root.AddComponent<engine::AudioSource>();
  call.playOnActivation = false;
  call.volume = 0.5f;
  call.clip = engine::AudioClip::Chirp("dragonCall", 420.0f, 140.0f, 0.9f, engine::AudioClip::Wave::Saw, 0.3f);
  // Its hearing is no solid: out of every ray (the city's dragons look ahead for buildings).
  root.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  auto& hearing = root.AddComponent<engine::SphereCollider>();
  hearing.SetTrigger(true);
  hearing.SetRadius(14.0f);
  root.AddComponent<game::FlyingAnimalHandler>().animalSound = &call;
}

// Registers the dragon template, then lays one closed round of points for each entry in the table
// and puts a spawner on the same object to fly it.
void Dragons(SceneObject& root) {
  engine::ObjectTemplates& templates = engine::Runtime::Current().Templates();
  // The templates belong to the runtime and not to this scene, so the name may already be there
  // when the city is built again; the check keeps it from being registered twice.
  if (!templates.Has(CityRideables::kSkyDragon)) templates.Register(CityRideables::kSkyDragon, &SkyDragon);
  struct Round {
    const char* name;
    Vector3 centre;
    float radius, height, lift;  ///< lift: how much it rises and falls round the loop
    bool clockwise;
  };
  const Round rounds[] = {{"DragonRoundNorth", {0.0f, 0.0f, 60.0f}, 45.0f, 38.0f, 6.0f, false},
                          {"DragonRoundSouth", {0.0f, 0.0f, -60.0f}, 40.0f, 44.0f, 4.0f, true}};
  for (const Round& r : rounds) {
    SceneObject& spawnerObject = root.GetScene().CreateObject(r.name, &root.GetTransform());
    auto& path = spawnerObject.AddComponent<kits::WaypointPath>();
    constexpr int kPoints = 10;
    for (int i = 0; i < kPoints; ++i) {
      // The index runs from 0 to 9 and stops short of the full turn, so the first point is not
      // added twice. The flag does no more than flip the angle's sign. The cast makes the division
      // a float one.
      const float a = (r.clockwise ? -1.0f : 1.0f) * 6.2831853f * static_cast<float>(i) / kPoints;
      // The height uses twice the angle, so a dragon rises and falls twice a round. In the north
      // round, point 0 is (0, 38, 105); point 1, at 36 degrees, is about (26.5, 43.7, 96.4).
      path.AddPoint(r.centre + Vector3(std::sin(a) * r.radius, r.height + std::sin(2.0f * a) * r.lift, std::cos(a) * r.radius));
    }
    auto& spawner = spawnerObject.AddComponent<game::DragonSpawner>();
    spawner.dragonTemplate = {CityRideables::kSkyDragon};
    spawner.waypointManager = &path;
    spawner.spawnOnStart = true;
  }
}

}  // namespace

// Finds the HUD and the chosen robot once, then builds the rides in turn. The boards go to the
// chosen robot alone, while the chair and the swimming take in all the robots.
void CityRideables::Build(SceneObject& world, game::MainManager& main) {
  SceneObject& root = world.GetScene().CreateObject("Rideables", &world.GetTransform());
  SceneObject* hud = main.hud.Get();
  // A negative selection becomes a huge number in this cast, so the one comparison below rejects
  // it along with an index past the end, and the robot is then null.
  const std::size_t model = static_cast<std::size_t>(game::DataController::SeletedPlayer());
  SceneObject* robot = model < main.Robot.size() ? main.Robot[model].Get() : nullptr;
  // No board or chair is offered while the kung-fu arena has the robot.
  game::SkateBoarder::inKungfuMode = [] {
    // The arena is looked up at each call and not stored, so it may be made after this point;
    // while there is none, the answer is false.
    const game::KickBoxingHandler* kungfu = game::KickBoxingHandler::Instance();
    return kungfu != nullptr && kungfu->isKungfuMode;
  };
  if (hud != nullptr && robot != nullptr) Boards(root, *robot, main, *hud);
  if (hud != nullptr) Chair(root, main, *hud);
  for (const auto& r : main.Robot) {
    if (SceneObject* robot = r.Get()) robot->AddComponent<game::SwimController>();  // the sea floats it
  }
  Dino(world, main);
  Nitro(main);
  Dragons(root);
}

}  // namespace content
