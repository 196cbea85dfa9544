/*
 * Assembles two kinds of actor from primitive meshes and wires their moving parts to a joint rig.
 * Both builders create an object, register it with the rig under a name, then add motions that
 * refer to it by that name, so the strings must match. Limbs and wheels hang from unscaled nodes,
 * which keeps their proportions intact as they turn. Neither builder looks for earlier parts, so a
 * second call on the same actor would add a second set.
 */
#include "game/combat/ActorBody.h"

#include <memory>
#include <string>

#include "engine/animation/JointRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using M = engine::PrimitiveMesh;
using D = engine::JointRig::Drive;
using W = engine::JointRig::Wave;

namespace {

const Vector4 kGunmetal(0.22f, 0.23f, 0.27f, 1.0f);
const Vector4 kDark(0.1f, 0.1f, 0.12f, 1.0f);
const Vector4 kEnemyRed(1.0f, 0.18f, 0.12f, 1.0f);

// The size is set as the part's own scale, so anything parented to a part would be stretched with
// it. Each call makes a new material, so recolouring one part leaves the others as they are.
SceneObject& Part(SceneObject& parent, const std::string& name, M mesh, Vector3 at, Vector3 size, const Vector4& colour) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(size);
  o.AddComponent<engine::MeshRenderer>(mesh).SetMaterial(std::make_shared<engine::Material>(name, colour));
  return o;
}

SceneObject& Joint(SceneObject& parent, const std::string& name, Vector3 at) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  return o;
}

}  // namespace

engine::Renderer& ActorBody::Walker(SceneObject& actor) {
  const Vector4 plate(0.55f, 0.5f, 0.45f, 1.0f);
  SceneObject& body = Part(actor, "Body", M::BevelBox, {0.0f, 0.28f, 0.0f}, {0.62f, 0.55f, 0.42f}, plate);
  Part(actor, "ChestLight", M::Sphere, {0.0f, 0.3f, 0.22f}, Vector3(0.12f), kEnemyRed);
  SceneObject& head = Joint(actor, "Head", {0.0f, 0.62f, 0.0f});
  Part(head, "Dome", M::Sphere, {0.0f, 0.1f, 0.0f}, {0.36f, 0.3f, 0.34f}, kGunmetal);
  Part(head, "Eye", M::BevelBox, {0.0f, 0.12f, 0.15f}, {0.24f, 0.07f, 0.08f}, kEnemyRed);
  auto& rig = actor.AddComponent<engine::JointRig>();
  rig.SetGait({0.85f, 18.0f, 30.0f, 5.0f});
  rig.AddJoint("Body", body);
  rig.AddJoint("Head", head);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0.0f ? "Left" : "Right";
    // The sides are half a cycle apart, so the legs alternate.
    const float lag = side < 0.0f ? 0.0f : 0.5f;
    SceneObject& hip = Joint(actor, "Hip" + s, {side * 0.16f, -0.05f, 0.0f});
    Part(hip, "Thigh" + s, M::BevelBox, {0.0f, -0.21f, 0.0f}, {0.16f, 0.42f, 0.18f}, kGunmetal);
    SceneObject& knee = Joint(hip, "Knee" + s, {0.0f, -0.42f, 0.0f});
    Part(knee, "Shin" + s, M::BevelBox, {0.0f, -0.19f, 0.0f}, {0.19f, 0.38f, 0.21f}, plate);
    // The offsets add up: 0.05 to the hip, 0.42 to the knee and 0.41 to the foot put its centre
    // 0.88 below the origin, just above the ground 0.9 down. Changing one length means adjusting
    // the others.
    Part(knee, "Foot" + s, M::BevelBox, {0.0f, -0.41f, 0.05f}, {0.2f, 0.07f, 0.32f}, kDark);
    SceneObject& arm = Joint(actor, "Arm" + s, {side * 0.4f, 0.45f, 0.0f});
    Part(arm, "Shoulder" + s, M::Sphere, {0.0f, 0.0f, 0.0f}, Vector3(0.2f), kDark);
    Part(arm, "Limb" + s, M::BevelBox, {0.0f, -0.25f, 0.0f}, {0.13f, 0.46f, 0.14f}, kGunmetal);
    if (side > 0.0f) Part(arm, "Blaster", M::Cylinder, {0.0f, -0.45f, 0.12f}, {0.12f, 0.16f, 0.12f}, kDark);
    rig.AddJoint("Hip" + s, hip);
    rig.AddJoint("Knee" + s, knee);
    rig.AddJoint("Arm" + s, arm);
    rig.AddMotion({"Hip" + s, D::Stride, W::Swing, {30.0f, 0.0f, 0.0f}, {}, lag, 1.0f});
    rig.AddMotion({"Knee" + s, D::Stride, W::Lift, {50.0f, 0.0f, 0.0f}, {}, lag - 0.25f, 1.0f});
    // Same lag as the hip on this side but the opposite sign, so arm and leg counter each other.
    rig.AddMotion({"Arm" + s, D::Stride, W::Sine, {-24.0f, 0.0f, 0.0f}, {}, lag, 1.0f});
    rig.AddMotion({"Arm" + s, D::Breath, W::Sine, {0.0f, 0.0f, side * 4.0f}, {}, 0.0f, 0.35f});
  }
  // It scans the street while it stands.
  rig.AddMotion({"Head", D::Breath, W::Sine, {0.0f, 35.0f, 0.0f}, {}, 0.0f, 0.15f});
  rig.AddMotion({"Body", D::Breath, W::Sine, {}, {0.0f, 0.015f, 0.0f}, 0.0f, 0.35f});
  return *body.GetComponent<engine::MeshRenderer>();
}

engine::Renderer& ActorBody::Car(SceneObject& actor, unsigned paint) {
  const Vector4 paints[] = {{0.8f, 0.2f, 0.2f, 1.0f}, {0.92f, 0.92f, 0.9f, 1.0f}, {0.95f, 0.75f, 0.15f, 1.0f},
                            {0.15f, 0.55f, 0.6f, 1.0f}};
  // The remainder keeps any number inside the table: paint 6 picks entry 2, the yellow. The 4 must
  // follow the table's length.
  const Vector4& colour = paints[paint % 4];
  SceneObject& body = Part(actor, "Body", M::BevelBox, {0.0f, 0.0f, 0.0f}, {1.8f, 0.6f, 4.0f}, colour);
  Part(actor, "Cabin", M::BevelBox, {0.0f, 0.5f, -0.3f}, {1.5f, 0.5f, 2.0f}, Vector4(0.5f, 0.65f, 0.8f, 1.0f));
  Part(actor, "Hood", M::Wedge, {0.0f, 0.38f, 1.05f}, {1.6f, 0.18f, 0.7f}, colour);
  for (float side : {-1.0f, 1.0f}) {
    Part(actor, side < 0.0f ? "HeadlightLeft" : "HeadlightRight", M::BevelBox, {side * 0.6f, 0.05f, 2.0f},
         {0.34f, 0.13f, 0.06f}, Vector4(1.0f, 0.95f, 0.75f, 1.0f));
    Part(actor, side < 0.0f ? "TaillightLeft" : "TaillightRight", M::BevelBox, {side * 0.62f, 0.05f, -2.0f},
         {0.3f, 0.12f, 0.06f}, kEnemyRed);
  }
  auto& rig = actor.AddComponent<engine::JointRig>();
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear; even numbers are on the left. The
    // centre, 0.25 below the origin, plus a radius of 0.35 reaches the ground 0.6 down.
    SceneObject& spin = Joint(actor, "Wheel" + n, {(i % 2 == 0 ? -0.92f : 0.92f), -0.25f, i < 2 ? 1.3f : -1.3f});
    SceneObject& tyre = Part(spin, "Tyre" + n, M::Cylinder, {0.0f, 0.0f, 0.0f}, {0.7f, 0.16f, 0.7f}, kDark);
    // Lays the cylinder's axis along the axle. The turn is on the tyre and not on the spin node,
    // whose own rotation is left to the rig.
    tyre.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Part(spin, "Spoke" + n, M::Box, {0.0f, 0.0f, 0.0f}, {0.34f, 0.36f, 0.06f}, kGunmetal);
    rig.AddJoint("Wheel" + n, spin);
    rig.AddMotion({"Wheel" + n, D::Roll, W::Sine, {}, {}, 0.0f, 0.35f});
  }
  return *body.GetComponent<engine::MeshRenderer>();
}

}  // namespace game
