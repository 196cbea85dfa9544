/*
 * Assembles a whole team battle in one pass and connects its parts through events, after which the
 * components run it. Build lays out the yard, creates the match logic and the five computer mechs,
 * then the camera rig, the player's pilot, the screen and the respawn path. The player's mech does
 * not exist at that point: the loadout spawner announces it later, and that handler passes it to
 * the score, the pilots, the screen, the camera and the controls. A shared Battle record carries
 * the manager, the player and the mech lists between these handlers and lives as long as any of
 * them holds it. A fall leads to a score through CountKills; the player's fall also starts the
 * fader, whose end brings the same mech back.
 */
#include "content/MechBattleScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/LoadoutCatalogue.h"
#include "content/MechArenaControls.h"
#include "content/MechBattleHud.h"
#include "content/MechYard.h"
#include "content/models/ModelKit.h"
#include "content/templates/CombatMech.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SkyPalette.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/LoadoutDataManagerJSON.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/PilotedVehicleSpawn.h"
#include "game/mech_battle/LoadoutVehicleSpawner.h"
#include "game/mech_battle/MechBattleAi.h"
#include "game/mech_battle/MyGameManager.h"
#include "game/mech_battle/MyTimer.h"
#include "game/mech_battle/RandomizingScores.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/VehicleCamera.h"
#include "game/vehicle_combat/cameras/VehicleDeathCameraController.h"
#include "game/vehicle_combat/damage/Damageable.h"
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
namespace k = tarsk::kestrel;

namespace {

constexpr float kHalf = 80.0f;  // the yard is 160 m square
constexpr float kAiRespawnSeconds = 5.0f;

void Solid(SceneObject& parent, const std::string& name, const Vector3& at, const Vector3& size,
           const Vector4& colour) {
  MechYard::Solid(parent, name, at, size, colour);
}

void BuildYard(engine::Scene& scene, SceneObject& world) {
  SceneObject& sun = scene.CreateObject("Sun", &world.GetTransform());
  sun.AddComponent<engine::Light>(engine::Light::Type::Directional).intensity = 0.95f;
  sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
  world.AddComponent<engine::SkyPalette>(engine::SkyPalette::Day());
  const Vector4 ground(0.4f, 0.42f, 0.38f, 1.0f), wall(0.55f, 0.52f, 0.48f, 1.0f), cover(0.35f, 0.38f, 0.45f, 1.0f);
  // The slab is 1 m thick and centred at -0.5, which puts its top at height 0, where the spawn
  // points are.
  Solid(world, "Ground", {0.0f, -0.5f, 0.0f}, {kHalf * 2.0f, 1.0f, kHalf * 2.0f}, ground);
  Solid(world, "NorthWall", {0.0f, 4.0f, kHalf}, {kHalf * 2.0f, 8.0f, 1.0f}, wall);
  Solid(world, "SouthWall", {0.0f, 4.0f, -kHalf}, {kHalf * 2.0f, 8.0f, 1.0f}, wall);
  Solid(world, "EastWall", {kHalf, 4.0f, 0.0f}, {1.0f, 8.0f, kHalf * 2.0f}, wall);
  Solid(world, "WestWall", {-kHalf, 4.0f, 0.0f}, {1.0f, 8.0f, kHalf * 2.0f}, wall);
  const Vector3 blocks[] = {{-30.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 22.0f}, {0.0f, 0.0f, -22.0f}};
  // The listed positions are at ground level; adding 4, half the block's height of 8, makes each
  // block stand on the ground.
  for (std::size_t i = 0; i < std::size(blocks); ++i) {
    Solid(world, "Cover" + std::to_string(i), blocks[i] + Vector3(0.0f, 4.0f, 0.0f), {6.0f, 8.0f, 6.0f}, cover);
  }
}

bool HitBy(engine::Transform* source, const k::Vehicle* vehicle) {
  if (source == nullptr || vehicle == nullptr) return false;
  const engine::Transform& root = vehicle->GetTransform();
  // A hit may name the mech's root or something beneath it as its source, such as a weapon, so
  // both count as that mech.
  return source == &root || source->IsChildOf(root);
}

// What the battle's parts share while it is built and played.
struct Battle {
  // Set in Build before any mech is created; the handlers still check it for null before use.
  game::MyGameManager* manager = nullptr;
  // Empty until the player's mech has spawned, so until then no hit can be credited to the player.
  engine::Handle<k::Vehicle> player;
  std::vector<engine::Handle<k::Vehicle>> mechs;
  std::vector<engine::Handle<game::MechBattleAi>> pilots;
};

// Reports each fall of a mech to the score: a blue mech down is red's point and the reverse.
// A red mech whose last hit came from the player's mech is the player's own kill too.
void CountKills(k::Vehicle& vehicle, bool blue, const std::shared_ptr<Battle>& battle) {
  // The flag is held by shared pointer because both handlers below use it after this function has
  // returned.
  auto lastHitByPlayer = std::make_shared<bool>(false);
  // Hits on blue mechs are not tracked, since a blue fall scores for red whoever caused it.
  if (auto* hull = vehicle.Owner().GetComponent<k::Damageable>(); hull != nullptr && !blue) {
    // Each hit overwrites the flag, so only the latest counts: if the player hits a red mech and
    // an ally then finishes it, the flag is false and the kill goes to the team alone.
    hull->onDamaged.Subscribe(
        [battle, lastHitByPlayer](float, Vector3, const k::HealthModifierType*, engine::Transform* source) {
          *lastHitByPlayer = HitBy(source, battle->player.Get());
        },
        &vehicle);
  }
  // One fall makes just one of the three score calls. The flag is cleared afterwards, so that a
  // red mech coming back does not start its next life credited to the player.
  vehicle.onDestroyed.Subscribe(
      [battle, blue, lastHitByPlayer] {
        game::MyGameManager* manager = battle->manager;
        if (manager == nullptr) return;
        if (blue) {
          manager->UpdateEnemyScore();
        } else if (*lastHitByPlayer) {
          manager->UpdatePlayerScoreByPlayer();
        } else {
          manager->UpdatePlayerScore();
        }
        *lastHitByPlayer = false;
      },
      &vehicle);
}

void ComputerMech(engine::Scene& scene, const std::string& name, const Vector3& at, float heading, bool blue,
                  const std::shared_ptr<Battle>& battle, float phase) {
  // The spawn point and the pilot are separate objects from the mech, so they remain in place
  // while it is down.
  SceneObject& point = scene.CreateObject(name + "Spawn");
  point.GetTransform().SetPositionAndRotation(at, engine::EulerToQuaternion({0.0f, heading, 0.0f}));
  SceneObject& pilotObject = scene.CreateObject(name + "Pilot");
  auto& pilot = pilotObject.AddComponent<k::GameAgent>();
  pilot.isPlayer = false;
  pilot.IsFriendly = blue;
  auto& ai = pilotObject.AddComponent<game::MechBattleAi>();
  ai.phase = phase;
  auto& spawn = point.AddComponent<k::PilotedVehicleSpawn>();
  // The spawn is started by hand a few lines below, because the vehicle is needed at once for its
  // name, team and score handlers.
  spawn.spawnOnStart = false;
  spawn.instantiatePilot = false;
  // The pilot made above is used for every life of this mech, so the AI on the same object carries
  // on after a respawn.
  spawn.pilotReference = &pilot;
  spawn.vehicleTemplate = {CombatMech::kTemplate};
  spawn.respawnTime = kAiRespawnSeconds;
  spawn.Spawn();
  k::Vehicle* vehicle = spawn.GetVehicle();
  // Without a vehicle the mech is left out of both lists and gets no score handlers.
  if (vehicle == nullptr) return;
  vehicle->Owner().SetName(name);
  // The template has to carry a Trackable, as the pointer is used without a check. The team
  // decides who is hostile, and with it which mechs get a target box.
  vehicle->Owner().GetComponent<k::radar::Trackable>()->team = blue ? &MechYard::Blue() : &MechYard::Red();
  battle->mechs.push_back(vehicle);
  battle->pilots.push_back(&ai);
  CountKills(*vehicle, blue, battle);
  // Back at its own spawn point when it comes back, not where it fell.
  engine::Handle<k::Vehicle> handle = vehicle;
  // Subscribed after the first Spawn call, so it serves later spawns only.
  spawn.onSpawned.Subscribe(
      [handle] {
        k::Vehicle* v = handle.Get();
        if (v == nullptr) return;
        // The pose is local, so zero means exactly at the parent's position and heading.
        v->GetTransform().SetLocalPose(Vector3(0.0f), engine::IdentityRotation());
        // Without this the mech would start its new life with whatever speed its body had when it
        // fell.
        if (auto* body = v->Owner().GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3(0.0f));
      },
      &spawn);
}

}  // namespace

void MechBattleScene::Build(engine::Scene& scene) {
  engine::Runtime& runtime = engine::Runtime::Current();
  // Has to come before any spawn, because the mechs are created by template name.
  LoadoutCatalogue::RegisterTemplates(runtime.Templates());
  // The handlers below capture this pointer by value, which keeps the record alive after Build
  // returns.
  auto battle = std::make_shared<Battle>();

  SceneObject& world = scene.CreateObject("MechBattle");
  scene.CreateObject("Pools").AddComponent<tarsk::pooling::PoolManager>();
  BuildYard(scene, world);

  // The match: scores, clock and board.
  SceneObject& logic = scene.CreateObject("MechBattleLogic");
  auto& manager = logic.AddComponent<game::MyGameManager>();
  manager.TotalKillsToScore = kKillTarget;
  manager.FaderTimer = 5;
  manager.battleScene = kBuildIndex;
  battle->manager = &manager;
  auto& timer = logic.AddComponent<game::MyTimer>();
  timer.timeRemaining = kMatchSeconds;
  timer.gameManager = &manager;
  // Manager and timer refer to each other, so both must exist before the second link can be made.
  manager.myTimer = &timer;
  auto& board = logic.AddComponent<game::RandomizingScores>();
  board._timerScript = &timer;
  manager.scoreboard = &board;

  // The player's side of the yard and the saved loadout that decides the mech.
  auto& file = logic.AddComponent<k::LoadoutDataManagerJSON>();
  auto& items = scene.CreateObject("LoadoutItems", &logic.GetTransform()).AddComponent<k::LoadoutItems>();
  // Filled before the spawner is given the items, so a saved loadout has something to be matched
  // against.
  LoadoutCatalogue::Fill(items);
  SceneObject& playerSpawn = scene.CreateObject("PlayerSpawn");
  // Blue starts along the south wall and red along the north; a heading of 180 turns the red mechs
  // to face the player's side.
  playerSpawn.GetTransform().SetPosition({0.0f, 0.0f, -60.0f});
  auto& spawner = playerSpawn.AddComponent<game::LoadoutVehicleSpawner>();
  spawner.loadoutDataManager = &file;
  spawner.loadoutItems = &items;
  spawner.backupVehicleTemplate = {LoadoutCatalogue::kHeavyMech};
  spawner.spawnWaitTime = 5.0f;

  ComputerMech(scene, "AllyMech0", {-20.0f, 0.0f, -62.0f}, 0.0f, true, battle, 0.0f);
  ComputerMech(scene, "AllyMech1", {20.0f, 0.0f, -62.0f}, 0.0f, true, battle, 1.1f);
  ComputerMech(scene, "EnemyMech0", {-22.0f, 0.0f, 62.0f}, 180.0f, false, battle, 0.5f);
  ComputerMech(scene, "EnemyMech1", {0.0f, 0.0f, 66.0f}, 180.0f, false, battle, 1.7f);
  ComputerMech(scene, "EnemyMech2", {22.0f, 0.0f, 62.0f}, 180.0f, false, battle, 2.4f);
  // A second pass, because the list is complete only once all five mechs have been created. The
  // player's mech is added later, and the list is then handed out again.
  for (auto& ai : battle->pilots) {
    if (game::MechBattleAi* a = ai.Get()) a->contenders = battle->mechs;
  }

  // The camera rig: the chase camera and, when the mech falls, the camera circling the wreck.
  SceneObject& rig = scene.CreateObject("MechCamera");
  rig.SetActive(false);  // its parts find each other when it comes on
  // No vehicle is given to the camera here, so the rig is placed 15 m behind the player's spawn
  // point and 8 m up to start with.
  rig.GetTransform().SetPosition({0.0f, 8.0f, -75.0f});
  SceneObject& lens = scene.CreateObject("MainCamera", &rig.GetTransform());
  lens.SetTag("MainCamera");
  auto& camera = lens.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = 600.0f;
  auto& vehicleCamera = rig.AddComponent<k::VehicleCamera>();
  vehicleCamera.startingView = CombatMech::ChaseView();
  auto& deathCamera = rig.AddComponent<k::VehicleDeathCameraController>();
  deathCamera.m_CameraEntity = &vehicleCamera;
  // Off from the start, so the chase camera has the rig to itself; the player's agent gets a
  // reference to this one through DeathCam.
  deathCamera.SetEnabled(false);
  rig.SetActive(true);

  SceneObject& pilotObject = scene.CreateObject("PlayerPilot");
  auto& agent = pilotObject.AddComponent<k::GameAgent>();
  agent.isPlayer = true;
  agent.DeathCam = &deathCamera;
  auto& controls = pilotObject.AddComponent<k::mechs::JqmPlayerInput_InputSystem_MechControls>();
  controls.lookSensitivity = 1.0f;
  auto& keys = pilotObject.AddComponent<MechArenaControls>();
  keys.cameraEntity = &vehicleCamera;
  spawner.player = &agent;

  MechBattleHud& hud = MechBattleHud::Build(scene, manager, timer, board, spawner);

  // Respawning the player: the same mech, restored at the spawn point once the fader is done.
  auto& respawn = playerSpawn.AddComponent<k::PilotedVehicleSpawn>();
  // With all four switches off, this component acts only when Spawn is called on it: not at start,
  // not on a timer, and without making a new pilot or vehicle. It therefore needs
  // vehicleReference, which the spawner's handler below fills in.
  respawn.spawnOnStart = false;
  respawn.respawnAfterTime = false;
  respawn.instantiatePilot = false;
  respawn.instantiateVehicle = false;
  respawn.pilotReference = &agent;
  engine::Handle<k::PilotedVehicleSpawn> respawnHandle = &respawn;
  engine::Handle<SceneObject> spawnPoint = &playerSpawn;
  // The player's fall does not respawn anything directly. It hides the controls panel and starts
  // the fader, and the mech returns when the manager raises onRespawnDue.
  agent.onDied.Subscribe(
      [battle] {
        if (game::MyGameManager* m = battle->manager) {
          if (SceneObject* controlsPanel = m->PlayerControls.Get()) controlsPanel->SetActive(false);
          m->ActivateFader();
        }
      },
      &agent);
  manager.onRespawnDue.Subscribe(
      [battle, respawnHandle, spawnPoint] {
        k::PilotedVehicleSpawn* r = respawnHandle.Get();
        k::Vehicle* v = battle->player.Get();
        SceneObject* at = spawnPoint.Get();
        // If the mech, the spawn point or the respawn component is gone, nothing is moved or
        // restored.
        if (r == nullptr || v == nullptr || at == nullptr) return;
        // The mech is moved and its parts are restored before Spawn, so the pilot gets it back
        // whole and in place.
        v->GetTransform().SetPositionAndRotation(at->GetTransform().Position(), at->GetTransform().Rotation());
        // The player's mech is never switched off when it falls, so its hull does not refill by itself.
        for (k::Damageable* hull : v->Owner().GetComponentsInChildren<k::Damageable>(true)) hull->Restore(true);
        r->Spawn();
      },
      &manager);

  engine::Handle<MechBattleHud> hudHandle = &hud;
  engine::Handle<k::VehicleCamera> cameraHandle = &vehicleCamera;
  engine::Handle<MechArenaControls> keysHandle = &keys;
  // Everything that needs the player's mech is connected here, once it exists. Handles are
  // captured instead of references, so a part that has since been destroyed is skipped.
  spawner.onSpawned.Subscribe(
      [battle, hudHandle, cameraHandle, keysHandle, respawnHandle, spawnerHandle = engine::Handle(&spawner)] {
        game::LoadoutVehicleSpawner* s = spawnerHandle.Get();
        k::Vehicle* v = s != nullptr ? s->SpawnedVehicle() : nullptr;
        if (v == nullptr) return;
        v->Owner().SetName("PlayerMech");
        if (auto* trackable = v->Owner().GetComponent<k::radar::Trackable>()) trackable->team = &MechYard::Blue();
        battle->player = v;
        battle->mechs.push_back(v);
        for (auto& ai : battle->pilots) {
          // The pilots were given their list before this mech joined it, so they need the longer
          // one to take the player into account.
          if (game::MechBattleAi* a = ai.Get()) a->contenders = battle->mechs;
        }
        // Counted as blue, so a fall of the player is a point for red, just like an ally's.
        CountKills(*v, true, battle);
        if (MechBattleHud* h = hudHandle.Get()) h->playerVehicle = v;
        if (k::VehicleCamera* c = cameraHandle.Get()) c->SetVehicle(v);
        if (MechArenaControls* k2 = keysHandle.Get())
          k2->triggerables = v->Owner().GetComponent<k::TriggerablesManager>();
        // Respawns go through this component and not through the spawner, which is why it has to
        // know the mech.
        if (k::PilotedVehicleSpawn* r = respawnHandle.Get()) r->vehicleReference = v;
      },
      &spawner);
}

}  // namespace content
