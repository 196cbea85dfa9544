#include "content/CitySkyDive.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/UiBuilder.h"
#include "content/models/AircraftModel.h"
#include "content/models/ModelKit.h"
#include "content/models/SkyDivePoses.h"
#include "content/templates/PlayerForms.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/activities/AircraftAssigner.h"
#include "game/activities/ParachuteController.h"
#include "game/activities/SkyDiveCanopy.h"
#include "game/activities/SkyDiveManager.h"
#include "game/missions/TriggerHandler.h"
#include "game/session/MainManager.h"
#include "game/shell/PlayerSelection.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/touch_controls/OnScreenJoystick.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using B = UiBuilder;
using P = PlayerForms;

namespace {

constexpr int kAirplanes = 3;
constexpr float kAltitude = 150.0f;     // metres over the start the planes fly at
constexpr float kTurnRadius = 110.0f;   // of their circle, which passes over the start
constexpr float kAirspeed = 45.0f;      // metres a second
constexpr float kLeadSeconds = 3.5f;    // from the level's first frame to being over the start
constexpr float kDoorSize = 1.0f;       // the robot's place aboard, as the dive's trigger meets it
constexpr float kDiveTrigger = 2.0f;    // across, over the start
constexpr float kWaitAbove = 30.0f;     // an idle rig's place over the planes' height
constexpr float kOpenAltitude = 40.0f;  // a chute still packed opens here by itself
constexpr int kClothLayer = 11;         // the robot's body, for the dropped canopy to fall over
// The garage's parachutes, by index: their canopy colours.
const Vector4 kParachuteColours[] = {{0.9f, 0.3f, 0.3f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.25f, 0.5f, 1}};

// A point of a plane's circle: `turn` radians along it from the start, with its heading.
struct CirclePoint {
  Vector3 position;
  float yaw;  // degrees, unwrapped along the circle
};

CirclePoint OnCircle(const Vector3& start, float heading, float turn) {
  const float h = glm::radians(heading);
  const Vector3 ahead(std::sin(h), 0.0f, std::cos(h)), right(std::cos(h), 0.0f, -std::sin(h));
  const Vector3 centre = start + right * kTurnRadius;
  return {centre + (-right * std::cos(turn) + ahead * std::sin(turn)) * kTurnRadius + Vector3(0.0f, kAltitude, 0.0f),
          heading + glm::degrees(turn)};
}

// The plane's flight: round its circle, banked into the turn, the first pass over the start
// kLeadSeconds in.
std::shared_ptr<const engine::AnimatorController> Flight(const Vector3& start, float heading, int index) {
  const float period = 2.0f * glm::pi<float>() * kTurnRadius / kAirspeed;
  const float first = -kLeadSeconds * kAirspeed / kTurnRadius;
  engine::TransformCurve position{"", engine::TransformCurve::Property::LocalPosition, {}};
  engine::TransformCurve angles{"", engine::TransformCurve::Property::LocalEulerAngles, {}};
  constexpr int kKeys = 48;
  for (int k = 0; k <= kKeys; ++k) {
    const float share = static_cast<float>(k) / kKeys;
    const CirclePoint p = OnCircle(start, heading, first + share * 2.0f * glm::pi<float>());
    position.keys.push_back({share * period, p.position});
    angles.keys.push_back({share * period, {0.0f, p.yaw, -12.0f}});
  }
  auto clip = engine::AnimationClip::Make("Flight" + std::to_string(index), period, true);
  clip->curves = {position, angles};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({"Flight", clip, 1.0f});
  return controller;
}

SceneObject& Volume(SceneObject& parent, const std::string& name, const Vector3& at, const Vector3& size) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetPosition(at);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetTrigger(true);
  return o;
}

void Rename(SceneObject& root, const std::string& prefix) {
  for (engine::Transform* child : root.GetTransform().Children()) {
    child->Owner().SetName(prefix + child->Owner().Name());
    Rename(child->Owner(), prefix);
  }
}

SceneObject& View(SceneObject& parent, const std::string& name, float depth) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  auto& cam = o.AddComponent<engine::Camera>();
  cam.depth = depth;
  cam.farClipPlane = 1000.0f;
  cam.backgroundColor = Vector4(0.55f, 0.7f, 0.9f, 1.0f);
  return o;
}

// One airplane rig: the garage's aircraft (the chosen one shown with the rig), the robot's
// place aboard, a view from behind, and the triggers on its way.
SceneObject& Airplane(SceneObject& world, game::SkyDiveManager& sky, game::MainManager& main, int index,
                      const Vector3& landing, float heading) {
  const std::string n = std::to_string(index);
  SceneObject& rig = world.GetScene().CreateObject("Airplane" + n, &world.GetTransform());
  rig.SetTag("Airplane");
  // The robot rides where the chosen aircraft carries it and jumps from there; the plane's
  // circle takes that place right over the landing, so the robot falls onto it, and it is what
  // meets the dive's trigger.
  const Vector3 door = AircraftModel::DoorOf(game::PlayerSelection::aircraftCounter);
  const float h = glm::radians(heading);
  // The place meets the trigger this far short of its middle: the circle is moved on as much.
  const float early = kDoorSize * 0.5f + kDiveTrigger * 0.5f;
  const Vector3 start = landing - Vector3(std::cos(h), 0.0f, -std::sin(h)) * door.x -
                        Vector3(std::sin(h), 0.0f, std::cos(h)) * (door.z - early);
  auto& body = rig.AddComponent<engine::BoxCollider>();
  body.SetSize(Vector3(kDoorSize));
  body.SetCenter(door);
  auto& flight = rig.AddComponent<engine::Animator>(Flight(start, heading, index));
  game::SkyDiveManager::Objects& set = index == 0 ? sky.aircrafts : index == 1 ? sky.aircrafts2 : sky.aircrafts3;
  for (int kind = 0; kind < AircraftModel::kKinds; ++kind) {
    SceneObject& model = AircraftModel::Build(rig, "Aircraft" + n + "_" + std::to_string(kind), kind,
                                              ModelPalette::Of(AircraftModel::Paint(kind)));
    model.AddComponent<game::AircraftAssigner>().aircraft = static_cast<game::Aircraft>(kind);
    model.SetActive(false);
    set.emplace_back(&model);
  }
  SceneObject& spawn = world.GetScene().CreateObject("PlayerSpawnpoint" + n, &rig.GetTransform());
  spawn.GetTransform().SetLocalPosition(door);
  sky.playerSpawnpoint.emplace_back(&spawn);
  const int model = game::MainManager::RobotModel();
  SceneObject& rider = P::RobotModel(rig, "Passenger" + n, model, Vector4(0.75f, 0.15f, 0.15f, 1.0f));
  rider.GetTransform().SetLocalPosition(door);
  // Dressed in the level's skin with the robot itself.
  if (engine::Transform* lead = rider.GetTransform().Find("Body")) {
    main.robotTransform.emplace_back(lead->Owner().GetComponent<engine::MeshRenderer>());
  }
  Rename(rider, "Passenger" + n + "_");  // the robot's own part names stay the robot's
  SceneObject& view = View(rig, "AirplaneCamera" + n, 2.5f);
  view.GetTransform().SetLocalPosition({11.0f, 6.0f, -24.0f});
  view.GetTransform().LookAt(rig.GetTransform().TransformPoint({0.0f, 0.0f, 6.0f}),
                             rig.GetTransform().TransformDirection({0.0f, 1.0f, 0.0f}));
  // Until it flies, the rig waits high over the start (above the dive's trigger): a level that
  // puts the robot straight into the fall has it jump from there.
  const CirclePoint over = OnCircle(start, heading, 0.0f);
  rig.GetTransform().SetPositionAndRotation(over.position + Vector3(0.0f, kWaitAbove, 0.0f),
                                            engine::EulerToQuaternion({0.0f, over.yaw, 0.0f}));
  rig.SetActive(false);
  sky.airplane.emplace_back(&rig);
  sky.airplaneAnimator.emplace_back(&flight);

  return rig;
}

// A cloud: a cluster of soft white balls.
SceneObject& Cloud(SceneObject& parent, const std::string& name, const Vector3& at, float size) {
  SceneObject& cloud = parent.GetScene().CreateObject(name, &parent.GetTransform());
  cloud.GetTransform().SetPosition(at);
  const Vector3 puffs[] = {{0, 0, 0}, {0.8f, -0.15f, 0.2f}, {-0.75f, -0.2f, -0.1f}, {0.3f, 0.25f, -0.4f},
                           {-0.3f, 0.15f, 0.45f}};
  const float sizes[] = {1.0f, 0.75f, 0.7f, 0.6f, 0.55f};
  for (int i = 0; i < 5; ++i) {
    SceneObject& puff = ModelKit::Part(cloud, name + "_Puff" + std::to_string(i), PrimitiveMesh::Sphere,
                                       puffs[i] * size, Vector3(sizes[i] * size, sizes[i] * size * 0.55f, sizes[i] * size),
                                       Vector4(0.97f, 0.98f, 1.0f, 1.0f));
    puff.GetComponent<engine::MeshRenderer>()->SharedMaterial()->SetFloat("_Roughness", 1.0f);
  }
  return cloud;
}

// The opening: the pack swells out of the robot's back into the canopy's size and place.
std::shared_ptr<const engine::AnimatorController> Opening(const Vector3& canopyCentre, const Vector3& leadingEdge) {
  auto clip = engine::AnimationClip::Make("Opening", 1.0f, false);
  clip->curves = {{"mesh/mesh_Stage1", engine::TransformCurve::Property::LocalScale,
                   {{0.0f, {0.5f, 0.4f, 0.4f}}, {0.4f, {2.0f, 1.6f, 1.2f}}, {1.0f, {7.5f, 1.4f, 3.4f}}}},
                  {"mesh/mesh_Stage1", engine::TransformCurve::Property::LocalPosition,
                   {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.4f, canopyCentre * 0.5f}, {1.0f, canopyCentre}}}};
  // Let go, the canopy sinks onto the pack behind the robot and drapes over the ground.
  auto collapse = engine::AnimationClip::Make("Collapse", 1.2f, false);
  collapse->curves = {{"mesh/mesh_Stage2", engine::TransformCurve::Property::LocalPosition,
                       {{0.0f, leadingEdge}, {1.2f, {0.0f, 0.3f, leadingEdge.z}}}}};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Packed", nullptr, 1.0f}, {"Opening", clip, 1.0f}, {"Collapse", collapse, 1.0f}};
  controller->defaultState = "Packed";
  return controller;
}

// The parachute: a pack that opens into a cloth canopy on eight lines to the robot's shoulders.
game::ParachuteController& Parachute(engine::Scene& scene, game::SkyDiveManager& sky, SceneObject& robot) {
  SceneObject& chute = scene.CreateObject("Parachute");
  chute.GetTransform().SetPosition({0.0f, -50.0f, 0.0f});  // out of the way until the dive
  // Not in the views' way: the follow cameras sweep past it.
  chute.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  auto& body = chute.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.SetMass(5.0f);
  body.SetDrag(1.5f);
  body.SetAngularDrag(2.0f);
  auto& reach = chute.AddComponent<engine::BoxCollider>();
  reach.SetSize({6.0f, 8.0f, 5.0f});
  reach.SetCenter({0.0f, 2.0f, 0.0f});
  reach.SetTrigger(true);
  auto& solid = chute.AddComponent<engine::BoxCollider>();
  solid.SetSize({1.2f, 0.4f, 1.2f});
  solid.SetEnabled(false);
  const Vector3 canopy(0.0f, 5.0f, 0.4f);  // the canopy's middle over the pack
  const Vector2 size(7.5f, 3.4f);
  const Vector3 leadingEdge = canopy + Vector3(0.0f, 0.0f, size.y * 0.5f);
  chute.AddComponent<engine::Animator>(Opening(canopy, leadingEdge));

  const int choice = game::PlayerSelection::parachuteCounter;
  const Vector4 colour = kParachuteColours[choice >= 0 && choice < 3 ? choice : 0];
  SceneObject& mesh = scene.CreateObject("mesh", &chute.GetTransform());
  SceneObject& packed = ModelKit::Part(mesh, "mesh_Stage1", PrimitiveMesh::Sphere, {0, 0, 0}, {0.5f, 0.4f, 0.4f}, colour);
  SceneObject& sheet = scene.CreateObject("mesh_Stage2", &mesh.GetTransform());
  sheet.GetTransform().SetLocalPosition(leadingEdge);
  auto& cloth = sheet.AddComponent<engine::Cloth>();
  cloth.SetGrid(13, 6, size);
  cloth.tetherDistance = 0.45f;
  auto& canopyRenderer = sheet.AddComponent<engine::MeshRenderer>(PrimitiveMesh::Box);
  canopyRenderer.SetMaterial(std::make_shared<engine::Material>("Canopy", colour));
  canopyRenderer.GetMaterial().SetFloat("_Roughness", 0.8f);
  auto& drawn = sheet.AddComponent<game::SkyDiveCanopy>();
  sky.parachuteMeshRenderer = {packed.GetComponent<engine::MeshRenderer>(), &canopyRenderer};
  for (const Vector4& c : kParachuteColours) {
    auto m = std::make_shared<engine::Material>("Parachute", c);
    m->SetFloat("_Roughness", 0.8f);
    sky.parachuteMats.push_back(std::move(m));
  }
  const int columns[] = {0, 4, 8, 12};
  int k = 0;
  for (int column : columns) {
    for (int row : {0, 5}) {
      SceneObject& o = scene.CreateObject("ParachuteLine" + std::to_string(k++), &mesh.GetTransform());
      auto& line = o.AddComponent<engine::LineRenderer>();
      line.startWidth = line.endWidth = 0.035f;
      line.SetMaterial(std::make_shared<engine::Material>("ParachuteLine", Vector4(0.9f, 0.9f, 0.85f, 1.0f)));
      line.SetEnabled(false);
      engine::Transform* shoulder = robot.GetTransform().Find(column < 6 ? "ArmLeft" : "ArmRight");
      drawn.lines.push_back({&line, column, row, shoulder != nullptr ? &shoulder->Owner() : nullptr});
    }
  }

  auto& controller = chute.AddComponent<game::ParachuteController>();
  controller.landingCollider = &solid;
  controller.colliderLayerMask = engine::LayerMasks::Only(kClothLayer);
  return controller;
}

// Benches, bins and lamp posts along the pavements round the start, out after the landing.
void Props(SceneObject& world, game::SkyDiveManager& sky, const Vector3& start) {
  const Vector4 wood(0.45f, 0.3f, 0.18f, 1.0f), metal(0.2f, 0.22f, 0.24f, 1.0f), green(0.2f, 0.45f, 0.25f, 1.0f);
  SceneObject& props = world.GetScene().CreateObject("StreetProps", &world.GetTransform());
  // Along the street the start lies on, on its pavements' outer edge, clear of the walkways.
  for (int i = -3; i <= 3; ++i) {
    if (i == 0) continue;
    for (float side : {-1.0f, 1.0f}) {
      const Vector3 at = start + Vector3(side * 8.6f, 0.15f, static_cast<float>(i) * 9.0f);
      const std::string n = std::to_string(i + 3) + (side < 0 ? "W" : "E");
      SceneObject& prop = world.GetScene().CreateObject("Prop" + n, &props.GetTransform());
      prop.GetTransform().SetPosition(at);
      if ((i + 3) % 3 == 0) {
        ModelKit::Part(prop, "LampPost", PrimitiveMesh::Cylinder, {0, 2.2f, 0}, {0.14f, 2.2f, 0.14f}, metal);
        ModelKit::Light(prop, "Lamp", PrimitiveMesh::Sphere, {0, 4.5f, 0}, Vector3(0.45f), Vector4(1.0f, 0.95f, 0.7f, 1));
      } else if ((i + 3) % 3 == 1) {
        ModelKit::Part(prop, "Seat", PrimitiveMesh::BevelBox, {0, 0.45f, 0}, {0.5f, 0.1f, 1.8f}, wood);
        ModelKit::Part(prop, "Back", PrimitiveMesh::BevelBox, {side * 0.25f, 0.8f, 0}, {0.08f, 0.5f, 1.8f}, wood);
        ModelKit::Part(prop, "Legs", PrimitiveMesh::Box, {0, 0.22f, 0}, {0.4f, 0.44f, 1.5f}, metal);
      } else {
        ModelKit::Part(prop, "Bin", PrimitiveMesh::Cylinder, {0, 0.5f, 0}, {0.55f, 0.5f, 0.55f}, green);
      }
    }
  }
  props.SetActive(false);
  sky.props.emplace_back(&props);
}

}  // namespace

void CitySkyDive::Build(engine::Scene& scene, SceneObject& world, game::MainManager& main) {
  auto& sky = scene.CreateObject("SkyDiveManager").AddComponent<game::SkyDiveManager>();
  SceneObject* robot = main.CurrentRobot();
  if (robot == nullptr) return;
  const Vector3 start = robot->GetTransform().Position();
  const float heading = robot->GetTransform().EulerAngles().y;
  sky.tpsPlayer = main.Robot;
  sky.tpsCamera = main.robotCam;
  if (SceneObject* hud = main.hud.Get()) sky.generalCanvas = &B::CanvasOf(*hud);
  for (int i = 0; i < kAirplanes; ++i) Airplane(world, sky, main, i, start, heading + 120.0f * static_cast<float>(i));
  // Every plane's circle passes over the start: there the dive is offered (the robot falls
  // straight down, so it lands on the start), or made at once in the levels that jump by
  // themselves. The offer stays while the plane circles on.
  auto& over = Volume(world, "DiveOffer", start + Vector3(0.0f, kAltitude, 0.0f), {kDiveTrigger, 30.0f, kDiveTrigger})
                   .AddComponent<game::TriggerHandler>();
  over.enableJumpButton = true;
  over.autoJumpFromPlane = true;
  Volume(world, "ParachuteOpener", start + Vector3(0.0f, kOpenAltitude, 0.0f), {400.0f, 8.0f, 400.0f})
      .AddComponent<game::TriggerHandler>()
      .openParachute = true;

  SceneObject& clouds = scene.CreateObject("Clouds", &world.GetTransform());
  for (int i = 0; i < 14; ++i) {
    const float a = static_cast<float>(i) * 2.4f, r = 40.0f + static_cast<float>((i * 37) % 5) * 35.0f;
    const float y = 85.0f + static_cast<float>((i * 13) % 4) * 14.0f;
    Cloud(clouds, "Cloud" + std::to_string(i), start + Vector3(std::cos(a) * r, y, std::sin(a) * r),
          14.0f + static_cast<float>(i % 3) * 6.0f);
  }
  sky.clouds.emplace_back(&clouds);
  Props(world, sky, start);

  // The robot: its dive poses and the capsule the dropped canopy falls over.
  for (const auto& r : main.Robot) {
    if (SceneObject* each = r.Get()) SkyDivePoses::Equip(*each);
  }
  SceneObject& clothBody = scene.CreateObject("ClothBody", &robot->GetTransform());
  clothBody.SetLayer(kClothLayer);
  auto& capsule = clothBody.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.6f);
  capsule.SetHeight(2.6f);
  capsule.SetCenter({0.0f, 1.3f, 0.0f});
  capsule.SetTrigger(true);
  clothBody.SetActive(false);

  game::ParachuteController& chute = Parachute(scene, sky, *robot);
  SceneObject& bag = scene.CreateObject("ParachuteBag", &chute.GetTransform());
  auto& bagCollider = bag.AddComponent<engine::CapsuleCollider>();
  bagCollider.SetRadius(0.3f);
  bagCollider.SetHeight(0.8f);
  bagCollider.SetTrigger(true);
  chute.clothBody = &clothBody;
  chute._thirdPersonController = robot->GetComponent<kits::ThirdPersonController>();
  chute._thirdPersonCamera = main.robotCam;
  if (kits::ThirdPersonCamera* cam = main.robotCam.Get()) chute.tpsCamera = cam->Owner().GetComponent<engine::Camera>();
  chute.robotAnimator = robot->GetComponent<engine::Animator>();
  chute.generalCanvas = sky.generalCanvas;
  chute.bagCollider = &bagCollider;
  auto sound = [&](const std::string& name, const char* clip, bool loop) -> engine::AudioSource& {
    SceneObject& o = scene.CreateObject(name, &chute.GetTransform());
    auto& s = o.AddComponent<engine::AudioSource>();
    s.clip = engine::AudioClips::Get(clip);
    s.loop = loop;
    s.playOnActivation = false;
    return s;
  };
  engine::AudioSource& air = sound("FreeFallingAir", "whoosh", true);
  air.playOnActivation = true;
  air.Owner().SetActive(false);
  chute.freeFallingAirSound = &air.Owner();
  chute.parachuteOpenAudio = &sound("ParachuteOpen", "whoosh", false);
  chute.parachuteAirAudio = &sound("ParachuteAir", "whoosh", true);
  chute.parachuteAirAudio->volume = 0.3f;

  // The dive's HUD, over the city while the game canvas waits for the landing.
  SceneObject& canvas = B::MakeCanvas(scene, "AirplaneCanvas", 2);
  sky.airplaneCanvas = &canvas;
  sky.diveBtn = &B::Bound(canvas, "DiveButton", "DIVE", {470, -250, 220, 90}, sky,
                          &game::SkyDiveManager::OnDiveBtnClick).Owner();
  sky.diveBtn->SetActive(false);
  sky.openParachuteBtn = &B::Bound(canvas, "OpenParachuteButton", "Open chute", {470, -250, 220, 90}, chute,
                                   &game::ParachuteController::Open).Owner();
  sky.openParachuteBtn->SetActive(false);
  sky.boostSpeedBtn = &B::Bound(canvas, "BoostSpeedButton", "Boost", {470, -140, 160, 64}, sky,
                                &game::SkyDiveManager::BoostPlaneSPeed).Owner();
  SceneObject& stick = B::Group(canvas, "SkyJoystick", {-480, -220, 220, 220});
  B::Block(stick, "SkyJoystickPad", {0, 0, 220, 220}, Vector4(1.0f, 1.0f, 1.0f, 0.12f));
  stick.AddComponent<kits::OnScreenJoystick>();
  B::Label(stick, "SkyJoystickHint", "Steer", {0, -130, 220, 30}, 20.0f);
  stick.SetActive(false);
  sky.joystick = &stick;
  canvas.SetActive(false);
}

}  // namespace content
