/*
 * Fits a robot to free-fall, glide and land. Equip swaps in an extended copy of the animator's
 * controller, adds matching poses to the joint rig and attaches the component. From then on the
 * animator's states track the phase of the dive and carry the landing event, while the shape of
 * the body comes from the rig. In each late frame the component reads Skydive and SkyStunt and
 * sets the targets of the three stunt poses. The glide and landing poses name Glide and Landing in
 * their own entries, so nothing here drives them frame by frame.
 */
#include "content/models/SkyDivePoses.h"

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::Vector3;

namespace {

// Indexed by the pick in OnLateFrame, so the order follows SkyStunt from 0 to 1. The names must
// match those given to AddPose, and the loop that walks them counts to 3.
constexpr const char* kStunts[] = {"SkyArch", "SkyTuck", "SkyReach"};
constexpr float kLandingSeconds = 0.8f;
constexpr float kDropAt = 0.45f;  // the knees have taken the landing

// The robot's own states and those of the dive, in one controller.
std::shared_ptr<const engine::AnimatorController> WithSkyStates(const engine::AnimatorController& own) {
  // A copy, because the controller is shared and const: whoever else holds the original keeps it
  // unchanged. Grounded and Idle are used below but not added, so the robot's own controller has
  // to supply both.
  auto c = std::make_shared<engine::AnimatorController>(own);
  using Type = engine::AnimatorController::ParameterType;
  using Mode = engine::AnimatorController::Condition::Mode;
  c->parameters.push_back({"Skydive", Type::Bool, 0.0f});
  c->parameters.push_back({"Glide", Type::Bool, 0.0f});
  c->parameters.push_back({"SkyStunt", Type::Float, 0.0f});
  auto landing = engine::AnimationClip::Make("Landing", kLandingSeconds, false);
  landing->events.push_back({kDropAt, "DropParachute", {}});
  // The clips get a name, a length and a flag but no joint keys; the rig's poses give the body its
  // shape.
  c->states.push_back({"Skydive", engine::AnimationClip::Make("Skydive", 1.0f, true), 1.0f});
  c->states.push_back({"Glide", engine::AnimationClip::Make("Glide", 1.0f, true), 1.0f});
  c->states.push_back({"Landing", landing, 1.0f});
  // The dive's own transitions come first: a fall under way is not cut by the others.
  std::vector<engine::AnimatorController::Transition> sky = {
      {"", "Skydive", {{"Skydive", Mode::If, 0.0f}}, false, 1.0f, 0.1f},
      {"", "Glide", {{"Glide", Mode::If, 0.0f}, {"Grounded", Mode::IfNot, 0.0f}}, false, 1.0f, 0.2f},
      {"Glide", "Landing", {{"Grounded", Mode::If, 0.0f}}, false, 1.0f, 0.1f},
      {"Skydive", "Idle", {{"Skydive", Mode::IfNot, 0.0f}, {"Glide", Mode::IfNot, 0.0f}}, false, 1.0f, 0.2f},
      {"Landing", "Idle", {}, true, 1.0f, 0.2f},
  };
  // The robot's own transitions keep their order behind these five. Skydive goes to Idle only when
  // both flags are off, so opening the chute (Skydive off, Glide on) does not drop the robot into
  // Idle on the way.
  c->transitions.insert(c->transitions.begin(), sky.begin(), sky.end());
  return c;
}

// Angles are in degrees, and left and right mirror each other in the sign of z. The air poses are
// offsets on the jump tuck, so a change to that tuck shifts all four of them. The landing is
// written for the ground: hip -40, knee 70 and ankle -30 add up to 0, which keeps the feet level
// while the legs fold.
void AddPoses(engine::JointRig& rig) {
  using Pose = engine::JointRig::Pose;
  const Vector3 none(0.0f);
  // The rig holds its jump tuck all the while the robot is off the ground, so the air poses
  // are written as what they add to it.
  rig.AddPose(Pose{"SkyArch",
                   {{"ArmLeft", {10.0f, 0.0f, -62.0f}, none},
                    {"ArmRight", {10.0f, 0.0f, 62.0f}, none},
                    {"ElbowLeft", {-30.0f, 0.0f, 0.0f}, none},
                    {"ElbowRight", {-30.0f, 0.0f, 0.0f}, none},
                    {"HipLeft", {67.0f, 0.0f, -20.0f}, none},
                    {"HipRight", {33.0f, 0.0f, 20.0f}, none},
                    {"KneeLeft", {-2.0f, 0.0f, 0.0f}, none},
                    {"KneeRight", {32.0f, 0.0f, 0.0f}, none},
                    {"AnkleLeft", {10.0f, 0.0f, 0.0f}, none},
                    {"Body", {-18.0f, 0.0f, 0.0f}, none},
                    {"Head", {-20.0f, 0.0f, 0.0f}, none}},
                   0.3f, "", true, ""});
  rig.AddPose(Pose{"SkyTuck",
                   {{"ArmLeft", {-30.0f, 0.0f, 28.0f}, none},
                    {"ArmRight", {-30.0f, 0.0f, -28.0f}, none},
                    {"ElbowLeft", {-90.0f, 0.0f, 0.0f}, none},
                    {"ElbowRight", {-90.0f, 0.0f, 0.0f}, none},
                    {"HipLeft", {-58.0f, 0.0f, 0.0f}, none},
                    {"HipRight", {-92.0f, 0.0f, 0.0f}, none},
                    {"KneeLeft", {48.0f, 0.0f, 0.0f}, none},
                    {"KneeRight", {82.0f, 0.0f, 0.0f}, none},
                    {"Body", {24.0f, 0.0f, 0.0f}, none},
                    {"Head", {20.0f, 0.0f, 0.0f}, none}},
                   0.35f, "", true, ""});
  rig.AddPose(Pose{"SkyReach",
                   {{"ArmRight", {-140.0f, 0.0f, -28.0f}, none},
                    {"ArmLeft", {20.0f, 0.0f, 18.0f}, none},
                    {"HipLeft", {57.0f, 0.0f, 0.0f}, none},
                    {"HipRight", {23.0f, 0.0f, 0.0f}, none},
                    {"KneeLeft", {-62.0f, 0.0f, 0.0f}, none},
                    {"KneeRight", {-28.0f, 0.0f, 0.0f}, none},
                    {"AnkleLeft", {20.0f, 0.0f, 0.0f}, none},
                    {"Body", {-21.0f, 0.0f, 0.0f}, none},
                    {"Head", {-20.0f, 0.0f, 0.0f}, none}},
                   0.35f, "", true, ""});
  rig.AddPose(Pose{"SkyGlide",
                   {{"ArmLeft", {-130.0f, 0.0f, 13.0f}, none},
                    {"ArmRight", {-130.0f, 0.0f, -13.0f}, none},
                    {"ElbowLeft", {-25.0f, 0.0f, 0.0f}, none},
                    {"ElbowRight", {-25.0f, 0.0f, 0.0f}, none},
                    {"HipLeft", {27.0f, 0.0f, 0.0f}, none},
                    {"HipRight", {-2.0f, 0.0f, 0.0f}, none},
                    {"KneeLeft", {-52.0f, 0.0f, 0.0f}, none},
                    {"KneeRight", {-18.0f, 0.0f, 0.0f}, none},
                    {"AnkleLeft", {20.0f, 0.0f, 0.0f}, none},
                    {"Body", {-6.0f, 0.0f, 0.0f}, none}},
                   0.4f, "Glide", true, ""});
  // On the ground: a crouch that takes the landing, the hands still up on the toggles.
  rig.AddPose(Pose{"SkyLanding",
                   {{"HipLeft", {-40.0f, 0.0f, 0.0f}, none},
                    {"HipRight", {-40.0f, 0.0f, 0.0f}, none},
                    {"KneeLeft", {70.0f, 0.0f, 0.0f}, none},
                    {"KneeRight", {70.0f, 0.0f, 0.0f}, none},
                    {"AnkleLeft", {-30.0f, 0.0f, 0.0f}, none},
                    {"AnkleRight", {-30.0f, 0.0f, 0.0f}, none},
                    {"ArmLeft", {-120.0f, 0.0f, -30.0f}, none},
                    {"ArmRight", {-120.0f, 0.0f, 30.0f}, none},
                    {"Body", {15.0f, 0.0f, 0.0f}, none}},
                   0.12f, "", true, "Landing"});
}

}  // namespace

void SkyDivePoses::Equip(engine::SceneObject& robot) {
  auto* animator = robot.GetComponent<engine::Animator>();
  auto* rig = robot.GetComponent<engine::JointRig>();
  // Checked before anything is changed, so a robot lacking any of the three is left exactly as it
  // was.
  if (animator == nullptr || rig == nullptr || animator->Controller() == nullptr) return;
  // Finding Skydive means the states are already in, and the controller is kept; otherwise they
  // would be appended a second time.
  if (animator->Controller()->FindState("Skydive") == nullptr) animator->SetController(WithSkyStates(*animator->Controller()));
  AddPoses(*rig);
  robot.AddComponent<SkyDivePoses>();
}

void SkyDivePoses::OnActivate() {
  animator_ = Owner().GetComponent<engine::Animator>();
  rig_ = Owner().GetComponent<engine::JointRig>();
}

void SkyDivePoses::OnLateFrame() {
  const engine::Animator* animator = animator_.Get();
  engine::JointRig* rig = rig_.Get();
  if (animator == nullptr || rig == nullptr) return;
  const bool diving = animator->GetBool("Skydive");
  const float stunt = animator->GetFloat("SkyStunt");
  // The cuts lie halfway between the stunt values 0, 0.5 and 1, so a value on its way from one to
  // the next switches once: 0.2 still gives the arch, 0.6 the tuck, 0.8 the reach.
  const int pick = stunt < 0.25f ? 0 : stunt < 0.75f ? 1 : 2;
  // All three targets are written every time, so the stunt just left is released as the new one is
  // called in, and all go to 0 once Skydive is off.
  for (int i = 0; i < 3; ++i) rig->SetPoseTarget(kStunts[i], diving && i == pick ? 1.0f : 0.0f);
}

}  // namespace content
