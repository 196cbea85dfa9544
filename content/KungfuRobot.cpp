/*
 * Equips a robot with all that its kung-fu moves need and gathers it on one KickBoxingHandler.
 * Equip is the entry point: it swaps in an animator controller extended by WithMoves, adds the
 * matching rig poses, and then builds the stick, the strike volumes, the slide trail and the
 * sounds. At play time the moves' clips drive the rest, as their key frames call handler methods
 * by name to switch strikes and the trail on and off. State names therefore tie the controller to
 * the poses, and event names tie the clips to the handler. The stick and the trail start inactive,
 * and the strike volumes start disabled.
 */
#include "content/KungfuRobot.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/models/ModelKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/JointRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/combat/PowerKick.h"
#include "game/combat/PowerPunch.h"
#include "game/combat/PowerStick.h"

namespace content {

using engine::AnimatorController;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;

namespace {

const Vector4 kStickWood(0.55f, 0.32f, 0.14f, 1.0f);
const Vector4 kStickGlow(1.0f, 0.75f, 0.2f, 1.0f);

// Makes a named child placed in the parent's local space, so it moves and turns with the parent.
SceneObject& Child(SceneObject& parent, const std::string& name, const Vector3& at) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  return o;
}

// Builds a strike volume as a trigger sphere on a child of the robot. The Volume type must have a
// _sphereCollider pointer and SetEnabled. It is returned disabled, so touching the robot is not a
// strike until a key frame turns it on.
template <typename Volume>
Volume& SphereStrike(SceneObject& robot, const std::string& name, const Vector3& at, float radius) {
  SceneObject& o = Child(robot, name, at);
  auto& sphere = o.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetTrigger(true);
  auto& volume = o.AddComponent<Volume>();
  volume._sphereCollider = &sphere;
  volume.SetEnabled(false);
  return volume;
}

// A move: its clip's key frames call the handler by name.
void AddMove(AnimatorController& c, const std::string& state, float seconds,
             std::vector<std::pair<float, const char*>> keys) {
  auto clip = engine::AnimationClip::Make(state, seconds, false);
  // Times are in seconds from the clip's start and must lie within its length. The name is a plain
  // string, so a renamed handler method must be renamed here as well.
  for (const auto& [at, call] : keys) clip->events.push_back({at, call, {}});
  c.states.push_back({state, clip, 1.0f});
  // Each move leads back to "Idle", so the base controller has to contain a state of that name.
  c.transitions.push_back({state, "Idle", {}, true, 1.0f});
}

}  // namespace

// Returns a copy of the base controller with the moves appended, leaving the base itself
// unchanged. Results are cached by the base's address, one for each different controller, so
// robots that share a controller also share the extended one. Changes made to the base after the
// first call are not picked up.
std::shared_ptr<const AnimatorController> KungfuRobot::WithMoves(const AnimatorController& base) {
  static std::map<const AnimatorController*, std::shared_ptr<const AnimatorController>> made;
  // A new key gives an empty pointer, which is how the first request for a base is told from later
  // ones. The reference stays valid while the moves are added.
  auto& entry = made[&base];
  if (entry) return entry;
  auto c = std::make_shared<AnimatorController>(base);
  // The jump's end hands the robot its stick and the fighting buttons.
  AddMove(*c, "Spring_Jump", kSpringJumpSeconds, {{kSpringJumpSeconds, "EnterKungfuMode"}});
  // The strike is on from 0.2 to 0.55 of a 0.8 second clip, which leaves a wind-up before it and a
  // recovery after it. Each enable needs its disable within the same clip, or the volume would
  // stay on after the move.
  AddMove(*c, "StickShot", kStickSeconds, {{0.2f, "EnablePowerStick"}, {0.55f, "DisablePowerStick"}});
  AddMove(*c, "RollStickShot", kRollStickSeconds,
          {{0.25f, "EnableRollPowerStickShot"}, {0.75f, "DisableRollPowerStickShot"}});
  // The shortest window: 0.34 - 0.12 = 0.22 seconds out of 0.5.
  AddMove(*c, "Punch", kPunchSeconds, {{0.12f, "EnablePowerPunch"}, {0.34f, "DisablePowerPunch"}});
  AddMove(*c, "Kick", kKickSeconds, {{0.18f, "EnablePowerKick"}, {0.44f, "DisablePowerKick"}});
  // The slide has no volume of its own and borrows the kick's from 0.1 to 0.7. The trail surrounds
  // that window, from 0.05 to 0.85, and ends before the clip does at 0.9.
  AddMove(*c, "Slide", kSlideSeconds,
          {{0.05f, "EnableSlideTrail"}, {0.1f, "EnablePowerKick"}, {0.7f, "DisablePowerKick"}, {0.85f, "DisableSlideTrail"}});
  // Stored only once every move is in, so the cache never holds a half-built controller.
  entry = c;
  return entry;
}

// Adds one rig pose per move. The last string of each pose is the name of an animator state and
// must be spelled as in WithMoves. Angles are in degrees.
void KungfuRobot::Poses(SceneObject& robot) {
  auto* rig = robot.GetComponent<engine::JointRig>();
  // A robot without a joint rig still gets its moves and strikes, just no poses for them.
  if (rig == nullptr) return;
  using Pose = engine::JointRig::Pose;
  // Zero offset for joints that only turn. The slide is the one pose that also shifts parts,
  // lowering them by 0.45.
  const Vector3 none(0.0f);
  // Crouched for the spring, arms thrown up.
  rig->AddPose(Pose{"KungfuSpring",
                    {{"HipLeft", {-60.0f, 0.0f, 0.0f}, none},
                     {"HipRight", {-60.0f, 0.0f, 0.0f}, none},
                     {"KneeLeft", {95.0f, 0.0f, 0.0f}, none},
                     {"KneeRight", {95.0f, 0.0f, 0.0f}, none},
                     {"ArmLeft", {-150.0f, 0.0f, -25.0f}, none},
                     {"ArmRight", {-150.0f, 0.0f, 25.0f}, none},
                     {"Body", {12.0f, 0.0f, 0.0f}, none}},
                    0.12f, "", true, "Spring_Jump"});
  // The stick swept across the front from the right.
  rig->AddPose(Pose{"KungfuStick",
                    {{"ArmRight", {-95.0f, 0.0f, 35.0f}, none},
                     {"ElbowRight", {-30.0f, 0.0f, 0.0f}, none},
                     {"ArmLeft", {-60.0f, 0.0f, -20.0f}, none},
                     {"Body", {0.0f, -35.0f, 0.0f}, none}},
                    0.08f, "", true, "StickShot"});
  // Turned half about, the stick held out level.
  rig->AddPose(Pose{"KungfuRollStick",
                    {{"ArmRight", {-90.0f, 0.0f, 60.0f}, none},
                     {"ArmLeft", {-90.0f, 0.0f, -60.0f}, none},
                     {"Body", {0.0f, 80.0f, 0.0f}, none},
                     {"HipLeft", {-25.0f, 0.0f, 0.0f}, none},
                     {"KneeLeft", {40.0f, 0.0f, 0.0f}, none}},
                    0.1f, "", true, "RollStickShot"});
  // A straight right, the left fist guarding the chin.
  rig->AddPose(Pose{"KungfuPunch",
                    {{"ArmRight", {-92.0f, 0.0f, 0.0f}, none},
                     {"ElbowRight", {0.0f, 0.0f, 0.0f}, none},
                     {"ArmLeft", {-45.0f, 0.0f, 0.0f}, none},
                     {"ElbowLeft", {-95.0f, 0.0f, 0.0f}, none},
                     {"Body", {6.0f, -22.0f, 0.0f}, none}},
                    0.06f, "", true, "Punch"});
  // A front kick with the right leg, leaning back.
  rig->AddPose(Pose{"KungfuKick",
                    {{"HipRight", {-88.0f, 0.0f, 0.0f}, none},
                     {"KneeRight", {8.0f, 0.0f, 0.0f}, none},
                     {"AnkleRight", {-20.0f, 0.0f, 0.0f}, none},
                     {"Body", {-12.0f, 0.0f, 0.0f}, none},
                     {"ArmLeft", {-50.0f, 0.0f, -30.0f}, none},
                     {"ArmRight", {-50.0f, 0.0f, 30.0f}, none}},
                    0.07f, "", true, "Kick"});
  // Low along the ground, the leading leg out straight.
  rig->AddPose(Pose{"KungfuSlide",
                    {{"Body", {-30.0f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}},
                     {"Head", {20.0f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}},
                     {"Pelvis", {0.0f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}},
                     {"ArmLeft", {-20.0f, 0.0f, -40.0f}, {0.0f, -0.45f, 0.0f}},
                     {"ArmRight", {-20.0f, 0.0f, 40.0f}, {0.0f, -0.45f, 0.0f}},
                     {"HipRight", {-80.0f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}},
                     {"HipLeft", {10.0f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}},
                     {"KneeLeft", {100.0f, 0.0f, 0.0f}, none}},
                    0.08f, "", true, "Slide"});
}

// Adds the handler and everything it points to, then returns it for further wiring. Call it once
// per robot: a second call would take the already extended controller as a new base and append the
// moves again.
game::KickBoxingHandler& KungfuRobot::Equip(SceneObject& robot) {
  auto& handler = robot.AddComponent<game::KickBoxingHandler>();
  // Without an animator the rest is still built, but tpsAnimator is not set and no move states are
  // added. An animator with no controller is handed over as it is.
  if (auto* animator = robot.GetComponent<engine::Animator>()) {
    if (const AnimatorController* base = animator->Controller()) animator->SetController(WithMoves(*base));
    handler.tpsAnimator = animator;
  }
  Poses(robot);

  // The stick through the right fist, pointing ahead, glowing at both ends.
  SceneObject* fist = K::FindPart(robot, "FistRight");
  // When no part is called "FistRight", the stick hangs from a fixed point beside the body
  // instead, so the handler still gets one.
  SceneObject& hand = fist != nullptr ? K::Frame(*fist) : Child(robot, "StickHand", {0.45f, 1.0f, 0.3f});
  SceneObject& stick = Child(hand, "KungfuStick", {0.0f, 0.0f, 0.0f});
  // The quarter turn about x lays the cylinder's length along z, pointing ahead. The tips sit 1.15
  // either side of the shaft's centre at 0.3, at 1.45 and -0.85, so they must be moved if the
  // shaft is changed.
  K::Part(stick, "StickShaft", PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.3f}, {0.08f, 2.4f, 0.08f}, kStickWood,
          {90.0f, 0.0f, 0.0f});
  K::Light(stick, "StickTipFront", PrimitiveMesh::Cylinder, {0.0f, 0.0f, 1.45f}, {0.1f, 0.14f, 0.1f}, kStickGlow,
           {90.0f, 0.0f, 0.0f});
  K::Light(stick, "StickTipBack", PrimitiveMesh::Cylinder, {0.0f, 0.0f, -0.85f}, {0.1f, 0.14f, 0.1f}, kStickGlow,
           {90.0f, 0.0f, 0.0f});
  stick.SetActive(false);
  handler.kungfuStick = &stick;

  // The stick's sweep: a capsule across the robot's front, as wide as the stick is long.
  SceneObject& sweep = Child(robot, "PowerStickVolume", {0.0f, 1.2f, 1.5f});
  auto& capsule = sweep.AddComponent<engine::CapsuleCollider>();
  // Direction 0 is the x axis, which lays the capsule sideways across the robot.
  capsule.SetDirection(0);
  capsule.SetRadius(0.7f);
  capsule.SetHeight(4.4f);
  // A trigger reports overlaps without pushing anything, so the sweep does not shove what it
  // touches.
  capsule.SetTrigger(true);
  auto& powerStick = sweep.AddComponent<game::PowerStick>();
  powerStick.capsuleCollider = &capsule;
  powerStick.SetEnabled(false);
  handler._powerStick = &powerStick;
  // Centred 1.4 ahead with a radius of 1.4, so the sphere reaches from the robot's own position to
  // 2.8 in front of it.
  handler._powerPunch = &SphereStrike<game::PowerPunch>(robot, "PowerPunchVolume", {0.0f, 1.5f, 1.4f}, 1.4f);
  // Lower and a little larger: centred at height 0.7 with radius 1.5, it covers heights up to 2.2.
  // The slide uses this volume too.
  handler._powerKick = &SphereStrike<game::PowerKick>(robot, "PowerKickVolume", {0.0f, 0.7f, 1.5f}, 1.5f);

  // The slide's streak, left behind by the feet.
  SceneObject& trail = Child(robot, "SlideTrail", {0.0f, 0.15f, 0.0f});
  auto& ribbon = trail.AddComponent<engine::TrailRenderer>();
  // The streak narrows from 0.7 to 0.05 and its end colour has zero alpha, so it fades out instead
  // of stopping at a hard edge.
  ribbon.time = 0.5f;
  ribbon.startWidth = 0.7f;
  ribbon.endWidth = 0.05f;
  ribbon.startColor = Vector4(1.0f, 0.8f, 0.3f, 0.9f);
  ribbon.endColor = Vector4(1.0f, 0.4f, 0.1f, 0.0f);
  ribbon.SetMaterial(std::make_shared<engine::Material>("SlideTrail", Vector4(1.0f, 0.75f, 0.3f, 1.0f)));
  // Inactive until the handler shows it, so ordinary running leaves no streak.
  trail.SetActive(false);
  handler.slideTrail = &trail;

  auto& voice = robot.AddComponent<engine::AudioSource>();
  // Keeps the source silent when the robot is activated; the handler gets the pointer and decides
  // when to play.
  voice.playOnActivation = false;
  handler._audioSource = &voice;
  using Wave = engine::AudioClip::Wave;
  // The sounds are generated from numbers, so no audio files are needed. Entering climbs from 392
  // to 784 and leaving drops from 784 to 523, which lets the two be told apart by ear.
  handler.kungfuEnterClip = engine::AudioClip::Melody("kungfu_enter", {392.0f, 523.0f, 659.0f, 784.0f}, 0.08f, Wave::Square, 0.25f);
  handler.kungfuStickClip = engine::AudioClip::Noise("kungfu_stick", 0.18f, 0.3f, 0.35f, 7);
  handler.kungfuPunchKickClip = engine::AudioClip::Noise("kungfu_strike", 0.12f, 0.7f, 0.4f, 11);
  handler.kungfuExitClip = engine::AudioClip::Melody("kungfu_exit", {784.0f, 523.0f}, 0.08f, Wave::Square, 0.2f);
  handler.kungfuSlideClip = engine::AudioClip::Noise("kungfu_slide", 0.4f, 0.2f, 0.3f, 13);
  return handler;
}

}  // namespace content
