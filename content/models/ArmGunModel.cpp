/*
 * Builds one arm's pair of guns below the elbow: a socket, a holder in it, and under the holder a
 * gatling and a beam that take up the same place. The caller runs it once for each side; the
 * side's name goes into the part names so that other code can find them.
 */
#include "content/models/ArmGunModel.h"

#include <cmath>

#include "content/models/ModelKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;

namespace {
// Light metal and a yellow band, so the guns read against the robots' dark joints.
const Vector4 kGunMetal(0.52f, 0.54f, 0.58f, 1.0f);
const Vector4 kBarrel(0.72f, 0.74f, 0.78f, 1.0f);
const Vector4 kBand(0.95f, 0.75f, 0.15f, 1.0f);
const Vector4 kBeamGlow(0.95f, 0.35f, 1.0f, 0.9f);
const Vector3 kAlong(90.0f, 0.0f, 0.0f);  // a cylinder turned to lie along the forward
}  // namespace

void ArmGunModel::Build(SceneObject& elbow, const RobotBuild& build, float side) {
  const std::string s = side < 0.0f ? "Left" : "Right";
  // The drop to the fist scales with the arm. A length of 1.0 gives 0.42, and the socket then sits
  // at y -0.58 below the elbow.
  const float fore = build.armLength * 0.42f;
  SceneObject& socket = K::Joint(elbow, s + "GunSocket", {side * 0.02f, -fore - 0.16f, 0.04f});
  SceneObject& holder = K::Joint(socket, Holder(s), Vector3(0.0f));

  SceneObject& gattling = elbow.GetScene().CreateObject(Gattling(s), &holder.GetTransform());
  K::Part(gattling, "Drum" + s, PrimitiveMesh::BevelBox, {0.0f, 0.0f, 0.12f}, {0.32f, 0.32f, 0.42f}, kGunMetal);
  K::Part(gattling, "Band" + s, PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.36f}, {0.3f, 0.05f, 0.3f}, kBand, kAlong);
  for (int i = 0; i < 3; ++i) {
    // A third of a turn in radians, so the barrels stand at 0, 120 and 240 degrees on a circle of
    // radius 0.08.
    const float a = 2.0944f * static_cast<float>(i);
    K::Part(gattling, "Barrel" + s + std::to_string(i), PrimitiveMesh::Cylinder,
            {0.08f * std::cos(a), 0.08f * std::sin(a), 0.6f}, {0.08f, 0.28f, 0.08f}, kBarrel, kAlong);
  }
  // The ring at 0.86 marks the front of the gun, just short of kGattlingMuzzle at 0.9; a longer
  // gun needs both changed.
  K::Part(gattling, "MuzzleRing" + s, PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.86f}, {0.27f, 0.03f, 0.27f}, kGunMetal,
          kAlong);

  SceneObject& beam = elbow.GetScene().CreateObject(Beam(s), &holder.GetTransform());
  K::Part(beam, "Tube" + s, PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.36f}, {0.26f, 0.38f, 0.26f}, kBarrel, kAlong);
  for (int i = 0; i < 2; ++i) {
    // The coils, at z 0.3 and 0.5, are wider than the tube (0.32 against 0.26), so they stand out
    // as rings.
    K::Light(beam, "Coil" + s + std::to_string(i), PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.3f + 0.2f * i},
             {0.32f, 0.04f, 0.32f}, kBeamGlow, kAlong);
  }
  K::Light(beam, "Lens" + s, PrimitiveMesh::Sphere, {0.0f, 0.0f, 0.76f}, Vector3(0.2f), kBeamGlow);
  // Both guns overlap, so the beam starts hidden and the gatling is the one seen.
  beam.SetActive(false);
}

}  // namespace content
