/*
 * Builds a practice yard in which the player's mech faces one sparring mech, with pillars for
 * cover and three blocks to shoot at. Both mechs are spawned straight from the template during
 * Build, so the camera, pilot, controls and hull readouts can be given their targets directly,
 * with no spawn events. That fixes the order: templates first, then the yard, the mechs, the
 * camera rig, the pilot that refers to both, and finally the screen. The helpers in the unnamed
 * namespace make the solid pieces, the blocks and the mechs; Build only places and connects them.
 */
#include "content/MechTestArena.h"

#include <string>

#include "content/MechArenaControls.h"
#include "content/MechArenaHud.h"
#include "content/MechArenaSparring.h"
#include "content/MechYard.h"
#include "content/UiBuilder.h"
#include "content/models/ModelKit.h"
#include "content/templates/CombatMech.h"
#include "engine/ui/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SkyPalette.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/VehicleCamera.h"
#include "game/vehicle_combat/cameras/VehicleDeathCameraController.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/effects/InputSystemGamepadRumbles.h"
#include "game/vehicle_combat/effects/KqdRumbleManager.h"
#include "game/vehicle_combat/mech/JqmPlayerInput_InputSystem_MechControls.h"
#include "game/vehicle_combat/pooling/PoolManager.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;
namespace kestrel = tarsk::kestrel;

namespace {

constexpr float kHalf = 60.0f;  // the yard is 120 m square

const kestrel::radar::Team& Red() { return MechYard::Red(); }
const kestrel::radar::Team& Blue() { return MechYard::Blue(); }
SceneObject& Solid(SceneObject& parent, const std::string& name, const Vector3& at, const Vector3& size,
                   const Vector4& colour) {
  return MechYard::Solid(parent, name, at, size, colour);
}

// A block that can be shot to pieces, on the red team so aim and radar pick it up.
void TargetBlock(SceneObject& world, const std::string& name, const Vector3& at) {
  SceneObject& o = world.GetScene().CreateObject(name, &world.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  K::Part(o, name + "Body", PrimitiveMesh::BevelBox, Vector3(0.0f), {3.0f, 3.0f, 3.0f}, Vector4(0.85f, 0.7f, 0.2f, 1.0f));
  // Same size as the visible body, so shots land where the block is seen.
  o.AddComponent<engine::BoxCollider>().SetSize({3.0f, 3.0f, 3.0f});
  auto& damageable = o.AddComponent<kestrel::Damageable>();
  // Capacity, starting and current health are set together, so the block is at full health from
  // the first frame whichever of them is read.
  damageable.healthCapacity = damageable.startingHealth = damageable.currentHealth = 200.0f;
  // The collider, the receiver and the health are on one object, and the receiver is told
  // explicitly which health it serves.
  o.AddComponent<kestrel::DamageReceiver>().SetDamageable(&damageable);
  o.AddComponent<kestrel::radar::Trackable>().team = &Red();
}

SceneObject& SpawnMech(const std::string& name, const Vector3& at, float heading, const kestrel::radar::Team& team) {
  engine::ObjectTemplates::SpawnOptions options;
  options.position = at;
  options.rotation = engine::EulerToQuaternion({0.0f, heading, 0.0f});
  // Position and rotation are passed with the spawn, so the mech is created in place and not moved
  // there afterwards.
  SceneObject& mech = engine::Runtime::Current().Templates().Spawn(CombatMech::kTemplate, options);
  mech.SetName(name);
  // The template has to include a Trackable, as the result is not checked. The address of the team
  // is handed over, so pass a lasting one such as Red() or Blue(), not a temporary.
  mech.GetComponent<kestrel::radar::Trackable>()->team = &team;
  return mech;
}

}  // namespace

void MechTestArena::Build(engine::Scene& scene) {
  // SpawnMech looks the mech up by template name, so this has to run before the first spawn.
  CombatMech::RegisterTemplates(engine::Runtime::Current().Templates());

  SceneObject& world = scene.CreateObject("MechTestArena");
  scene.CreateObject("Pools").AddComponent<tarsk::pooling::PoolManager>();
  SceneObject& rumble = scene.CreateObject("Rumble");  // felt from the player's mech, on the pad's motors
  rumble.AddComponent<tarsk::effects::KqdRumbleManager>();
  rumble.AddComponent<tarsk::effects::InputSystemGamepadRumbles>();
  SceneObject& sun = scene.CreateObject("Sun", &world.GetTransform());
  sun.AddComponent<engine::Light>(engine::Light::Type::Directional).intensity = 0.95f;
  sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
  world.AddComponent<engine::SkyPalette>(engine::SkyPalette::Day());

  const Vector4 ground(0.42f, 0.44f, 0.4f, 1.0f);
  const Vector4 wall(0.55f, 0.52f, 0.48f, 1.0f);
  const Vector4 pillar(0.35f, 0.38f, 0.45f, 1.0f);
  // Centred half a metre down with a thickness of 1, so the walking surface is at height 0; the
  // walls, 6 high and centred at 3, stand on it.
  Solid(world, "Ground", {0.0f, -0.5f, 0.0f}, {kHalf * 2.0f, 1.0f, kHalf * 2.0f}, ground);
  Solid(world, "NorthWall", {0.0f, 3.0f, kHalf}, {kHalf * 2.0f, 6.0f, 1.0f}, wall);
  Solid(world, "SouthWall", {0.0f, 3.0f, -kHalf}, {kHalf * 2.0f, 6.0f, 1.0f}, wall);
  Solid(world, "EastWall", {kHalf, 3.0f, 0.0f}, {1.0f, 6.0f, kHalf * 2.0f}, wall);
  Solid(world, "WestWall", {-kHalf, 3.0f, 0.0f}, {1.0f, 6.0f, kHalf * 2.0f}, wall);
  for (int i = 0; i < 4; ++i) {
    // The lowest bit of i picks the side and its upper half the row: 0 is (-18, -12), 1 is (18,
    // -12), 2 is (-18, 16) and 3 is (18, 16).
    const float x = i % 2 == 0 ? -18.0f : 18.0f;
    const float z = i < 2 ? -12.0f : 16.0f;
    Solid(world, "Pillar" + std::to_string(i), {x, 5.0f, z}, {3.0f, 10.0f, 3.0f}, pillar);
  }
  // A height of 1.5 is half the block's size, so the blocks rest on the ground. They stand in a
  // row between the player and the enemy, which starts 15 m behind them.
  TargetBlock(world, "TargetBlock0", {-10.0f, 1.5f, 30.0f});
  TargetBlock(world, "TargetBlock1", {0.0f, 1.5f, 30.0f});
  TargetBlock(world, "TargetBlock2", {10.0f, 1.5f, 30.0f});

  // The mechs start 75 m apart on the centre line, facing each other: the player looks north, and
  // the heading of 180 turns the enemy south.
  SceneObject& mech = SpawnMech("PlayerMech", {0.0f, 0.0f, -30.0f}, 0.0f, Blue());
  SceneObject& enemy = SpawnMech("EnemyMech", {0.0f, 0.0f, 45.0f}, 180.0f, Red());
  // This one vehicle is the enemy's opponent, the camera's first target and the mech that the
  // agent and the controls start with; they should all name the same one.
  auto* vehicle = mech.GetComponent<kestrel::Vehicle>();
  enemy.AddComponent<MechArenaSparring>().opponent = vehicle;

  // The camera rig: the chase camera and, when the mech falls, the camera circling the wreck.
  SceneObject& rig = scene.CreateObject("MechCamera");
  rig.SetActive(false);  // its parts find each other when it comes on
  SceneObject& lens = scene.CreateObject("MainCamera", &rig.GetTransform());
  lens.SetTag("MainCamera");
  auto& camera = lens.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = 500.0f;
  auto& vehicleCamera = rig.AddComponent<kestrel::VehicleCamera>();
  // Set while the rig is still inactive, so the camera already has its vehicle and view when the
  // rig is switched on.
  vehicleCamera.startingTargetVehicle = vehicle;
  vehicleCamera.startingView = CombatMech::ChaseView();
  auto& deathCamera = rig.AddComponent<kestrel::VehicleDeathCameraController>();
  deathCamera.m_CameraEntity = &vehicleCamera;
  deathCamera.SetEnabled(false);  // the pilot's death switches it on for its moment
  rig.SetActive(true);

  // The pilot: the mech controls, the arena's fire and view keys, and its agent.
  SceneObject& pilot = scene.CreateObject("PlayerPilot");
  auto& agent = pilot.AddComponent<kestrel::GameAgent>();
  agent.isPlayer = true;
  agent.startingVehicle = vehicle;
  agent.DeathCam = &deathCamera;
  auto& controls = pilot.AddComponent<kestrel::mechs::JqmPlayerInput_InputSystem_MechControls>();
  // The agent and the controls each have their own starting vehicle, so changing the player's mech
  // means changing both.
  controls.startingVehicle = vehicle;
  controls.lookSensitivity = 1.0f;
  auto& keys = pilot.AddComponent<MechArenaControls>();
  // The fire keys need the weapons' manager on the mech itself, while the view keys work on the
  // camera.
  keys.triggerables = mech.GetComponent<kestrel::TriggerablesManager>();
  keys.cameraEntity = &vehicleCamera;

  SceneObject& canvas = UiBuilder::MakeCanvas(scene, "MechArenaHud");
  UiBuilder::Label(canvas, "MechArenaHelp",
                   "WASD walk  Shift run  Space jump / jet-pack  Arrows or mouse look  "
                   "Left button / Ctrl gun  Right button / Alt cannon  [ ] view",
                   {0.0f, -330.0f, 1200.0f, 30.0f}, 18.0f);
  auto& hud = canvas.AddComponent<MechArenaHud>();
  // Created with empty text and handed to the screen component, unlike the help line above, whose
  // text is fixed and which is not kept.
  hud.status = &UiBuilder::Label(canvas, "MechArenaStatus", "", {0.0f, 320.0f, 900.0f, 36.0f}, 24.0f);
  // Each hull is the Damageable on the mech's own object, not one found among its children, so a
  // separate part such as a shield is not picked up here.
  hud.playerHull = mech.GetComponent<kestrel::Damageable>();
  hud.enemyHull = enemy.GetComponent<kestrel::Damageable>();
  hud.cameraEntity = &vehicleCamera;
}

}  // namespace content
