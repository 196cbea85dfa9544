/*
 * Builds a walking dinosaur under the given object: first the parts and nested joints, then a rig
 * with the motions that move them, and finally an optional swap for an artist's file. Joints nest
 * along each limb, neck and tail, so a turn high in a chain carries everything below it. The rig
 * finds its joints by name, and the swap needs the finished rig to know which names a file must
 * offer, so these three stages cannot change places.
 */
#include "content/models/DinoModel.h"

#include "content/models/ArtistModels.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using M = engine::PrimitiveMesh;
using K = ModelKit;

void DinoModel::Build(SceneObject& d, const ModelPalette& p) {
  // Counted before the first part is added, so that the swap at the end removes the parts built
  // here and spares children that were already there.
  const std::size_t builtFrom = d.GetTransform().Children().size();
  const Vector4 belly(0.92f, 0.85f, 0.6f, 1.0f);
  const Vector4 tooth(0.97f, 0.95f, 0.9f, 1.0f);
  SceneObject& body = K::Part(d, "Body", M::BevelBox, {0.0f, 2.05f, 0.0f}, {1.2f, 1.2f, 2.3f}, p.paint);
  K::Part(d, "Belly", M::BevelBox, {0.0f, 1.62f, 0.2f}, {0.95f, 0.5f, 1.7f}, belly);
  for (int i = 0; i < 4; ++i) {
    // The four plates run backwards along the spine, at z 0.8, 0.3, -0.2 and -0.7.
    K::Part(d, "Plate" + std::to_string(i), M::Wedge, {0.0f, 2.72f, 0.8f - 0.5f * static_cast<float>(i)},
            {0.1f, 0.3f, 0.4f}, p.trim, {0.0f, 180.0f, 0.0f});
  }
  SceneObject& neck = K::Joint(d, "Neck", {0.0f, 2.35f, 1.05f}, {-25.0f, 0.0f, 0.0f});
  K::Part(neck, "NeckPiece", M::BevelBox, {0.0f, 0.0f, 0.35f}, {0.75f, 0.75f, 0.8f}, p.paint);
  // Pitched 25 degrees against the neck's -25, so the head sits level at the end of the sloping
  // neck.
  SceneObject& headJoint = K::Joint(neck, "HeadJoint", {0.0f, 0.05f, 0.75f}, {25.0f, 0.0f, 0.0f});
  K::Part(headJoint, "Head", M::BevelBox, {0.0f, 0.1f, 0.45f}, {0.85f, 0.62f, 1.15f}, p.paint);
  K::Part(headJoint, "Snout", M::Wedge, {0.0f, 0.3f, 0.75f}, {0.8f, 0.2f, 0.6f}, p.paint);
  SceneObject& jaw = K::Joint(headJoint, "Jaw", {0.0f, -0.22f, 0.0f});
  // Centred 0.5 ahead with a length of 1.0, the piece starts right at the joint, so the jaw opens
  // about its rear end. The teeth hang on the same joint and go with it.
  K::Part(jaw, "JawPiece", M::BevelBox, {0.0f, -0.06f, 0.5f}, {0.74f, 0.2f, 1.0f}, belly);
  for (int i = 0; i < 3; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      K::Part(jaw, "Tooth" + std::to_string(i) + (side < 0.0f ? "L" : "R"), M::Cone,
              {side * 0.28f, 0.1f, 0.55f + 0.18f * static_cast<float>(i)}, {0.08f, 0.14f, 0.08f}, tooth);
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    K::Light(headJoint, "Eye" + s, M::Sphere, {side * 0.42f, 0.28f, 0.55f}, Vector3(0.15f), Vector4(1.0f, 0.55f, 0.1f, 1.0f));
    SceneObject& arm = K::Joint(d, "Arm" + s, {side * 0.55f, 1.85f, 1.0f}, {55.0f, 0.0f, 0.0f});
    K::Part(arm, "ArmPiece" + s, M::Capsule, {0.0f, -0.22f, 0.0f}, {0.16f, 0.22f, 0.16f}, p.paint);
    K::Part(arm, "Hand" + s, M::Wedge, {0.0f, -0.5f, 0.05f}, {0.16f, 0.12f, 0.16f}, p.trim);
    // A big leg: thigh, shin, foot with claws; 1.6 m from the hip to the sole.
    SceneObject& hip = K::Joint(d, "Hip" + s, {side * 0.58f, 1.6f, -0.1f});
    K::Part(hip, "Thigh" + s, M::BevelBox, {0.0f, -0.3f, 0.08f}, {0.5f, 0.95f, 0.8f}, p.paint);
    SceneObject& knee = K::Joint(hip, "Knee" + s, {0.0f, -0.75f, 0.0f});
    K::Part(knee, "Shin" + s, M::BevelBox, {0.0f, -0.35f, 0.0f}, {0.34f, 0.75f, 0.36f}, p.trim);
    // The leg's lengths have to add up to the hip's height: 0.75 to the knee, 0.7 to the ankle and
    // 0.16 for the foot make 1.61 against 1.6. Changing one of them lifts the foot or sinks it.
    SceneObject& ankle = K::Joint(knee, "Ankle" + s, {0.0f, -0.7f, 0.0f});
    K::Part(ankle, "Foot" + s, M::BevelBox, {0.0f, -0.08f, 0.2f}, {0.5f, 0.16f, 0.8f}, p.trim);
    for (int c = 0; c < 3; ++c) {
      // The claws spread evenly about the middle of the foot, at x -0.15, 0 and 0.15.
      K::Part(ankle, "Claw" + s + std::to_string(c), M::Cone, {(static_cast<float>(c) - 1.0f) * 0.15f, -0.08f, 0.66f},
              {0.09f, 0.22f, 0.09f}, tooth, {90.0f, 0.0f, 0.0f});
    }
  }
  SceneObject* link = &K::Joint(d, "Tail", {0.0f, 2.1f, -1.1f});
  const float widths[] = {0.85f, 0.58f, 0.34f};
  for (int i = 0; i < 3; ++i) {
    // Each tail piece is narrower and shorter than the one before: 1.15, 1.05, then 0.95 long.
    const float w = widths[i], len = 1.15f - 0.1f * static_cast<float>(i);
    K::Part(*link, "TailPiece" + std::to_string(i), M::BevelBox, {0.0f, -0.05f * static_cast<float>(i), -len * 0.5f},
            {w, w * 0.9f, len}, p.paint);
    // The next joint sits 0.08 before the end of this piece, so neighbours overlap and no gap
    // opens when the tail bends. The last piece gets no joint after it.
    if (i < 2) link = &K::Joint(*link, "Tail" + std::to_string(i + 1), {0.0f, -0.06f, -len + 0.08f});
  }
  K::FollowPaint(d, body, p.paint);

  auto& rig = d.AddComponent<engine::JointRig>();
  // Each name must belong to a part built above, because the lookup's result is used unchecked.
  // The list also decides which node names an artist's file has to contain.
  for (const std::string j : {"Body", "Belly", "Neck", "Jaw", "ArmLeft", "ArmRight", "HipLeft", "HipRight", "KneeLeft",
                              "KneeRight", "AnkleLeft", "AnkleRight", "Tail", "Tail1", "Tail2"}) {
    rig.AddJoint(j, *K::FindPart(d, j));
  }
  rig.SetGait({1.6f, 16.0f, 26.0f, 8.0f});
  using D = engine::JointRig::Drive;
  using W = engine::JointRig::Wave;
  const Vector3 none(0.0f);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    // Half a cycle apart, so one leg swings forward while the other goes back.
    const float lag = side < 0.0f ? 0.0f : 0.5f;
    rig.AddMotion({"Hip" + s, D::Stride, W::Swing, {26.0f, 0.0f, 0.0f}, none, lag, 1.0f});
    // The knee's lift is shifted by a quarter cycle against the hip's swing, to -0.25 on the left
    // and 0.25 on the right.
    rig.AddMotion({"Knee" + s, D::Stride, W::Lift, {45.0f, 0.0f, 0.0f}, none, lag - 0.25f, 1.0f});
    // Runs in step with the hip and against it: -22 degrees takes back most of the hip's 26, which
    // keeps the foot nearly level. The ankle's lift below comes on top of this.
    rig.AddMotion({"Ankle" + s, D::Stride, W::Swing, {-22.0f, 0.0f, 0.0f}, none, lag, 1.0f});
    rig.AddMotion({"Ankle" + s, D::Stride, W::Lift, {-32.0f, 0.0f, 0.0f}, none, lag - 0.25f, 1.0f});
    rig.AddMotion({"Arm" + s, D::Clock, W::Sine, {14.0f, 0.0f, 0.0f}, none, lag, 0.6f});
  }
  // These joints all hang directly on the root, so each needs the same offset to stay together.
  // Knees, jaw and the later tail links inherit it from their parents; listing them too would
  // apply it twice.
  for (const char* j : {"Body", "Belly", "Neck", "ArmLeft", "ArmRight", "HipLeft", "HipRight", "Tail"}) {
    rig.AddMotion({j, D::Stride, W::Bounce, none, {0.0f, -0.16f, 0.0f}, 0.0f, 1.0f});
  }
  // The body rolls over the planted leg and the tail swings against it; standing, both breathe.
  rig.AddMotion({"Body", D::Stride, W::Sine, {0.0f, 5.0f, 4.0f}, none, 0.0f, 1.0f});
  const char* tail[] = {"Tail", "Tail1", "Tail2"};
  for (int i = 0; i < 3; ++i) {
    const float f = static_cast<float>(i);
    // The swing grows towards the tip, 8, 12 and 16 degrees, and each link is a tenth of a cycle
    // off the one before, so a wave runs along the tail. The minus sign sets it against the body's
    // turn.
    rig.AddMotion({tail[i], D::Stride, W::Sine, {0.0f, -(8.0f + 4.0f * f), 0.0f}, none, -0.1f * f, 1.0f});
    rig.AddMotion({tail[i], D::Clock, W::Sine, {3.0f, 6.0f + 3.0f * f, 0.0f}, none, -0.15f * f, 0.35f});
  }
  // At twice the body's rate the neck nods once for each step, as one cycle holds a step of either
  // leg.
  rig.AddMotion({"Neck", D::Stride, W::Sine, {5.0f, 0.0f, 0.0f}, none, 0.25f, 2.0f});
  rig.AddMotion({"Neck", D::Breath, W::Sine, {4.0f, 8.0f, 0.0f}, none, 0.0f, 0.3f});
  rig.AddMotion({"Body", D::Breath, W::Sine, none, {0.0f, 0.03f, 0.0f}, 0.0f, 0.4f});
  rig.AddMotion({"Jaw", D::Clock, W::Lift, {26.0f, 0.0f, 0.0f}, none, 0.0f, 0.2f});
  // Comes last because the file is checked against the rig's joint names. The result can be
  // ignored: if nothing was replaced, the model built above stands.
  ArtistModels::Replace("Dino", d, builtFrom);
}

}  // namespace content
