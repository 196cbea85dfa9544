/*
 * Builds the octopus from a head with its face and eight chains of three joints set in a ring, and
 * gives each chain to the rig as it is made. The arms share one set of motions, told apart by
 * phase: a clock-driven ripple runs round the ring, and a stride-driven step splits even arms from
 * odd. Paint and artist replacement follow once the last arm exists.
 */
#include "content/models/OctopusModel.h"

#include <cmath>

#include "content/models/ArtistModels.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using M = engine::PrimitiveMesh;
using K = ModelKit;

void OctopusModel::Build(SceneObject& o, const ModelPalette& p) {
  const std::size_t builtFrom = o.GetTransform().Children().size();
  const Vector4 pale(0.95f, 0.85f, 0.85f, 1.0f);
  SceneObject& head = K::Part(o, "Head", M::Sphere, {0.0f, 2.15f, -0.15f}, {1.7f, 1.9f, 1.6f}, p.paint);
  // Undoes the head's uneven scale of 1.7, 1.9 and 1.6, so the face is laid out in metres and its
  // round parts stay round.
  SceneObject& hf = K::Frame(head);
  K::Part(hf, "Skirt", M::Cylinder, {0.0f, -0.85f, 0.12f}, {1.45f, 0.1f, 1.45f}, p.trim);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    K::Part(hf, "Eye" + s, M::Sphere, {side * 0.42f, -0.2f, 0.68f}, Vector3(0.46f), pale);
    K::Light(hf, "Pupil" + s, M::Sphere, {side * 0.45f, -0.2f, 0.88f}, Vector3(0.2f), p.accent);
    K::Part(hf, "Brow" + s, M::BevelBox, {side * 0.42f, 0.08f, 0.72f}, {0.4f, 0.08f, 0.14f}, p.trim,
            {0.0f, 0.0f, side * -12.0f});
  }
  for (int i = 0; i < 3; ++i) {
    // Angles of 0.8, 1.5 and 2.2 radians put the spots along the +X side, from behind the middle
    // to in front of it.
    const float a = 0.8f + 0.7f * static_cast<float>(i);
    K::Part(hf, "Spot" + std::to_string(i), M::Sphere, {std::sin(a) * 0.55f, 0.45f, -std::cos(a) * 0.55f},
            Vector3(0.22f), p.trim);
  }

  auto& rig = o.AddComponent<engine::JointRig>();
  rig.SetGait({1.2f, 14.0f, 22.0f, 5.0f});
  rig.AddJoint("Head", head);
  using D = engine::JointRig::Drive;
  using W = engine::JointRig::Wave;
  const Vector3 none(0.0f);
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    // An eighth of a turn in radians for each arm. The same angle places the root on the ring and,
    // in degrees, yaws it outwards: arm 2 stands at about 90 degrees, on +X.
    const float a = static_cast<float>(i) * 0.785398f;
    // The root points its +Z out and down; the segments follow it, curling further down.
    SceneObject& arm = K::Part(o, "Arm" + n, M::Sphere, {std::sin(a) * 0.72f, 1.3f, std::cos(a) * 0.72f - 0.1f},
                               Vector3(0.44f), p.paint, {50.0f, glm::degrees(a), 0.0f});
    SceneObject& af = K::Frame(arm);
    K::Part(af, "Arm" + n + "Upper", M::Capsule, {0.0f, 0.0f, 0.42f}, {0.34f, 0.42f, 0.34f}, p.paint, {90.0f, 0.0f, 0.0f});
    K::Part(af, "Arm" + n + "Sucker", M::Sphere, {0.0f, -0.14f, 0.5f}, {0.14f, 0.08f, 0.14f}, pale);
    SceneObject& mid = K::Joint(af, "Arm" + n + "Mid", {0.0f, 0.0f, 0.8f}, {22.0f, 0.0f, 0.0f});
    K::Part(mid, "Arm" + n + "Lower", M::Capsule, {0.0f, 0.0f, 0.36f}, {0.26f, 0.36f, 0.26f}, p.paint, {90.0f, 0.0f, 0.0f});
    // The pitches add up along the chain, 50 + 22 + 18 = 90 degrees, so the last segment hangs
    // straight down at rest.
    SceneObject& tip = K::Joint(mid, "Arm" + n + "Tip", {0.0f, 0.0f, 0.7f}, {18.0f, 0.0f, 0.0f});
    K::Part(tip, "Arm" + n + "End", M::Cone, {0.0f, 0.0f, 0.3f}, {0.2f, 0.62f, 0.2f}, p.paint, {90.0f, 0.0f, 0.0f});
    rig.AddJoint("Arm" + n, arm);
    rig.AddJoint("Arm" + n + "Mid", mid);
    rig.AddJoint("Arm" + n + "Tip", tip);
    // A ripple round the body, each joint a little behind the one before.
    const float ph = static_cast<float>(i) / 8.0f;
    // The phase moves on an eighth of a cycle per arm, so the eight arms share out one whole cycle
    // and the ripple closes without a jump between arm 7 and arm 0.
    rig.AddMotion({"Arm" + n, D::Clock, W::Sine, {12.0f, 6.0f, 0.0f}, none, ph, 0.55f});
    rig.AddMotion({"Arm" + n + "Mid", D::Clock, W::Sine, {18.0f, 0.0f, 0.0f}, none, ph - 0.12f, 0.55f});
    rig.AddMotion({"Arm" + n + "Tip", D::Clock, W::Sine, {24.0f, 0.0f, 0.0f}, none, ph - 0.25f, 0.55f});
    // Walking, alternate arms reach and push.
    rig.AddMotion({"Arm" + n, D::Stride, W::Swing, {-22.0f, 0.0f, 0.0f}, none, (i % 2) * 0.5f, 1.0f});
    // Even arms get phase 0 and odd arms 0.5, half a cycle apart. The middle joint takes the same
    // split, shifted by a quarter cycle from its arm's swing.
    rig.AddMotion({"Arm" + n + "Mid", D::Stride, W::Lift, {-20.0f, 0.0f, 0.0f}, none, (i % 2) * 0.5f - 0.25f, 1.0f});
  }
  rig.AddMotion({"Head", D::Breath, W::Sine, {3.0f, 0.0f, 0.0f}, {0.0f, 0.07f, 0.0f}, 0.0f, 0.45f});
  rig.AddMotion({"Head", D::Stride, W::Bounce, {0.0f, 0.0f, 0.0f}, {0.0f, -0.1f, 0.0f}, 0.0f, 1.0f});
  rig.AddMotion({"Head", D::Travel, W::Sine, {10.0f, 0.0f, 0.0f}, none, 0.0f, 1.0f});
  // Started from the root, not the head, because the arms hang beside the head; it has to wait
  // until the loop has built them.
  K::FollowPaint(o, head, p.paint);
  ArtistModels::Replace("Octopus", o, builtFrom);
}

}  // namespace content
