/*
 * Assembles a walking battle mech in code: a physics walker with moving legs, a torso that yaws
 * and pitches on its own, two guns, a jet-pack, hull and shield health, and camera points.
 * RegisterTemplates stores the projectiles and the mech as templates, and the mech's template runs
 * Build on its root. Build goes from the ground up because later pieces point at earlier ones:
 * gait, footsteps, trigger board and exhaust refer to the walker, and the weapon lists refer to
 * components on the guns. The behaviour written here sits in event handlers, which deal with
 * overheating, with sending torso hits to shield or hull, and with the vehicle's end.
 */
#include "content/templates/CombatMech.h"

#include <memory>
#include <string>

#include "content/models/ModelKit.h"
#include "content/templates/CombatMechLegs.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/cameras/CameraView.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/damage/HealthRecharger.h"
#include "game/vehicle_combat/effects/AddRumble.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/engines/MechJetExhaustVisualEffectsController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterFootstepAudio.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterFootstepController.h"
#include "game/vehicle_combat/mech/GimballedVehicleController.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Detonator.h"
#include "game/vehicle_combat/projectiles/Projectile.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/resources/ResourceContainer.h"
#include "game/vehicle_combat/resources/ResourceType.h"
#include "game/vehicle_combat/weapons/AimController.h"
#include "game/vehicle_combat/weapons/GunWeapon.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"
#include "game/vehicle_combat/weapons/Weapons.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;
namespace kestrel = tarsk::kestrel;
namespace cams = tarsk::camera_system;

namespace {

const Vector4 kPaint(0.55f, 0.6f, 0.52f, 1.0f);
const Vector4 kTrim(0.24f, 0.26f, 0.3f, 1.0f);
const Vector4 kJoint(0.1f, 0.1f, 0.12f, 1.0f);
const Vector4 kVisor(1.0f, 0.55f, 0.15f, 1.0f);
const Vector4 kFlame(1.0f, 0.6f, 0.2f, 1.0f);

// Doubles as the leg's length: the pelvis joint stands this far above the origin and Leg drops the
// foot joint by the same amount, so an unposed foot lies at 2.6 - 2.6 = 0, on the ground.
constexpr float kHipHeight = 2.6f;
constexpr float kTorsoHeight = 3.4f;  // the yaw pivot, above the hips

// Everything from thigh to foot hangs from one hip joint, so CombatMechLegs carries the whole leg
// by moving and turning the joint returned here. Build finds the foot again by its name, side +
// "Foot".
SceneObject& Leg(SceneObject& hips, const std::string& side, float x) {
  SceneObject& hip = K::Joint(hips, side + "Hip", {x, 0.0f, 0.0f});
  K::Part(hip, side + "Thigh", PrimitiveMesh::BevelBox, {0.0f, -0.7f, 0.0f}, {0.6f, 1.4f, 0.7f}, kPaint);
  K::Part(hip, side + "Knee", PrimitiveMesh::Sphere, {0.0f, -1.4f, 0.05f}, Vector3(0.55f), kJoint);
  K::Part(hip, side + "Shin", PrimitiveMesh::BevelBox, {0.0f, -1.95f, 0.0f}, {0.5f, 1.2f, 0.6f}, kTrim);
  SceneObject& foot = K::Joint(hip, side + "Foot", {0.0f, -kHipHeight, 0.0f});
  // Half of the 0.3 thickness equals the 0.15 offset, which puts the underside level with the foot
  // joint. The forward shift leaves 1.0 of toe and 0.5 of heel.
  K::Part(foot, side + "Sole", PrimitiveMesh::BevelBox, {0.0f, 0.15f, 0.25f}, {0.9f, 0.3f, 1.5f}, kTrim);
  return hip;
}

// A gun on the end of an arm, firing along the torso's forward from its muzzle.
SceneObject& ArmGun(SceneObject& torso, const std::string& side, float x, int triggerIndex) {
  // The mount holds the trigger, gun and resource store and is what the caller gets back, so Build
  // can fetch the Triggerable and GunWeapon from it. The muzzle holds just the projectile unit.
  SceneObject& mount = K::Joint(torso, side + "GunMount", {x, 0.2f, 0.4f});
  K::Part(mount, side + "Shoulder", PrimitiveMesh::Sphere, {0.0f, 0.2f, -0.4f}, Vector3(0.8f), kJoint);
  K::Part(mount, side + "Barrel", PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.9f}, {0.3f, 0.9f, 0.3f}, kTrim,
          {90.0f, 0.0f, 0.0f});
  K::Part(mount, side + "GunBody", PrimitiveMesh::BevelBox, {0.0f, 0.0f, 0.0f}, {0.6f, 0.6f, 1.2f}, kPaint);
  auto& trigger = mount.AddComponent<kestrel::Triggerable>();
  trigger.defaultTriggerIndex = triggerIndex;
  trigger.triggerMode = kestrel::Triggerable::TriggerMode::Automatic;
  SceneObject& muzzle = K::Joint(mount, side + "Muzzle", {0.0f, 0.0f, 1.9f});
  // Five quick shots fit in the time of one shell. At 8 damage against 40 both arms deal the same
  // damage over time (8 / 0.12 = 40 / 0.6), until heat or reloading interrupts them.
  trigger.actionInterval = triggerIndex == 0 ? 0.12f : 0.6f;
  muzzle.AddComponent<kestrel::ProjectileWeaponUnit>().projectileTemplate =
      engine::TemplateRef{triggerIndex == 0 ? CombatMech::kBullet : CombatMech::kShell};
  auto& gun = mount.AddComponent<kestrel::GunWeapon>();
  auto& store = mount.AddComponent<tarsk::resource_system::ResourceContainer>();
  tarsk::resource_system::ResourceHandler use;
  use.resourceContainer = &store;
  if (triggerIndex == 0) {
    // Heat: each shot adds to it, it cools all the time, and a gun that cannot take another shot
    // has overheated: it is topped up and held there before it cools again.
    store.resourceType = &CombatMech::HeatType();
    store.startAmount = 0.0f;
    // Negative, so the store drains by itself. Steady fire adds 4 / 0.12, about 33 a second,
    // against 18 of cooling, so heat still climbs by roughly 15 a second.
    store.changeRate = -CombatMech::kGunCoolingPerSecond;
    store.filledPause = CombatMech::kGunOverheatSeconds;
    use.unitResourceChange = CombatMech::kGunHeatPerShot;
    engine::Handle<tarsk::resource_system::ResourceContainer> heat = &store;
    // The amount at the previous change, one per gun. It lives behind a shared pointer because a
    // value captured by copy is const in this lambda, and copies of the handler must see the same
    // number.
    auto last = std::make_shared<float>(0.0f);
    store.onChanged.Subscribe(
        [heat, last] {
          tarsk::resource_system::ResourceContainer* h = heat.Get();
          if (h == nullptr) return;
          const float now = h->CurrentAmountFloat();
          const bool rose = now > *last;
          *last = now;
          // Only a rise may overheat the gun. Cooling changes the amount too, and without the test
          // the first small drop from full, say 0.3, would leave less room than the 4 a shot needs
          // and fill the store again, so the gun would never cool.
          if (rose && !h->pausing && h->capacity - now < CombatMech::kGunHeatPerShot) h->Fill();
        },
        &store);
  } else {
    // Shells: a full magazine, one per shot; once it runs dry the cannon reloads all of it.
    store.resourceType = &CombatMech::AmmoType();
    store.capacity = store.startAmount = CombatMech::kCannonShells;
    // Nothing trickles back between shots. Twelve shells at 0.6 apart are gone 11 * 0.6 = 6.6
    // after the first one, and then the whole magazine returns after the pause.
    store.changeRate = 0.0f;
    store.emptiedPause = CombatMech::kCannonReloadSeconds;
    store.fillToCapacityAfterEmptiedPause = true;
    use.unitResourceChange = -1.0f;
  }
  // The list gets a copy, so the change per shot has to be set in the branches above before this
  // point.
  gun.resourceHandlers.push_back(use);
  return mount;
}

// Registers all three small templates, the spark and the bullet as well as the shell. The shell
// comes last, which lets RegisterTemplates test for it alone.
void RegisterShell(engine::ObjectTemplates& templates) {
  templates.Register(CombatMech::kSpark, [](SceneObject& root) {
    K::Light(root, "Flash", PrimitiveMesh::Sphere, Vector3(0.0f), Vector3(0.9f), kFlame);
    auto& d = root.AddComponent<kestrel::Detonator>();
    // The spark has no projectile or scanner to set it off, so its detonator works from a timer.
    d.detonateAfterLifetime = true;
    d.lifeTime = 0.25f;
    auto& felt = root.AddComponent<tarsk::effects::AddRumble>();  // an impact shakes whoever is near
    felt.maxLevel = 0.6f;
    felt.duration = 0.3f;
  });
  templates.Register(CombatMech::kBullet, [](SceneObject& root) {
    K::Light(root, "Tracer", PrimitiveMesh::Box, Vector3(0.0f), {0.08f, 0.08f, 1.2f}, kFlame);
    root.AddComponent<kestrel::CollisionScanner>();
    root.AddComponent<kestrel::Detonator>();
    auto& bullet = root.AddComponent<kestrel::Projectile>();
    bullet.speed = 400.0f;
    // Range over speed bounds the flight: 400 / 400 is one second for a bullet, 500 / 160 a little
    // over three for a shell.
    bullet.maxDistance = 400.0f;
    bullet.healthModifier.defaultDamageValue = 8.0f;
  });
  templates.Register(CombatMech::kShell, [](SceneObject& root) {
    K::Light(root, "Glow", PrimitiveMesh::Sphere, Vector3(0.0f), Vector3(0.35f), kFlame);
    root.AddComponent<kestrel::CollisionScanner>();
    root.AddComponent<kestrel::Detonator>();
    auto& shell = root.AddComponent<kestrel::Projectile>();
    shell.speed = 160.0f;
    shell.maxDistance = 500.0f;
    shell.healthModifier.defaultDamageValue = 40.0f;
    // The effect is referred to by template name, so the spark must be registered under kSpark.
    // The bullet names no hit effect.
    shell.defaultHitEffectTemplates = {engine::TemplateRef{CombatMech::kSpark}};
  });
}

}  // namespace

// The static is made on the first call and lives until the program ends, so the address that each
// gun's store keeps stays valid and is the same for every mech.
const tarsk::resource_system::ResourceType& CombatMech::HeatType() {
  static const tarsk::resource_system::ResourceType type{"HEAT", "Gun heat", ""};
  return type;
}

const tarsk::resource_system::ResourceType& CombatMech::AmmoType() {
  static const tarsk::resource_system::ResourceType type{"AMMO", "Cannon shells", ""};
  return type;
}

// Returns the same pointer on every call, so a view can be recognised by its address; CockpitView
// works alike.
const cams::CameraView* CombatMech::ChaseView() {
  static const cams::CameraView view("Chase");
  return &view;
}

const cams::CameraView* CombatMech::CockpitView() {
  static const cams::CameraView view("Cockpit");
  return &view;
}

void CombatMech::RegisterTemplates(engine::ObjectTemplates& templates) {
  // Each check makes a repeated call leave the existing registration alone. The mech is tested
  // separately from its projectiles, so either can already be present.
  if (!templates.Has(kShell)) RegisterShell(templates);
  if (!templates.Has(kTemplate)) templates.Register(kTemplate, [](SceneObject& root) { Build(root); });
}

// Expects a bare root, since each call adds a full set of components and children.
void CombatMech::Build(SceneObject& root) {
  // Legs: the walker and its body.
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetCanSleep(false);
  auto& capsule = root.AddComponent<engine::CapsuleCollider>();
  // Takes both the body and the capsule, so they are added before it, and the walker after.
  kestrel::RigidbodyCharacterController::SetUpDefaults(body, capsule);
  auto& legs = root.AddComponent<kestrel::RigidbodyCharacterController>();
  legs.walkSpeed = 12.0f;
  legs.runSpeed = 22.0f;
  auto& vehicle = root.AddComponent<kestrel::Vehicle>();
  vehicle.vehicleClass = "Mech";

  SceneObject& hips = K::Joint(root, "Hips", {0.0f, kHipHeight, 0.0f});
  K::Part(hips, "Pelvis", PrimitiveMesh::BevelBox, {0.0f, 0.1f, 0.0f}, {1.8f, 0.6f, 1.1f}, kTrim);
  SceneObject& leftHip = Leg(hips, "Left", -0.75f);
  SceneObject& rightHip = Leg(hips, "Right", 0.75f);
  auto& gait = root.AddComponent<CombatMechLegs>();
  gait.legs = &legs;
  gait.leftHip = &leftHip;
  gait.rightHip = &rightHip;
  // CombatMechLegs writes this into each hip's local height. Its default of 2.6 would be added to
  // the pelvis joint's own 2.6 and lift the legs to 5.2.
  gait.hipHeight = 0.0f;  // the hips are laid out from the pelvis joint
  auto& feet = root.AddComponent<kestrel::RigidbodyCharacterFootstepController>();
  // The names must match what Leg builds, because the result of the lookup is used directly.
  feet.leftFoot = &leftHip.GetTransform().Find("LeftFoot")->Owner();
  feet.rightFoot = &rightHip.GetTransform().Find("RightFoot")->Owner();
  auto& steps = root.AddComponent<kestrel::RigidbodyCharacterFootstepAudio>();
  steps.m_RigidbodyCharacterController = &legs;
  steps.footstepController = &feet;

  // Torso on its gimbal: yaw pivot above the hips, pitch pivot inside it.
  SceneObject& yaw = K::Joint(root, "TorsoYaw", {0.0f, kTorsoHeight, 0.0f});
  SceneObject& pitch = K::Joint(yaw, "TorsoPitch", {0.0f, 0.4f, 0.0f});
  SceneObject& hull = K::Part(pitch, "Hull", PrimitiveMesh::BevelBox, {0.0f, 0.3f, 0.0f}, {2.4f, 1.6f, 2.2f}, kPaint);
  K::Part(pitch, "Cockpit", PrimitiveMesh::BevelBox, {0.0f, 0.55f, 1.05f}, {1.3f, 0.8f, 0.6f}, kTrim);
  K::Light(pitch, "Visor", PrimitiveMesh::Box, {0.0f, 0.65f, 1.37f}, {1.0f, 0.22f, 0.05f}, kVisor);
  K::Part(pitch, "Backpack", PrimitiveMesh::BevelBox, {0.0f, 0.3f, -1.35f}, {1.6f, 1.2f, 0.6f}, kTrim);
  // The torso's collider has an object of its own under the pitch pivot: it turns with the torso,
  // and the shield and its damage receiver can sit beside it, apart from the root's.
  SceneObject& hullShape = pitch.GetScene().CreateObject("HullShape", &pitch.GetTransform());
  hullShape.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  hullShape.AddComponent<engine::BoxCollider>().SetSize({2.4f, 1.6f, 2.6f});
  (void)hull;
  auto& gimbal = root.AddComponent<kestrel::GimbalController>();
  gimbal.horizontalPivot = &yaw;
  gimbal.verticalPivot = &pitch;
  gimbal.minVerticalPivotAngle = -30.0f;  // looks up this far
  gimbal.maxVerticalPivotAngle = 25.0f;   // and down this far
  auto& torso = root.AddComponent<kestrel::GimballedVehicleController>();
  torso.gimbalController = &gimbal;
  torso.rotationSpeed = 90.0f;

  // Weapons: the quick gun on the left arm (trigger 0), the shell cannon on the right (1).
  SceneObject& leftGun = ArmGun(pitch, "Left", -1.65f, 0);
  SceneObject& rightGun = ArmGun(pitch, "Right", 1.65f, 1);
  auto& board = root.AddComponent<kestrel::TriggerablesManager>();
  // The order here matches the trigger indices given above, but the binding itself is each
  // Triggerable's defaultTriggerIndex.
  board.startingTriggerables = {leftGun.GetComponent<kestrel::Triggerable>(), rightGun.GetComponent<kestrel::Triggerable>()};
  legs.triggerablesManager = &board;
  auto& weapons = root.AddComponent<kestrel::Weapons>();
  weapons.gunWeapons = {leftGun.GetComponent<kestrel::GunWeapon>(), rightGun.GetComponent<kestrel::GunWeapon>()};
  // Both arms converge on whatever the torso looks at.
  auto& aim = root.AddComponent<kestrel::AimController>();
  aim.aimOrigin = &pitch;
  aim.weapons = &weapons;
  aim.aimers = {leftGun.GetComponent<kestrel::GunWeapon>(), rightGun.GetComponent<kestrel::GunWeapon>()};

  // Jet-pack: two nozzles on the backpack whose flames burn while it fires.
  auto& exhaust = root.AddComponent<MechJetExhaustVisualEffectsController>();
  exhaust.characterController = &legs;
  for (float x : {-0.45f, 0.45f}) {
    const std::string side = x < 0.0f ? "Left" : "Right";
    SceneObject& nozzle = K::Joint(pitch, side + "Nozzle", {x, -0.2f, -1.7f}, {90.0f, 0.0f, 0.0f});
    K::Part(nozzle, side + "NozzleCone", PrimitiveMesh::Cylinder, Vector3(0.0f), {0.35f, 0.25f, 0.35f}, kJoint);
    SceneObject& flame = K::Joint(nozzle, side + "Flame", {0.0f, 0.0f, 0.0f});
    K::Light(flame, side + "FlameCone", PrimitiveMesh::Sphere, {0.0f, 0.8f, 0.0f}, {0.35f, 1.4f, 0.35f}, kFlame);
    // Starts dark. The joint is what gets switched, and the cone beneath it follows.
    flame.SetActive(false);
    exhaust.glowParts.emplace_back(&flame);
  }

  // Hull: the vehicle goes when the hull does; the wreck stays for the camera to circle.
  auto& damageable = root.AddComponent<kestrel::Damageable>();
  // Current health is set along with the other two, so the hull is full as soon as it is built.
  damageable.healthCapacity = damageable.startingHealth = damageable.currentHealth = kHullHealth;
  damageable.disableObjectOnDestroyed = false;
  // Hits on the root, such as on the walker's capsule, always go to the hull. Only the torso's
  // receiver below changes its target.
  root.AddComponent<kestrel::DamageReceiver>().SetDamageable(&damageable);
  // Shield: an energy screen over the torso that takes the torso's hits while it holds, recharges
  // a while after the last one and, once broken, lets them through to the hull until it is back.
  auto& shield = hullShape.AddComponent<kestrel::Damageable>();
  shield.damageableID = "Shield";
  shield.healthCapacity = shield.startingHealth = shield.currentHealth = kShieldHealth;
  shield.disableObjectOnDestroyed = false;  // its object holds the torso's collider
  auto& recharge = hullShape.AddComponent<kestrel::HealthRecharger>();
  recharge.damageable = &shield;
  recharge.healthRechargeRate = kShieldRechargePerSecond;
  // A shield worn down to 100 of 200 waits 3 seconds without a hit, then needs 100 / 25 = 4 more
  // to fill. A broken one skips the gradual climb and comes back whole after restoreDelay.
  recharge.damageRechargePause = 3.0f;
  recharge.restoreDelay = 6.0f;
  recharge.restoreFullHealthImmediately = true;
  // Hits on the torso go to the shield while it holds and straight to the hull while it is broken.
  auto& torsoHits = hullShape.AddComponent<kestrel::DamageReceiver>();
  torsoHits.disableCollidersOnDamageableDestroyed = false;  // the torso stays solid to shots
  torsoHits.SetDamageable(&shield);
  engine::Handle<kestrel::DamageReceiver> hits = &torsoHits;
  engine::Handle<kestrel::Damageable> hullHandle = &damageable, shieldHandle = &shield;
  // Breaking the shield points the torso's receiver at the hull, and onRestored below points it
  // back. The two must stay a pair, or the torso would keep damaging the wrong one. Handles are
  // captured so that a part that is gone reads as null.
  shield.onDestroyed.Subscribe(
      [hits, hullHandle] {
        if (kestrel::DamageReceiver* r = hits.Get()) r->SetDamageable(hullHandle.Get());
      },
      &shield);
  shield.onRestored.Subscribe(
      [hits, shieldHandle] {
        if (kestrel::DamageReceiver* r = hits.Get()) r->SetDamageable(shieldHandle.Get());
      },
      &shield);
  engine::Handle<kestrel::Vehicle> vehicleHandle = &vehicle;
  // The hull leaves its object enabled when destroyed, so this handler is what ends the vehicle.
  damageable.onDestroyed.Subscribe(
      [vehicleHandle] {
        if (kestrel::Vehicle* v = vehicleHandle.Get()) v->Destroy();
      },
      &vehicle);
  root.AddComponent<tarsk::kestrel::radar::Trackable>();

  // Camera: a chase view behind the torso and a cockpit view, both turning with it.
  auto& cameraTarget = root.AddComponent<cams::CameraTarget>();
  SceneObject& look = K::Joint(pitch, "LookPoint", {0.0f, 1.0f, 0.0f});
  cameraTarget.lookTarget = &look;
  // From 3 up and 11 back, an 8 degree downward tilt drops about 1.5 by the time the line of sight
  // reaches the torso, passing a little above the look point at height 1.
  SceneObject& chase = K::Joint(pitch, "ChaseViewpoint", {0.0f, 3.0f, -11.0f}, {8.0f, 0.0f, 0.0f});
  auto& chaseView = chase.AddComponent<cams::CameraViewTarget>();
  chaseView.cameraView = ChaseView();
  chaseView.sortingIndex = 0;
  // At 1.5 forward the eye is ahead of the cockpit block, which ends at 1.35, and of the visor at
  // about 1.4, so neither blocks the view.
  SceneObject& cockpit = K::Joint(pitch, "CockpitViewpoint", {0.0f, 0.7f, 1.5f});
  auto& cockpitView = cockpit.AddComponent<cams::CameraViewTarget>();
  cockpitView.cameraView = CockpitView();
  cockpitView.sortingIndex = 1;
  cockpitView.lockPosition = true;
  cockpitView.lockRotation = true;
}

}  // namespace content
