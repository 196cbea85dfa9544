/*
 * Assembles the walking enemies from components and registers them, the ranged one's shot and the
 * laser car as templates. A robot template runs Spawned, which calls Build for the body, collider,
 * agent, walker, animator and the AI of its kind, then adds the despawn and the damage receiver.
 * Brawlers and gunners strike through events on the attack clip made here, while the ranged one is
 * handed the bullet template by name. The two animator controllers and the hand guns' shot pool
 * are shared between actors, so nothing belonging to one actor may be stored in them.
 */
#include "game/combat/EnemyRobot.h"

#include <string>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/JointRig.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/combat/ActorBody.h"
#include "game/combat/AiActor.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/EnemyAIShoot.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/EnemyCar.h"
#include "game/combat/EnemyMotion.h"
#include "game/combat/MoveTowardsTarget.h"
#include "game/combat/ProjectileHits.h"
#include "game/combat/RobotEnemyAICustom.h"
#include "game/shell/MainMenuManager.h"
#include "kits/third_person/AiMeleeController.h"
#include "kits/third_person/AiShooterController.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/weapon_effects/Launcher.h"
#include "kits/weapon_effects/ProjectilePool.h"

namespace game {

using engine::SceneObject;
using engine::Vector3;
using Ctl = engine::AnimatorController;

namespace {

const engine::Vector4 kGunmetal(0.16f, 0.16f, 0.19f, 1.0f);
const engine::Vector4 kShotRed(1.0f, 0.25f, 0.15f, 1.0f);

// The chest light beats with the pace: slow standing, quick running.
std::shared_ptr<engine::AnimationClip> Beat(const std::string& name, float seconds) {
  // The light swells over the first fifth of the loop and sinks over the rest, so the 0.8 s walk
  // peaks at 0.16 s. The first and last keys are equal, which lets the loop close without a jump.
  auto clip = engine::AnimationClip::Make(name, seconds, true);
  clip->curves.push_back({"ChestLight", engine::TransformCurve::Property::LocalScale,
                          {{0.0f, Vector3(0.12f)}, {seconds * 0.2f, Vector3(0.17f)}, {seconds, Vector3(0.12f)}}});
  return clip;
}

// Attack hangs on a bool and its clip loops, so an enemy strikes again each clip length until the
// AI drops the bool. Hit hangs on a trigger and a clip that does not loop, and needs no condition
// to go back to locomotion.
std::shared_ptr<const Ctl> MakeController(bool guns) {
  auto c = std::make_shared<Ctl>();
  using PT = Ctl::ParameterType;
  using Mode = Ctl::Condition::Mode;
  c->parameters = {{"Run", PT::Bool, 0.0f},   {"Walk", PT::Bool, 0.0f},          {"Attack", PT::Bool, 0.0f},
                   {"Speed", PT::Float, 0.0f}, {"HitReaction", PT::Trigger, 0.0f}, {"ReactionId", PT::Int, 0.0f}};
  Ctl::State locomotion;
  locomotion.name = "Locomotion";
  locomotion.blendParameter = "Speed";
  // The thresholds are ground speeds, as EnemyMotion writes them into "Speed". A brawler at its
  // full 5.0 lies between walk and run, (5.0 - 3.5) / 3.5 or about 43 percent of the way to the
  // run.
  locomotion.blend = {{0.0f, Beat("Idle", 1.6f)}, {3.5f, Beat("Walk", 0.8f)}, {7.0f, Beat("Run", 0.45f)}};
  // A gunner's volley is slow enough to dodge: a shot from each hand in 4 s.
  auto attack = guns ? engine::AnimationClip::Make("FireHandGuns", 4.0f, true)
                     : engine::AnimationClip::Make("Punch", 1.1f, true);
  if (guns) {
    // The shots are 2 s apart across the loop's end too, from 3.0 to 4.0 and on to 1.0, so the
    // hands alternate evenly.
    attack->events = {{1.0f, "ShootHandGunRight", {}}, {3.0f, "ShootHandGunLeft", {}}};
  } else {
    // 0.44 s of 1.1 s is 0.4 of the clip, the point EnemyMotion's ramps are built around. Change
    // the length or this time without those ramps and the blow no longer falls where the arm shows
    // it.
    attack->events = {{0.44f, "Attack", {}}};  // the fist at the end of its swing (see EnemyMotion)
  }
  c->states = {locomotion, {"Attack", attack, 1.0f}, {"Hit", engine::AnimationClip::Make("Hit", 0.4f, false), 1.0f}};
  c->transitions = {{"Locomotion", "Attack", {{"Attack", Mode::If, 0.0f}}, false, 1.0f, 0.15f},
                    {"Attack", "Locomotion", {{"Attack", Mode::IfNot, 0.0f}}, false, 1.0f, 0.25f},
                    {"", "Hit", {{"HitReaction", Mode::If, 0.0f}}, false, 1.0f, 0.05f},
                    {"Hit", "Locomotion", {}, true, 1.0f, 0.2f}};
  c->defaultState = "Locomotion";
  return c;
}

// The strike swings the right arm from 45 to -105 degrees, 150 in all, while the body turns from
// -25 to 30 with it. EnemyMotion weights the first three poses by the names it declares, so they
// must be added under those constants.
void Poses(engine::JointRig& rig) {
  using Pose = engine::JointRig::Pose;
  const Vector3 none(0.0f);
  rig.AddPose(Pose{EnemyMotion::kWindUp,
                   {{"ArmRight", {45.0f, 0.0f, 10.0f}, none}, {"ArmLeft", {-35.0f, 0.0f, 0.0f}, none},
                    {"Body", {0.0f, -25.0f, 0.0f}, none}},
                   0.02f, "", true, ""});
  rig.AddPose(Pose{EnemyMotion::kStrike,
                   {{"ArmRight", {-105.0f, 0.0f, 0.0f}, none}, {"ArmLeft", {25.0f, 0.0f, 0.0f}, none},
                    {"Body", {12.0f, 30.0f, 0.0f}, {0.0f, 0.0f, 0.08f}}},
                   0.02f, "", true, ""});
  rig.AddPose(Pose{EnemyMotion::kAim,
                   {{"ArmRight", {-85.0f, 0.0f, 0.0f}, none}, {"ArmLeft", {-85.0f, 0.0f, 0.0f}, none},
                    {"Head", {6.0f, 0.0f, 0.0f}, none}},
                   0.1f, "", true, ""});
  rig.AddPose(Pose{"Hit",
                   {{"Body", {-18.0f, 0.0f, 8.0f}, none}, {"Head", {-25.0f, 0.0f, -10.0f}, none},
                    {"ArmLeft", {20.0f, 0.0f, -30.0f}, none}, {"ArmRight", {20.0f, 0.0f, 30.0f}, none}},
                   0.08f, "", true, ""});
}

// The gun hangs on the arm joint, so the aim pose raises the muzzle along with the arm; a rig
// without that joint gets the gun on the actor itself. The side completes the joint's name, so it
// must be "Left" or "Right".
SceneObject& HandGun(SceneObject& actor, engine::JointRig& rig, const std::string& side) {
  SceneObject* arm = rig.Joint("Arm" + side);
  SceneObject& gun = engine::CreateObject("HandGun" + side, &(arm != nullptr ? *arm : actor).GetTransform());
  gun.GetTransform().SetLocalPosition({0.0f, -0.45f, 0.12f});
  SceneObject& barrel = engine::CreateObject("Barrel", &gun.GetTransform());
  barrel.GetTransform().SetLocalScale({0.1f, 0.1f, 0.3f});
  barrel.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box)
      .SetMaterial(std::make_shared<engine::Material>("EnemyGun", kGunmetal));
  auto& launcher = gun.AddComponent<kits::Launcher>();
  launcher.pool = &EnemyRobot::Shots();
  launcher.owner = &actor;
  launcher.shot.speed = 70.0f;
  launcher.shot.range = 60.0f;
  launcher.shot.damage = 1;  // a receiver struck directly takes a shot three times
  launcher.fireRate = 4.0f;
  launcher.spread = 4.0f;
  launcher.muzzleOffset = 0.25f;
  launcher.crosshair = false;
  return gun;
}

}  // namespace

// Both graphs are built on the first call, whichever is asked for, and then kept for the whole
// run. They are handed out as const because a change to one would reach each enemy using it.
std::shared_ptr<const engine::AnimatorController> EnemyRobot::Controller(bool guns) {
  static const auto fist = MakeController(false);
  static const auto handGuns = MakeController(true);
  return guns ? handGuns : fist;
}

// The static handle outlives the scene but the pool does not: once the pool's object is gone the
// handle yields null, and the next call makes a new one in the current scene.
kits::ProjectilePool& EnemyRobot::Shots() {
  static engine::Handle<kits::ProjectilePool> pool;
  if (kits::ProjectilePool* p = pool.Get()) return *p;
  SceneObject& holder = engine::CreateObject("EnemyShots");
  auto& made = holder.AddComponent<kits::ProjectilePool>();
  made.capacity = 64;
  made.tracerColour = kShotRed;
  made.delivery = ProjectileHits::Delivery();
  pool = &made;
  return made;
}

void EnemyRobot::RegisterTemplates() { RegisterTemplates(engine::Runtime::Current().Templates()); }

// Each name is checked before it is registered, so repeated calls add nothing. The bullet has to
// stay last, since its early return would skip whatever came after it.
void EnemyRobot::RegisterTemplates(engine::ObjectTemplates& templates) {
  if (!templates.Has(kLaserCar)) templates.Register(kLaserCar, [](SceneObject& root) { EnemyCar::Build(root); });
  const std::pair<const char*, Kind> robots[] = {{kBrawler, Kind::Brawler}, {kGunner, Kind::Gunner}, {kRanged, Kind::Ranged}};
  for (const auto& [name, kind] : robots) {
    if (templates.Has(name)) continue;
    // The kind is captured by value, because the template is run after this local table is gone.
    templates.Register(name, [kind = kind](SceneObject& root) { Spawned(root, kind); });
  }
  if (templates.Has(kBullet)) return;
  templates.Register(kBullet, [](SceneObject& root) {
    root.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere)
        .SetMaterial(std::make_shared<engine::Material>("EnemyBullet", kShotRed));
    root.GetTransform().SetLocalScale(Vector3(0.25f));
    auto& ball = root.AddComponent<engine::SphereCollider>();
    ball.SetTrigger(true);  // it finds what it hits by itself; it must not bounce off it
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(0.1f);
    root.AddComponent<EnemyBullet>();
  });
}

void EnemyRobot::Spawned(SceneObject& actor, Kind kind) {
  // Build goes first because the despawn needs the renderer it returns.
  engine::Renderer& look = Build(actor, kind);
  auto& despawn = actor.AddComponent<DestroySceneObject>();
  despawn.human = true;
  despawn.myBody = &look;
  // Shots, blasts and knock-overs can kill it; winter's are worth more and burst in ice.
  auto& damage = actor.AddComponent<DamageManager>();
  damage.isEnemy = true;
  // The mode is read once, at spawning; an enemy already standing keeps its type and death effect
  // if the mode changes later.
  const bool winter = MainMenuManager::modeIndex == 4;
  damage._enemyType = winter ? EnemyType::Winter_Enemy : EnemyType::Summer_Enemy;
  damage.Effect = {{winter ? "WinterEnemyExplosion" : "EnemyExplosion"}};
}

// Remainders 0 to 5 give brawler, gunner, brawler, gunner, brawler, ranged, and then the pattern
// repeats: n = 11 leaves 5, a ranged one.
EnemyRobot::Kind EnemyRobot::Pick(unsigned n) {
  switch (n % 6) {
    case 1:
    case 3: return Kind::Gunner;
    case 5: return Kind::Ranged;
    default: return Kind::Brawler;
  }
}

engine::Renderer& EnemyRobot::Build(SceneObject& actor, Kind kind) {
  // Put down on a roof or in a block, it stands on the nearest street instead.
  engine::NavMeshHit ground;
  // The sampled point is where the feet go, so the origin is lifted by 0.9, half the capsule's
  // height: a street at height 2 puts it at 2.9. With no street in reach the actor stays where it
  // was placed.
  if (engine::NavMesh::SamplePosition(actor.GetTransform().Position(), ground, kFindGround)) {
    actor.GetTransform().SetPosition(ground.position + Vector3(0.0f, kOriginHeight, 0.0f));
  }
  engine::Renderer& look = ActorBody::Walker(actor);
  actor.SetTag("Enemy");
  auto& capsule = actor.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.45f);
  capsule.SetHeight(1.8f);
  // Walked by its agent it is a trigger: shots, blasts and sight lines find it, but a car
  // driving by is not thrown off its lane. Knocked over it turns solid (EnemyMotion).
  capsule.SetTrigger(true);
  auto& body = actor.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);  // the agent walks it; a knock-over frees it
  body.SetMass(80.0f);
  auto& agent = actor.AddComponent<engine::NavMeshAgent>();
  agent.SetBaseOffset(kOriginHeight);
  agent.SetRadius(0.5f);
  agent.SetHeight(1.8f);
  agent.SetAcceleration(12.0f);
  // Its legs are the player's kind: the agent plans and steers, the walker moves it on the
  // surface from the controls its AI writes.
  agent.SetUpdatePosition(false);
  auto& walker = actor.AddComponent<kits::ThirdPersonController>();
  walker.inputEnabled = false;
  walker.aimFacesView = true;
  walker.walkSpeed = MoveTowardsTarget::kWalkSpeed;
  walker.rotationSpeed = 360.0f;
  // One flag picks both the controller and EnemyMotion's branch; they must agree, because the
  // fist's ramps are timed to the punch clip and not to the 4 s volley.
  const bool guns = kind != Kind::Brawler;
  actor.AddComponent<engine::Animator>(Controller(guns));
  engine::JointRig& rig = *actor.GetComponent<engine::JointRig>();
  Poses(rig);
  actor.AddComponent<EnemyMotion>().guns = guns;
  actor.AddComponent<AiActor>().isEnemy = true;
  if (kind == Kind::Ranged) {
    // Build may be called directly, before templates were registered, and the gun below refers to
    // the bullet by name.
    RegisterTemplates();
    walker.runSpeed = MoveTowardsTarget::kRunSpeed;  // it aims at the player as it walks, not where it goes
    SceneObject& eye = engine::CreateObject("RaycastPoint", &actor.GetTransform());
    eye.GetTransform().SetLocalPosition({0.0f, 0.75f, 0.35f});
    auto& gun = actor.AddComponent<EnemyAIShoot>();
    gun.projectileTemplate = {kBullet};
    gun.raycastPoint = &eye;
    // It may fire from 16 but walks on until 10, so it can shoot while closing the last 6.
    gun.attackDistance = 16.0f;
    auto& legs = actor.AddComponent<MoveTowardsTarget>();
    legs.stoppingDistance = 10.0f;
    legs.animator = actor.GetComponent<engine::Animator>();
    legs.navMeshAgent = &agent;
    legs.enemyAIShoot1 = &gun;
    actor.AddComponent<kits::AiShooterController>();
    return look;
  }
  // The walker's run speed is read back from the agent, so the planned pace and the real one stay
  // equal.
  agent.SetSpeed(5.0f);
  walker.runSpeed = agent.Speed();
  auto& ai = actor.AddComponent<RobotEnemyAICustom>();
  ai.attackPos = &actor;
  if (guns) {
    agent.SetStoppingDistance(0.5f);
    ai.AttackDistance = 16.0f;
    ai.handGuns = {&HandGun(actor, rig, "Left"), &HandGun(actor, rig, "Right")};
    actor.AddComponent<kits::AiShooterController>();
  } else {
    // Close enough that the fist visibly lands; the agent stops short of walking into the player.
    agent.SetStoppingDistance(2.6f);
    // The reach is 1.0 more than the stopping distance; below 2.6 the brawler would halt before it
    // could punch.
    ai.AttackDistance = 3.6f;
    ai.damageAmount = 2;
    actor.AddComponent<kits::AiMeleeController>();
  }
  return look;
}

}  // namespace game
