#include "content/CityScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/CareerLevels.h"
#include "content/CityArenas.h"
#include "content/CityBounds.h"
#include "content/CityCombat.h"
#include "content/CityGuns.h"
#include "content/CityDecor.h"
#include "content/CityFlyRings.h"
#include "content/CityHud.h"
#include "content/CityMissions.h"
#include "content/CityPickups.h"
#include "content/CitySkyDive.h"
#include "content/CityPool.h"
#include "content/CityRideables.h"
#include "content/CityVehiclePickups.h"
#include "content/UiBuilder.h"
#include "content/templates/PlayerForms.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClips.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyPalette.h"
#include "engine/render/SurfaceCode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/activities/SwimHandler.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CityActors.h"
#include "game/combat/CreateAI.h"
#include "game/session/DisablePointer.h"
#include "game/session/HandleMapIcons.h"
#include "kits/flight/FlightController.h"
#include "game/session/MainManager.h"
#include "game/shell/DataController.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/camera/CameraClearance.h"
#include "kits/car_physics/CarSceneManager.h"
#include "kits/minimap/MinimapMarker.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/RoadGrid.h"
#include "kits/traffic/TrafficLight.h"
#include "kits/traffic/TrafficManager.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using game::MainManager;
using P = PlayerForms;

namespace {

constexpr int kBlocks = 3;          // blocks each way from the centre
constexpr float kBlockPitch = 40.0f;  // metres from one crossing to the next
constexpr float kStreetWidth = 12.0f;
constexpr float kLaneOffset = 2.2f;  // from a street's middle to each lane's; parked cars stand clear
constexpr int kParkBlock[2] = {-2, -1};  // the block that is a park, west of the start

struct Palette {
  Vector4 ground, street, building, roof, parked, pavement, leaves, trunk, pond;
  float paint;      // how much of the road markings shows (snow covers them)
  float stillness;  // the water's roughness: low is glassy, high an icy skin
};

// The lit shader's pattern for a part (see engine::SurfacePattern), with its parameter.
SceneObject& Paint(SceneObject& o, engine::SurfacePattern pattern, const char* parameter = nullptr,
                   float value = 0.0f) {
  engine::Material& material = *o.GetComponent<engine::MeshRenderer>()->SharedMaterial();
  material.SetFloat("_Pattern", static_cast<float>(pattern));
  if (parameter != nullptr) material.SetFloat(parameter, value);
  return o;
}

SceneObject& Solid(SceneObject& parent, const std::string& name, Vector3 at, Vector3 scale, const Vector4& colour,
                   PrimitiveMesh mesh = PrimitiveMesh::Box) {
  SceneObject& o = P::Part(parent, name, mesh, at, scale, colour);
  o.AddComponent<engine::BoxCollider>();
  return o;
}

SceneObject& CameraObject(SceneObject& parent, const std::string& name, float depth, bool on) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  auto& cam = o.AddComponent<engine::Camera>();
  cam.depth = depth;
  cam.farClipPlane = 600.0f;
  cam.backgroundColor = Vector4(0.55f, 0.7f, 0.9f, 1.0f);
  o.AddComponent<game::SwimHandler>();  // under the sea the view turns to water
  o.SetActive(on);
  return o;
}

// Lights at every other junction each way (a light at every one would halve what the streets
// carry), the two roads' lights taking turns; each junction's post on its north-east corner
// carries one lamp per road, the upper one for the road along X.
void JunctionLights(const std::vector<kits::Node*>& nodes) {
  const float corner = kStreetWidth * 0.5f + 0.8f;
  auto odd = [](float v) { return (static_cast<int>(std::lround(v / kBlockPitch)) + kBlocks) % 2 == 1; };
  for (kits::Node* node : nodes) {
    kits::Node* crossing = node->crossings.empty() ? nullptr : node->crossings.front().Get();
    if (crossing == nullptr || node->Owner().GetComponent<kits::TrafficLight>() != nullptr) continue;
    if (!odd(node->Position().x) || !odd(node->Position().z)) continue;
    SceneObject& at = node->Owner();
    auto& light = at.AddComponent<kits::TrafficLight>();
    auto& other = crossing->Owner().AddComponent<kits::TrafficLight>();
    // Short turns: blocks are only 40 m, so a long red would queue a car back to the last junction.
    light.greenTime = 6.0f;
    light.amberTime = 2.0f;
    kits::TrafficLight::Pair(light, other);
    P::Part(at, "TrafficLightPost", PrimitiveMesh::Cylinder, {corner, 2.0f, corner}, {0.2f, 2.0f, 0.2f},
                                Vector4(0.2f, 0.2f, 0.22f, 1.0f));
    light.lamp = &P::RendererOf(P::Part(at, "TrafficLightX", PrimitiveMesh::Box, {corner, 4.3f, corner},
                                        {0.5f, 0.5f, 0.5f}, Vector4(1.0f)));
    other.lamp = &P::RendererOf(P::Part(at, "TrafficLightZ", PrimitiveMesh::Box, {corner, 3.7f, corner},
                                        {0.5f, 0.5f, 0.5f}, Vector4(1.0f)));
    light.SetClock(light.offset);  // the lamps show the state from the first frame
    other.SetClock(other.offset);
  }
}

// A street between two crossings (or a crossing and the quay), painted as a road: its markings
// run along its longer side and it gets a zebra crossing at each end that meets a junction.
void StreetPiece(SceneObject& world, const std::string& name, Vector3 at, Vector3 size, const Palette& colours) {
  Paint(P::Part(world, name, PrimitiveMesh::Box, at, size, colours.street), engine::SurfacePattern::Road, "_Paint",
        colours.paint);
}

// A block turned into a park: a lawn on its pavement with paths across it, a pond, and trees
// from a trunk and two balls of leaves.
void Park(SceneObject& world, const std::string& name, float cx, float cz, const Palette& colours) {
  const float lawn = kBlockPitch - kStreetWidth - 3.0f;
  Paint(P::Part(world, name + "_Lawn", PrimitiveMesh::Box, {cx, 0.17f, cz}, {lawn, 0.06f, lawn}, colours.ground),
        engine::SurfacePattern::Grass, "_Roughness", 0.95f);
  Paint(P::Part(world, name + "_PathX", PrimitiveMesh::Box, {cx, 0.19f, cz}, {lawn, 0.04f, 2.4f}, colours.pavement),
        engine::SurfacePattern::Pavement);
  Paint(P::Part(world, name + "_PathZ", PrimitiveMesh::Box, {cx, 0.19f, cz}, {2.4f, 0.04f, lawn}, colours.pavement),
        engine::SurfacePattern::Pavement);
  Paint(P::Part(world, name + "_Pond", PrimitiveMesh::Box, {cx + 6.0f, 0.2f, cz + 6.0f}, {6.0f, 0.04f, 5.0f},
                colours.pond),
        engine::SurfacePattern::Water, "_Roughness", colours.stillness);
  const float spots[][2] = {{-8.5f, -8.5f}, {-4.0f, -9.5f}, {-9.5f, -3.5f}, {8.5f, -8.5f}, {4.5f, -9.0f},
                            {-8.5f, 8.5f},  {-9.0f, 4.0f},  {-4.0f, 9.5f},  {9.5f, -3.5f}, {1.5f, 9.5f}};
  int n = 0;
  for (const auto& spot : spots) {
    const float x = cx + spot[0], z = cz + spot[1];
    const float size = 1.0f + 0.15f * static_cast<float>(n % 3);
    const std::string tree = name + "_Tree" + std::to_string(n++);
    Solid(world, tree, {x, 1.5f * size, z}, {0.35f, 1.5f * size, 0.35f}, colours.trunk, PrimitiveMesh::Cylinder);
    const Vector4 sunnier = colours.leaves * Vector4(1.12f, 1.1f, 1.05f, 1.0f);
    Paint(P::Part(world, tree + "_Leaves", PrimitiveMesh::Sphere, {x, 3.6f * size, z}, Vector3(3.2f * size),
                  colours.leaves),
          engine::SurfacePattern::Plain, "_Roughness", 0.95f);
    Paint(P::Part(world, tree + "_Crown", PrimitiveMesh::Sphere, {x + 0.3f, 4.7f * size, z - 0.2f},
                  Vector3(2.2f * size), sunnier),
          engine::SurfacePattern::Plain, "_Roughness", 0.95f);
  }
}

void BuildCity(SceneObject& world, const Palette& colours) {
  // The ground is one slab of grass; the streets lie on it piece by piece, crossing to crossing,
  // with a square at each junction, and each block stands on a raised pavement with kerbs.
  const float half = kBlockPitch * (kBlocks + 0.5f);
  Paint(Solid(world, "Ground", {0.0f, -0.5f, 0.0f}, {half * 2.0f, 1.0f, half * 2.0f}, colours.ground),
        engine::SurfacePattern::Grass);
  const float piece = kBlockPitch - kStreetWidth;
  const float stub = half - kBlocks * kBlockPitch - kStreetWidth * 0.5f;  // the last one, to the quay
  for (int i = -kBlocks; i <= kBlocks; ++i) {
    const float at = static_cast<float>(i) * kBlockPitch;
    const std::string line = std::to_string(i);
    for (int j = -kBlocks - 1; j <= kBlocks; ++j) {
      const bool outer = j < -kBlocks || j == kBlocks;
      const float length = outer ? stub : piece;
      const float mid =
          outer ? (j < 0 ? -1.0f : 1.0f) * (half - stub * 0.5f) : (static_cast<float>(j) + 0.5f) * kBlockPitch;
      const std::string n = line + "_" + std::to_string(j + kBlocks + 1);
      StreetPiece(world, "StreetX" + n, {mid, 0.01f, at}, {length, 0.02f, kStreetWidth}, colours);
      StreetPiece(world, "StreetZ" + n, {at, 0.01f, mid}, {kStreetWidth, 0.02f, length}, colours);
    }
    for (int j = -kBlocks; j <= kBlocks; ++j) {
      StreetPiece(world, "Junction" + line + "_" + std::to_string(j), {static_cast<float>(j) * kBlockPitch, 0.01f, at},
                  {kStreetWidth, 0.02f, kStreetWidth}, colours);
    }
  }
  // Buildings: each block holds one tower whose height varies in a fixed pattern, but for the
  // park.
  const float block = kBlockPitch - kStreetWidth;
  for (int x = -kBlocks; x < kBlocks; ++x) {
    for (int z = -kBlocks; z < kBlocks; ++z) {
      const float cx = (static_cast<float>(x) + 0.5f) * kBlockPitch;
      const float cz = (static_cast<float>(z) + 0.5f) * kBlockPitch;
      const std::string name = "Building_" + std::to_string(x) + "_" + std::to_string(z);
      Paint(P::Part(world, "Pavement_" + std::to_string(x) + "_" + std::to_string(z), PrimitiveMesh::Box,
                    {cx, 0.075f, cz}, {block, 0.15f, block}, colours.pavement),
            engine::SurfacePattern::Pavement);
      if (x == kParkBlock[0] && z == kParkBlock[1]) {
        Park(world, "Park", cx, cz, colours);
        continue;
      }
      const float height = 10.0f + static_cast<float>(((x * 7 + z * 13) % 5 + 5) % 5) * 8.0f;
      const float side = kBlockPitch - kStreetWidth - 6.0f;
      Solid(world, name, {cx, height * 0.5f, cz}, {side, height, side}, colours.building);
      P::Part(world, name + "_Roof", PrimitiveMesh::Box, {cx, height + 0.2f, cz}, {side * 0.6f, 0.4f, side * 0.6f},
              colours.roof);
    }
  }
  // Ramps on the main streets, and a few parked cars along them.
  const Vector3 ramps[] = {{0.0f, 0.0f, 25.0f}, {-40.0f, 0.0f, -15.0f}, {40.0f, 0.0f, 10.0f}};
  int n = 0;
  for (const Vector3& at : ramps) {
    SceneObject& ramp = Solid(world, "Ramp" + std::to_string(n++), at + Vector3(0.0f, 0.9f, 0.0f), {6.0f, 0.4f, 9.0f},
                              Vector4(0.9f, 0.55f, 0.1f, 1.0f));
    ramp.GetTransform().SetLocalEulerAngles({-12.0f, 0.0f, 0.0f});
    ramp.SetTag("Ramps");
  }
  const Vector3 parked[] = {{4.5f, 0.7f, -30.0f}, {-4.5f, 0.7f, 50.0f}, {35.5f, 0.7f, -45.0f}, {-44.5f, 0.7f, 30.0f}};
  n = 0;
  for (const Vector3& at : parked) {
    Paint(Solid(world, "ParkedCar" + std::to_string(n++), at, {1.8f, 1.4f, 4.0f}, colours.parked),
          engine::SurfacePattern::Plain, "_Roughness", 0.3f);
  }
}

}  // namespace

void CityScene::Build(engine::Scene& scene) { BuildVariant(scene, false); }

void CityScene::BuildVariant(engine::Scene& scene, bool winter) {
  const Palette colours =
      winter ? Palette{{0.92f, 0.94f, 0.97f, 1.0f}, {0.66f, 0.68f, 0.72f, 1.0f}, {0.62f, 0.66f, 0.72f, 1.0f},
                       {0.98f, 0.98f, 1.0f, 1.0f}, {0.3f, 0.4f, 0.6f, 1.0f}, {0.84f, 0.86f, 0.9f, 1.0f},
                       {0.5f, 0.6f, 0.58f, 1.0f}, {0.35f, 0.3f, 0.28f, 1.0f}, {0.62f, 0.72f, 0.8f, 1.0f}, 0.3f, 0.45f}
             : Palette{{0.32f, 0.5f, 0.3f, 1.0f}, {0.22f, 0.22f, 0.25f, 1.0f}, {0.55f, 0.52f, 0.5f, 1.0f},
                       {0.35f, 0.33f, 0.32f, 1.0f}, {0.25f, 0.45f, 0.75f, 1.0f}, {0.6f, 0.58f, 0.55f, 1.0f},
                       {0.25f, 0.5f, 0.2f, 1.0f}, {0.4f, 0.28f, 0.18f, 1.0f}, {0.15f, 0.38f, 0.5f, 1.0f}, 1.0f, 0.1f};
  const int model = game::DataController::SeletedPlayer();

  SceneObject& managerObject = scene.CreateObject("MainManager");
  MainManager& main = managerObject.AddComponent<MainManager>();

  // ------------------------------------------------------------------ world
  SceneObject& world = scene.CreateObject(winter ? "WinterCity" : "City");
  SceneObject& sun = scene.CreateObject("Sun", &world.GetTransform());
  sun.AddComponent<engine::Light>(engine::Light::Type::Directional).intensity = 0.95f;
  sun.GetTransform().SetLocalEulerAngles({winter ? 24.0f : 55.0f, -35.0f, 0.0f});  // winter's sun stays low
  world.AddComponent<engine::SkyPalette>(winter ? engine::SkyPalette::Winter() : engine::SkyPalette::Day());
  BuildCity(world, colours);

  SceneObject& audio = scene.CreateObject("All Audio Sources");
  auto sound = [&](const std::string& name) -> engine::AudioSource& {
    SceneObject& o = scene.CreateObject(name, &audio.GetTransform());
    auto& s = o.AddComponent<engine::AudioSource>();
    s.playOnActivation = false;
    return s;
  };
  main.mainAudioSource = &sound("Music");
  main.mainAudioSource->loop = true;
  // The robot and the dragon play the tune; the vehicles their engine's hum.
  main.robotClip = engine::AudioClips::Get("music");
  main.busClip = engine::AudioClips::Get("music");
  main.carClip = engine::AudioClips::Get("engine");
  main.explosionSound = &sound("Explosion");
  main.miniGunSound = &sound("MiniGun");

  // The intro's view over the city until the robot is put down.
  SceneObject& introCam = CameraObject(world, "IntroCamera", 0.0f, true);
  introCam.GetTransform().SetLocalPosition({0.0f, 45.0f, -70.0f});
  introCam.GetTransform().LookAt({0.0f, 0.0f, 0.0f});

  // ------------------------------------------------------------------ forms
  SceneObject& player = scene.CreateObject("Player");
  const Vector3 start(0.0f, 0.0f, -8.0f);
  const Vector4 robotColours[] = {{0.75f, 0.15f, 0.15f, 1.0f}, {0.2f, 0.35f, 0.8f, 1.0f}};
  for (int i = 0; i < 2; ++i) {
    SceneObject& robot = P::Robot(player, "Robot" + std::to_string(i), robotColours[i]);
    robot.GetTransform().SetPosition(start);
    robot.SetActive(false);
    main.Robot.push_back(&robot);
    SceneObject& controls = scene.CreateObject("PlayerControls" + std::to_string(i), &player.GetTransform());
    controls.SetActive(false);
    main.playersControls.push_back(&controls);
    for (const char* part : {"Body", "Head", "ArmLeft", "ArmRight"}) {
      main.robotTransform.push_back(&P::RendererOf(robot.GetTransform().Find(part)->Owner()));
    }
  }
  main.robotMeshRenderer = &P::RendererOf(main.Robot[static_cast<std::size_t>(model)]->GetTransform().Find("Body")->Owner());

  const Vector4 skinColours[] = {{0.75f, 0.15f, 0.15f, 1.0f},
                                 {0.15f, 0.6f, 0.25f, 1.0f},
                                 {0.2f, 0.3f, 0.85f, 1.0f},
                                 {0.95f, 0.8f, 0.1f, 1.0f}};
  auto skinSet = [&](const std::string& prefix) {
    std::vector<MainManager::Materials> sets;
    for (int s = 0; s < 4; ++s) {
      auto paint = P::Colour(prefix + std::to_string(s + 1), skinColours[s]);
      paint->SetFloat("_Roughness", 0.3f);  // glossy paint, as the models' own
      sets.push_back({std::move(paint)});
    }
    return sets;
  };
  auto robotMats = skinSet("RobotMat"), jetMats = skinSet("JetMat"), carMats = skinSet("CarMat"),
       truckMats = skinSet("MonsterTruckMat"), octoMats = skinSet("OctopusMat");
  main.robotMatOne = robotMats[0], main.robotMatTwo = robotMats[1], main.robotMatThree = robotMats[2],
  main.robotMatFour = robotMats[3];
  main.jetMat1 = jetMats[0], main.jetMat2 = jetMats[1], main.jetMat3 = jetMats[2], main.jetMat4 = jetMats[3];
  main.carMat1 = carMats[0], main.carMat2 = carMats[1], main.carMat3 = carMats[2], main.carMat4 = carMats[3];
  main.monsterTruckMat1 = truckMats[0], main.monsterTruckMat2 = truckMats[1], main.monsterTruckMat3 = truckMats[2],
  main.monsterTruckMat4 = truckMats[3];
  main.octopusMat1 = octoMats[0], main.octopusMat2 = octoMats[1], main.octopusMat3 = octoMats[2],
  main.octopusMat4 = octoMats[3];

  for (int s = 0; s < 4; ++s) {
    SceneObject& truck = P::Vehicle(player, "MonsterTruck" + std::to_string(s), true, skinColours[s]);
    truck.SetActive(false);
    main.Car.push_back(&truck);
    main.monsterTruckMeshTransform.push_back(&P::RendererOf(truck.GetTransform().Find("Body")->Owner()));
  }
  for (int m = 0; m < 2; ++m) {
    SceneObject& car = P::Vehicle(player, "Car" + std::to_string(m), false, robotColours[m]);
    car.SetActive(false);
    main.CarTwo.push_back(&car);
    main.carMesh.push_back(&P::RendererOf(car.GetTransform().Find("Body")->Owner()));
  }
  SceneObject& dragon = P::Dragon(player, Vector4(0.3f, 0.6f, 0.3f, 1.0f));
  dragon.SetActive(false);
  main.dragon = &dragon;
  main.jetMesh = &P::RendererOf(dragon.GetTransform().Find("Body")->Owner());
  main.jetMeshTransform = {&P::RendererOf(dragon.GetTransform().Find("WingLeft")->Owner()),
                           &P::RendererOf(dragon.GetTransform().Find("WingRight")->Owner())};
  SceneObject& octopus = P::Octopus(player, Vector4(0.6f, 0.2f, 0.7f, 1.0f));
  octopus.SetActive(false);
  main.octopus = &octopus;
  main.octopusMesh = &P::RendererOf(octopus.GetTransform().Find("Head")->Owner());
  for (int i = 0; i < 8; ++i) {
    main.octopusMeshTransform.push_back(&P::RendererOf(octopus.GetTransform().Find("Arm" + std::to_string(i))->Owner()));
  }
  SceneObject& dino = P::Dino(player, Vector4(0.45f, 0.55f, 0.2f, 1.0f));
  dino.SetActive(false);
  main.Dino = &dino;
  SceneObject& flying = P::FlyingCar(player, Vector4(0.0f, 0.0f, 1.0f, 1.0f));
  flying.SetActive(false);
  main.flyingCar = &flying;
  main.flyingCarAnimator = flying.GetComponent<engine::Animator>();
  main.flyingCarMat = {flying.GetTransform().Find("Body")->Owner().GetComponent<engine::MeshRenderer>()->SharedMaterial()};

  const Vector4 swirl(0.9f, 0.9f, 0.3f, 1.0f);
  main.robotToMonsterTruck = &P::Transition(player, "RobotToMonsterTruck", "CompleteRobotToCar", swirl);
  main.monsterTruckToRobot = &P::Transition(player, "MonsterTruckToRobot", "CompleteCarToRobot", swirl);
  main.robotToJet = &P::Transition(player, "RobotToJet", "CompleteRobotToBus", swirl);
  main.jetToRobot = &P::Transition(player, "JetToRobot", "CompleteBusToRobot", swirl);
  main.robotToOctopus = &P::Transition(player, "RobotToOctopus", "CompleteRobotToOctopus", swirl);
  main.octopusToRobot = &P::Transition(player, "OctopusToRobot", "CompleteOctopusToRobot", swirl);
  for (int m = 0; m < 2; ++m) {
    const std::string n = std::to_string(m);
    main.robotToCar.push_back(&P::Transition(player, "RobotToCar" + n, "CompleteRobotToCarTwo", swirl));
    main.carToRobot.push_back(&P::Transition(player, "CarToRobot" + n, "CompleteCarTwoToRobot", swirl));
    main.robotToDino.push_back(&P::Transition(player, "RobotToDino" + n, "CompleteRobotToDino", swirl));
    main.DinoToRobot.push_back(&P::Transition(player, "DinoToRobot" + n, "CompleteDinoToRobot", swirl));
  }

  CityBounds::Build(world, player, {kBlocks, kBlockPitch, kStreetWidth}, winter);
  CityCombat::Build(world);

  // ------------------------------------------------------------------ cameras
  SceneObject& robotCamObject = CameraObject(world, "RobotCamera", 1.0f, true);
  auto& robotCam = robotCamObject.AddComponent<kits::ThirdPersonCamera>();
  robotCam.SetTarget(&main.Robot[static_cast<std::size_t>(model)]->GetTransform());
  main.robotCam = &robotCam;
  for (const auto& r : main.Robot) r->GetComponent<kits::ThirdPersonController>()->viewpoint = &robotCamObject;
  octopus.GetComponent<kits::ThirdPersonController>()->viewpoint = &robotCamObject;
  SceneObject& vehicleCamObject = CameraObject(world, "VehicleCamera", 1.0f, true);
  auto& vehicleCam = vehicleCamObject.AddComponent<kits::CarCamera>();
  vehicleCam.SetEnabled(false);
  vehicleCamObject.GetComponent<engine::Camera>()->SetEnabled(false);  // its view comes on with the car camera
  main.vehicleCam = &vehicleCam;
  SceneObject& dragonCamera = scene.CreateObject("DragonCamera", &world.GetTransform());
  SceneObject& dragonView = CameraObject(dragonCamera, "DragonView", 2.0f, true);
  dragonView.GetTransform().SetLocalPose({0.0f, 6.0f, -14.0f}, engine::EulerToQuaternion({15, 0, 0}));
  dragonView.AddComponent<kits::CameraClearance>().followed = &dragon;
  dragonCamera.SetActive(false);
  main.dragonCamera = &dragonCamera;
  // The dragon flies along the rig's heading and carries the rig, so the view stays behind it.
  main.dragon->GetComponent<kits::FlightController>()->viewRig = &dragonCamera;
  SceneObject& flyingCam = CameraObject(flying, "FlyingCarCamera", 2.0f, false);
  flyingCam.GetTransform().SetLocalPose({0.0f, 5.0f, -11.0f}, engine::EulerToQuaternion({18, 0, 0}));
  flyingCam.AddComponent<kits::CameraClearance>().followed = &flying;
  main.flyingCarCamera = &flyingCam;
  SceneObject& dinoCam = CameraObject(dino, "DinoCam", 2.0f, false);
  dinoCam.GetTransform().SetLocalPose({0.0f, 5.0f, -10.0f}, engine::EulerToQuaternion({15, 0, 0}));
  dinoCam.AddComponent<kits::CameraClearance>().followed = &dino;
  main.DinoCam = &dinoCam;

  // ------------------------------------------------------------------ city systems
  scene.CreateObject("CarSceneManager").AddComponent<kits::CarSceneManager>();
  SceneObject& traffic = scene.CreateObject("Traffic");
  // The road network over the streets, a two-way road along each; the manager runs whatever
  // traffic is put on it, real vehicles round the player and moved along the lanes further out.
  JunctionLights(kits::RoadGrid::Lay(scene.CreateObject("Roads", &world.GetTransform()),
                                     {kBlocks, kBlockPitch, kLaneOffset, 0.0f}));
  auto& trafficManager = traffic.AddComponent<kits::TrafficManager>();
  trafficManager.SetFocus(main.Robot[static_cast<std::size_t>(model)].Get());
  trafficManager.follow = [] {  // the player's form of the moment, as the form switch names it
    game::AIContoller* controller = game::AIContoller::manager.Get();
    return controller != nullptr ? controller->player.Get() : nullptr;
  };
  auto& trafficController = traffic.AddComponent<game::AIContoller>();
  trafficController.player = main.Robot[static_cast<std::size_t>(model)].Get();
  game::CityActors::Configure(trafficController);
  auto& spawner = traffic.AddComponent<game::CreateAI>();
  spawner.createDragons = true;  // the city has its dragon nodes
  spawner.SetEnabled(false);
  main.AiCreateScript = &spawner;

  SceneObject& victory = scene.CreateObject("VictoryTemplate", &world.GetTransform());
  victory.GetTransform().SetLocalPosition(start + Vector3(0.0f, 0.0f, 6.0f));
  P::Part(victory, "Podium", PrimitiveMesh::Cylinder, {0.0f, 0.25f, 0.0f}, {3.0f, 0.25f, 3.0f}, Vector4(0.9f, 0.8f, 0.3f, 1.0f));
  main.victoryRobot = &P::RendererOf(P::Part(victory, "VictoryRobot", PrimitiveMesh::Box, {0.0f, 1.6f, 0.0f},
                                             {1.1f, 2.2f, 0.6f}, robotColours[model]));
  {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Victory", engine::AnimatorController::ParameterType::Int, 0.0f}};
    controller->states = {{"Cheer", nullptr, 1.0f}};
    victory.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
  }
  CameraObject(victory, "VictoryCamera", 3.0f, true).GetTransform().SetLocalPose({0.0f, 2.5f, 7.0f},
                                                                                 engine::EulerToQuaternion({8, 180, 0}));
  victory.SetActive(false);
  main.victoryTemplate = &victory;

  CityHud::Build(scene, main);
  CareerLevels::Build(scene, world, main, trafficController);  // the levels, their places and intro cutscenes
  CityPickups::Build(world, main);
  CityMissions::Build(world, main);  // the mission markers and the hazards, with the offer's buttons
  CityDecor::Build(world, main);     // the camera lock, the victory orbit and the small moving things
  CityVehiclePickups::Build(world, main);
  CityRideables::Build(world, main);  // the boards, the flying chair, the dino's running and the sky dragons
  CityFlyRings::Build(world);       // rings in the sky for the borrowed jet
  CityPool::Build(world, winter);    // the harbour pool the robot swims in
  CityGuns::Build(scene, main);  // the robot's arm guns, the car's laser and their buttons
  if (!winter) CityArenas::Build(world, main);  // the kung-fu stick and the squid fight
  CitySkyDive::Build(scene, world, main);  // the planes over the start, the chute and the dive HUD
  if (SceneObject* hud = main.hud.Get(); hud != nullptr && game::MainManager::developerTools) {
    // The spawner's live counts and the frame rate, for developers only.
    trafficController.statusLabel =
        &UiBuilder::Label(*hud, "TrafficStatus", "", {-500, 150, 260, 90}, 18.0f, Vector4(1.0f, 0.1f, 0.1f, 1.0f));
  }
  engine::NavMesh::RequestBake();  // walkers and enemies find the surface ready, no stall when one appears
}

}  // namespace content
