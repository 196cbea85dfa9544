/*
 * Turns a RobotBuild's proportions into a tree of parts and joints, then rigs it. Build makes the
 * torso and pelvis and calls the head, arm and leg builders, which take their places from the same
 * few heights, so a changed proportion carries through the whole figure. Sides are mirrored by a
 * factor of -1 or 1 that also picks the "Left" or "Right" in each name. Those names tie the stages
 * together: Rig finds its joints by them, so it must run after the builders, and HitReaction plays
 * a pose that Rig defines.
 */
#include "content/models/RobotModel.h"

#include <algorithm>

#include "content/models/ArmGunModel.h"
#include "content/models/ArtistModels.h"
#include "content/models/HitReaction.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using M = PrimitiveMesh;
using K = ModelKit;

namespace {

// BuildLeg takes this off the leg's length before sizing the shin, so the sole ends at height 0.
constexpr float kFootHeight = 0.14f;
constexpr float kWaist = 0.12f;  // from the hips to the torso's lower edge

// Heights are measured from the robot's origin at the soles. With the default build the torso runs
// from 1.0 + 0.12 = 1.12 up to 1.97, and the head and shoulders are placed from that top edge.
float TorsoBottom(const RobotBuild& b) { return b.hipHeight + kWaist; }
float TorsoTop(const RobotBuild& b) { return TorsoBottom(b) + b.torsoHeight; }
std::string Side(float side) { return side < 0.0f ? "Left" : "Right"; }

}  // namespace

RobotBuild RobotBuild::ForModel(int index) {
  RobotBuild b;
  // The second remainder is for negative numbers, as C++ keeps the sign: -1 gives -1, then 3, and
  // stays 3, while 5 gives 1.
  switch (((index % 4) + 4) % 4) {
    case 0:  // balanced: block pads, a box head with one antenna
      // Keeps the defaults written in the struct, so changing those changes this robot and any
      // field the other cases leave unset.
      break;
    case 1:  // tall and slim: round pads, a dome, two antennae
      b.hipHeight = 1.1f, b.legWidth = 0.25f, b.torsoWidth = 0.88f, b.torsoHeight = 0.8f, b.torsoDepth = 0.52f;
      b.armLength = 1.0f, b.armWidth = 0.22f, b.pads = Pads::Round, b.padSize = 0.42f, b.head = Head::Dome;
      b.headSize = 0.46f, b.antennae = 2;
      break;
    case 2:  // heavy: a wide chest on short legs, wedge pads, a low wide head
      b.hipHeight = 0.85f, b.legWidth = 0.38f, b.torsoWidth = 1.25f, b.torsoHeight = 0.95f, b.torsoDepth = 0.75f;
      b.armLength = 1.0f, b.armWidth = 0.34f, b.pads = Pads::Wedge, b.padSize = 0.62f, b.head = Head::Wide;
      b.headSize = 0.5f, b.antennae = 0;
      break;
    case 3:  // light: fins for pads, a crested head, twin antennae
      b.hipHeight = 0.95f, b.legWidth = 0.26f, b.torsoWidth = 0.84f, b.torsoHeight = 0.75f, b.torsoDepth = 0.5f;
      b.armLength = 0.85f, b.armWidth = 0.22f, b.pads = Pads::Fin, b.padSize = 0.4f, b.head = Head::Crest;
      b.headSize = 0.44f, b.antennae = 2;
      break;
  }
  return b;
}

SceneObject& RobotModel::Build(SceneObject& parent, const std::string& name, const RobotBuild& b,
                               const ModelPalette& p) {
  SceneObject& robot = parent.GetScene().CreateObject(name, &parent.GetTransform());
  // The object is brand new, so nothing stands below it yet; the count is taken before the first
  // part all the same, as Replace expects it.
  const std::size_t builtFrom = robot.GetTransform().Children().size();
  const float tw = b.torsoWidth, th = b.torsoHeight, td = b.torsoDepth;

  // The torso: a painted shell over a dark frame, a lit core in the chest, a pack on the back.
  SceneObject& body = K::Part(robot, "Body", M::BevelBox, {0.0f, TorsoBottom(b) + th * 0.5f, 0.0f}, {tw, th, td}, p.paint);
  // The torso's size is its scale, so its fittings hang from a frame and use th and td as metres.
  // They turn with the body joint.
  SceneObject& bf = K::Frame(body);
  // Centred on the front face, so half of its 0.1 depth stands out; the core is centred on the
  // plate's outer surface, 0.05 further on.
  K::Part(bf, "ChestPlate", M::BevelBox, {0.0f, th * 0.12f, td * 0.5f}, {tw * 0.62f, th * 0.45f, 0.1f}, p.trim);
  K::Light(bf, "Core", M::Sphere, {0.0f, th * 0.12f, td * 0.5f + 0.05f}, Vector3(0.16f), p.accent);
  K::Part(bf, "Abdomen", M::Cylinder, {0.0f, -th * 0.5f - 0.02f, 0.0f}, {tw * 0.5f, 0.06f, td * 0.6f}, p.joint);
  // The centre lies 0.1 behind the back face and the depth is 0.22, so the pack sinks 0.01 into
  // the torso and leaves no gap.
  K::Part(bf, "Pack", M::BevelBox, {0.0f, th * 0.08f, -td * 0.5f - 0.1f}, {tw * 0.68f, th * 0.66f, 0.22f}, p.trim);
  for (float side : {-1.0f, 1.0f}) {
    K::Part(bf, "Exhaust" + Side(side), M::Cylinder, {side * tw * 0.2f, th * 0.3f, -td * 0.5f - 0.2f},
            {0.1f, 0.12f, 0.1f}, p.joint);
    K::Part(bf, "Vent" + Side(side), M::BevelBox, {side * tw * 0.34f, th * 0.28f, td * 0.5f}, {tw * 0.18f, th * 0.12f, 0.06f},
            p.joint);
  }
  // A child of the robot and not of the body, so it stays still when the body leans or twists. Its
  // top is 0.16 above the hips, 0.04 past the torso's lower edge, which hides the seam.
  K::Part(robot, "Pelvis", M::BevelBox, {0.0f, b.hipHeight + 0.04f, 0.0f}, {tw * 0.66f, 0.24f, td * 0.78f}, p.trim);

  BuildHead(robot, b, p);
  for (float side : {-1.0f, 1.0f}) {
    BuildArm(robot, b, p, side);
    BuildLeg(robot, b, p, side);
  }
  // Needs the head, arms and legs in place, because it collects the painted parts that exist at
  // this moment.
  K::FollowPaint(robot, body, p.paint);
  // Looks joints up by name, so a joint renamed in a builder must be renamed in there as well.
  Rig(robot, b);
  robot.AddComponent<HitReaction>();
  ArtistModels::Replace(name, robot, builtFrom, {"MiniGunLeft", "MiniGunRight"});
  return robot;
}

void RobotModel::BuildHead(SceneObject& robot, const RobotBuild& b, const ModelPalette& p) {
  const float s = b.headSize;
  // The box head's proportions; the switch replaces them for the other shapes. The size has to be
  // settled before the head is placed, since the height of its centre and its fittings depend on
  // it.
  Vector3 size(s, s * 0.85f, s * 0.9f);
  M mesh = M::BevelBox;
  switch (b.head) {
    case RobotBuild::Head::Box:
      break;
    case RobotBuild::Head::Dome:
      size = Vector3(s, s, s);
      mesh = M::Sphere;
      break;
    case RobotBuild::Head::Crest:
      size = Vector3(s * 0.85f, s * 0.8f, s);
      break;
    case RobotBuild::Head::Wide:
      size = Vector3(s * 1.4f, s * 0.66f, s * 0.9f);
      break;
  }
  // Half the head's own height is added, so whatever its shape the underside stays 0.08 above the
  // torso. For the default build that is 1.97 + 0.08 + 0.204 = 2.254.
  SceneObject& head = K::Part(robot, "Head", mesh, {0.0f, TorsoTop(b) + 0.08f + size.y * 0.5f, 0.04f}, size, p.paint);
  SceneObject& hf = K::Frame(head);
  // Hangs from the head and not the torso, so it turns with the head's joint.
  K::Part(hf, "Neck", M::Cylinder, {0.0f, -size.y * 0.5f - 0.03f, 0.0f}, {0.22f, 0.06f, 0.22f}, p.joint);
  K::Light(hf, "Visor", M::BevelBox, {0.0f, size.y * 0.06f, size.z * 0.46f}, {size.x * 0.78f, size.y * 0.24f, 0.08f},
           p.accent);
  if (b.head == RobotBuild::Head::Crest) {
    K::Part(hf, "Crest", M::Wedge, {0.0f, size.y * 0.5f + 0.07f, -0.02f}, {0.08f, 0.14f, size.z * 0.9f}, p.trim);
  }
  if (b.head == RobotBuild::Head::Wide) {
    K::Part(hf, "Jaw", M::BevelBox, {0.0f, -size.y * 0.32f, size.z * 0.4f}, {size.x * 0.5f, size.y * 0.2f, 0.1f}, p.trim);
  }
  for (int i = 0; i < b.antennae; ++i) {
    // A single antenna stands off centre at 0.3 of the head's width; a pair stands at 0.36 to
    // either side. Two is the most that get places of their own, since i = 2 would land on i = 1.
    const float x = b.antennae == 1 ? size.x * 0.3f : (i == 0 ? -1.0f : 1.0f) * size.x * 0.36f;
    const std::string n = std::to_string(i);
    K::Part(hf, "Antenna" + n, M::Cylinder, {x, size.y * 0.5f + 0.16f, -size.z * 0.2f}, {0.04f, 0.16f, 0.04f}, p.trim);
    K::Light(hf, "AntennaTip" + n, M::Sphere, {x, size.y * 0.5f + 0.34f, -size.z * 0.2f}, Vector3(0.08f), p.accent);
  }
}

// Builds one arm as a chain: the shoulder ball, its frame, the upper arm, then the elbow with the
// forearm, fist and guns. The pad hangs from the shoulder's frame, so it turns with the shoulder
// but not with the elbow.
void RobotModel::BuildArm(SceneObject& robot, const RobotBuild& b, const ModelPalette& p, float side) {
  const std::string s = Side(side);
  // The two segments take 0.87 of the arm's length and the fist makes up the rest. For a length of
  // 0.95 they are about 0.43 and 0.40, and the fist's centre lies 0.07 below the forearm.
  const float aw = b.armWidth, upper = b.armLength * 0.45f, fore = b.armLength * 0.42f;
  // The shoulder is the joint: a painted ball the arm hangs from, the pad riding on it.
  const float ball = aw * 1.35f;
  // The offset of 0.55 arm widths leaves the upper arm's inner face 0.05 of a width clear of the
  // torso, while the larger ball still reaches into it. By default the shoulder stands at 0.5 +
  // 0.143 = 0.643.
  SceneObject& arm = K::Part(robot, "Arm" + s, M::Sphere,
                             {side * (b.torsoWidth * 0.5f + aw * 0.55f), TorsoTop(b) - 0.14f, 0.0f}, Vector3(ball), p.paint);
  // Without this frame the pads, arm and elbow below would shrink by the ball's size.
  SceneObject& af = K::Frame(arm);
  const float ps = b.padSize;
  switch (b.pads) {
    case RobotBuild::Pads::Block:
      K::Part(af, "Pad" + s, M::BevelBox, {side * 0.04f, 0.1f, 0.0f}, {ps, ps * 0.62f, ps * 0.95f}, p.paint);
      // The pad's outer face is at 0.04 + ps / 2 and the stripe is 0.02 thick, so it shows 0.015
      // proud of the pad.
      K::Part(af, "PadStripe" + s, M::Box, {side * (ps * 0.5f + 0.045f), 0.1f, 0.0f}, {0.02f, ps * 0.3f, ps * 0.7f}, p.accent);
      break;
    case RobotBuild::Pads::Round:
      K::Part(af, "Pad" + s, M::Sphere, {side * 0.05f, 0.08f, 0.0f}, {ps, ps * 0.8f, ps}, p.paint);
      break;
    case RobotBuild::Pads::Wedge:
      // The slope faces out and up, like a heavy armour plate.
      K::Part(af, "Pad" + s, M::Wedge, {side * 0.08f, 0.12f, 0.0f}, {ps, ps * 0.6f, ps * 0.9f}, p.paint,
              {0.0f, side * 90.0f, 0.0f});
      K::Part(af, "PadRim" + s, M::BevelBox, {side * 0.06f, -0.06f, 0.0f}, {ps * 0.95f, 0.1f, ps}, p.trim);
      break;
    case RobotBuild::Pads::Fin:
      K::Part(af, "Pad" + s, M::BevelBox, {side * 0.02f, 0.06f, 0.0f}, {ps * 0.7f, ps * 0.45f, ps * 0.8f}, p.paint);
      K::Part(af, "Fin" + s, M::Wedge, {side * 0.1f, 0.3f, -0.05f}, {0.06f, ps * 0.7f, ps * 0.9f}, p.trim,
              {0.0f, 0.0f, side * -12.0f});
      break;
  }
  // Centred half its length down, so its top is on the shoulder pivot and its lower end meets the
  // elbow joint.
  K::Part(af, "UpperArm" + s, M::BevelBox, {0.0f, -upper * 0.5f, 0.0f}, {aw, upper, aw}, p.trim);
  // The slight bend is part of the rest position and carries everything below the elbow with it.
  SceneObject& elbow = K::Joint(af, "Elbow" + s, {0.0f, -upper, 0.0f}, {-12.0f, 0.0f, 0.0f});
  K::Part(elbow, "ElbowBall" + s, M::Sphere, {0.0f, 0.0f, 0.0f}, Vector3(aw * 0.9f), p.joint);
  K::Part(elbow, "Forearm" + s, M::BevelBox, {0.0f, -fore * 0.5f, 0.0f}, {aw * 1.22f, fore, aw * 1.25f}, p.paint);
  K::Part(elbow, "Fist" + s, M::BevelBox, {0.0f, -fore - 0.07f, 0.0f}, {aw * 1.02f, 0.17f, aw * 1.02f}, p.trim);
  // The mini gun on the outer side of the forearm, pointing forward.
  K::Part(elbow, "MiniGun" + s, M::Cylinder, {side * (aw * 0.62f + 0.08f), -fore * 0.55f, 0.12f}, {0.15f, 0.3f, 0.15f},
          p.joint, {90.0f, 0.0f, 0.0f});
  // Given the elbow as parent, so these guns follow the forearm as the mini gun does.
  ArmGunModel::Build(elbow, b, side);  // the arm guns under the fist
}

// Builds one leg as nested joints, hip to knee to ankle, each placed at the lower end of the
// segment above. Turning a joint therefore carries what is below it, which the walk in Rig relies
// on.
void RobotModel::BuildLeg(SceneObject& robot, const RobotBuild& b, const ModelPalette& p, float side) {
  const std::string s = Side(side);
  // The shin is what remains after thigh and foot, so the three add up to the hip height: 1.0
  // gives 0.46 + 0.40 + 0.14. The height must stay well above 0.26, where the shin would shrink to
  // nothing.
  const float lw = b.legWidth, thigh = b.hipHeight * 0.46f, shin = b.hipHeight - thigh - kFootHeight;
  // The legs spread with the torso but keep at least 0.2 from the middle. The four builds stay
  // above that floor: the narrowest, at 0.84, gives 0.2016.
  SceneObject& hip = K::Joint(robot, "Hip" + s, {side * std::max(0.2f, b.torsoWidth * 0.24f), b.hipHeight, 0.0f});
  K::Part(hip, "HipBall" + s, M::Sphere, {0.0f, 0.0f, 0.0f}, Vector3(lw * 0.95f), p.joint);
  K::Part(hip, "Thigh" + s, M::BevelBox, {0.0f, -thigh * 0.5f, 0.0f}, {lw, thigh, lw * 1.1f}, p.trim);
  SceneObject& knee = K::Joint(hip, "Knee" + s, {0.0f, -thigh, 0.0f});
  K::Part(knee, "KneePad" + s, M::BevelBox, {0.0f, 0.0f, lw * 0.5f}, {lw * 0.9f, lw * 0.75f, lw * 0.45f}, p.paint);
  K::Part(knee, "Shin" + s, M::BevelBox, {0.0f, -shin * 0.5f, 0.0f}, {lw * 1.18f, shin, lw * 1.25f}, p.paint);
  // The shin's front face is at 0.625 leg widths, so at 0.63 the thin light stands just out of it.
  K::Light(knee, "ShinLight" + s, M::Box, {0.0f, -shin * 0.35f, lw * 0.63f}, {lw * 0.5f, 0.05f, 0.02f}, p.accent);
  SceneObject& ankle = K::Joint(knee, "Ankle" + s, {0.0f, -shin, 0.0f});
  K::Part(ankle, "Foot" + s, M::BevelBox, {0.0f, -kFootHeight * 0.5f, 0.06f}, {lw * 1.3f, kFootHeight, lw * 2.1f}, p.joint);
  // Centred on the foot's front edge, which is half of 2.1 leg widths plus the foot's own 0.06
  // shift.
  K::Part(ankle, "Toe" + s, M::Wedge, {0.0f, -kFootHeight * 0.5f, lw * 1.05f + 0.06f},
          {lw * 1.2f, kFootHeight, 0.16f}, p.trim);
}

// Registers the joints, then adds motions that overlap on the same joint, and last the poses.
// Motions and poses name their joints by the strings registered first. "Hit" is the pose
// HitReaction asks for, so the two names must stay alike.
void RobotModel::Rig(SceneObject& robot, const RobotBuild& b) {
  auto& rig = robot.AddComponent<engine::JointRig>();
  for (const std::string joint : {"Body", "Head", "Pelvis", "ArmLeft", "ArmRight", "HipLeft", "HipRight", "ElbowLeft",
                                  "ElbowRight", "KneeLeft", "KneeRight", "AnkleLeft", "AnkleRight"}) {
    // FindPart returns null for a name that no builder used, and the result is dereferenced at
    // once, so the list has to match the builders.
    rig.AddJoint(joint, *K::FindPart(robot, joint));
  }
  rig.SetGait({b.hipHeight, 20.0f, 34.0f, 8.0f});
  using D = engine::JointRig::Drive;
  using W = engine::JointRig::Wave;
  using Motion = engine::JointRig::Motion;
  const Vector3 none(0.0f);
  // Legs: the hip sweeps back while the foot is planted, the knee bends as the leg swings
  // forward, the ankle keeps the sole level. Right is half a cycle after left.
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = Side(side);
    // A phase in cycles; each leg motion below starts from it, so the two legs stay exactly half a
    // cycle apart.
    const float lag = side < 0.0f ? 0.0f : 0.5f;
    rig.AddMotion(Motion{"Hip" + s, D::Stride, W::Swing, {34.0f, 0.0f, 0.0f}, none, lag, 1.0f});
    // Shifted a quarter cycle from the hip, so that the bend falls in the forward swing. The
    // ankle's second motion has the same shift because it answers this one.
    rig.AddMotion(Motion{"Knee" + s, D::Stride, W::Lift, {58.0f, 0.0f, 0.0f}, none, lag - 0.25f, 1.0f});
    // Same wave and phase as the hip but the opposite sign: -28 takes back most of the hip's 34
    // degrees.
    rig.AddMotion(Motion{"Ankle" + s, D::Stride, W::Swing, {-28.0f, 0.0f, 0.0f}, none, lag, 1.0f});
    // Does the same for the knee, with -40 against 58.
    rig.AddMotion(Motion{"Ankle" + s, D::Stride, W::Lift, {-40.0f, 0.0f, 0.0f}, none, lag - 0.25f, 1.0f});
    // Arms swing against the legs, elbows bend as the pace rises, and they breathe outwards.
    rig.AddMotion(Motion{"Arm" + s, D::Stride, W::Sine, {-30.0f, 0.0f, 0.0f}, none, lag, 1.0f});
    // No lag here, so both elbows bend together.
    rig.AddMotion(Motion{"Elbow" + s, D::Travel, W::Sine, {-45.0f, 0.0f, 0.0f}, none, 0.0f, 1.0f});
    // The sign of `side` makes both arms move away from the body, not both to the same side.
    rig.AddMotion(Motion{"Arm" + s, D::Breath, W::Sine, {0.0f, 0.0f, side * 3.0f}, {0.0f, 0.02f, 0.0f}, 0.0f, 0.3f});
  }
  // The body drops as the legs spread, twice a cycle, and everything above the legs with it.
  const float drop = -0.13f * b.hipHeight;
  // These are the direct children of the robot. Elbows, knees and ankles hang below them and drop
  // along, so adding one here would lower it twice. A part hung straight from the robot later
  // needs an entry to keep up with the body.
  for (const char* j : {"Body", "Head", "Pelvis", "ArmLeft", "ArmRight", "HipLeft", "HipRight"}) {
    rig.AddMotion(Motion{j, D::Stride, W::Bounce, none, {0.0f, drop, 0.0f}, 0.0f, 1.0f});
  }
  // Twists the torso and its fittings only: head, arms and pelvis are its siblings, not its
  // children.
  rig.AddMotion(Motion{"Body", D::Stride, W::Sine, {0.0f, 7.0f, 0.0f}, none, 0.0f, 1.0f});
  rig.AddMotion(Motion{"Body", D::Travel, W::Sine, {8.0f, 0.0f, 0.0f}, none, 0.0f, 1.0f});
  // The head does not inherit the body's lean, so it gets a smaller one of its own.
  rig.AddMotion(Motion{"Head", D::Travel, W::Sine, {4.0f, 0.0f, 0.0f}, none, 0.0f, 1.0f});
  // Standing: breathing, and a slow look round.
  rig.AddMotion(Motion{"Body", D::Breath, W::Sine, none, {0.0f, 0.018f, 0.0f}, 0.0f, 0.3f});
  // Trails or leads the body's breathing by 0.08 of a cycle and rises a little further, so the two
  // don't move as one block.
  rig.AddMotion(Motion{"Head", D::Breath, W::Sine, {2.0f, 0.0f, 0.0f}, {0.0f, 0.024f, 0.0f}, 0.08f, 0.3f});
  // Runs at less than a quarter of the breathing rate, so the look round does not fall into step
  // with the breaths.
  rig.AddMotion(Motion{"Head", D::Breath, W::Sine, {0.0f, 14.0f, 0.0f}, none, 0.0f, 0.07f});

  using Pose = engine::JointRig::Pose;
  // In the air: the legs tucked, the arms out for balance.
  rig.AddPose(Pose{"Jump",
                   {{"HipLeft", {-42.0f, 0.0f, 0.0f}, none},
                    {"KneeLeft", {72.0f, 0.0f, 0.0f}, none},
                    {"AnkleLeft", {-20.0f, 0.0f, 0.0f}, none},
                    {"HipRight", {-8.0f, 0.0f, 0.0f}, none},
                    {"KneeRight", {38.0f, 0.0f, 0.0f}, none},
                    {"ArmLeft", {-30.0f, 0.0f, -38.0f}, none},
                    {"ArmRight", {-30.0f, 0.0f, 38.0f}, none},
                    {"Body", {6.0f, 0.0f, 0.0f}, none}},
                   0.12f, "Grounded", false, ""});
  // The power pose of the super jump: fists raised, chest out, looking up.
  rig.AddPose(Pose{"Power",
                   {{"ArmLeft", {-165.0f, 0.0f, -18.0f}, none},
                    {"ArmRight", {-165.0f, 0.0f, 18.0f}, none},
                    {"ElbowLeft", {10.0f, 0.0f, 0.0f}, none},
                    {"ElbowRight", {10.0f, 0.0f, 0.0f}, none},
                    {"Body", {-10.0f, 0.0f, 0.0f}, none},
                    {"Head", {-18.0f, 0.0f, 0.0f}, none}},
                   0.2f, "", true, "SuperJump"});
  // Firing: both guns brought up level.
  rig.AddPose(Pose{"Attack",
                   {{"ArmLeft", {-78.0f, 0.0f, 0.0f}, none},
                    {"ArmRight", {-78.0f, 0.0f, 0.0f}, none},
                    {"ElbowLeft", {-10.0f, 0.0f, 0.0f}, none},
                    {"ElbowRight", {-10.0f, 0.0f, 0.0f}, none}},
                   0.12f, "", true, "Attack7"});
  // A hit knocks the body and head back (played once, by the "PlayPose" message).
  rig.AddPose(Pose{"Hit",
                   {{"Body", {-14.0f, 0.0f, 6.0f}, none},
                    {"Head", {-22.0f, 0.0f, -9.0f}, none},
                    {"ArmLeft", {18.0f, 0.0f, -28.0f}, none},
                    {"ArmRight", {18.0f, 0.0f, 28.0f}, none}},
                   0.1f, "", true, ""});
}

}  // namespace content
