/*
 * Assembles five kinds of aircraft from primitive shapes under a new scene object and sets their
 * propellers and rotors turning. A kind number, wrapped into range the same way everywhere,
 * selects the shape, the default paint and the point where the robot waits. Each shape method
 * first creates its parts and named joints and ends by handing the joint names to a rig, which
 * looks them up by name; that order and those names have to hold. Sizes are in metres, with the
 * nose along +Z and the left side at negative X.
 */
#include "content/models/AircraftModel.h"

#include "engine/animation/JointRig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using M = PrimitiveMesh;
using K = ModelKit;

namespace {

// A propeller on a hub at `at` (facing +Z), as a joint the rig spins.
void Propeller(SceneObject& root, const std::string& name, const Vector3& at, float span, const ModelPalette& p) {
  // All parts hang on the hub joint at its centre, so turning the joint turns the whole propeller.
  // Each part name starts with the propeller's name, which keeps the parts of a twin-engined model
  // apart.
  SceneObject& hub = K::Joint(root, name, at);
  K::Part(hub, name + "Spinner", M::Cone, {0.0f, 0.0f, 0.25f}, {0.5f, 0.5f, 0.6f}, p.trim, {90.0f, 0.0f, 0.0f});
  // Two long bars crossed at right angles give four blades; both share the same 10 degree roll, so
  // the cross stays square.
  K::Part(hub, name + "BladeA", M::BevelBox, {0.0f, 0.0f, 0.0f}, {0.22f, span, 0.08f}, p.joint, {0.0f, 0.0f, 10.0f});
  K::Part(hub, name + "BladeB", M::BevelBox, {0.0f, 0.0f, 0.0f}, {span, 0.22f, 0.08f}, p.joint, {0.0f, 0.0f, 10.0f});
}

// Gives the root its rig and one motion for each spinner, all at the same rate. Call it once per
// model, after the joints exist.
void Spin(SceneObject& root, const std::vector<std::pair<std::string, Vector3>>& spinners, float turnsPerSecond) {
  auto& rig = root.AddComponent<engine::JointRig>();
  using D = engine::JointRig::Drive;
  for (const auto& [name, axis] : spinners) {
    SceneObject* joint = K::FindPart(root, name);
    // A name without a matching part is skipped, so a misspelt joint shows up as a propeller that
    // stands still, not as an error.
    if (joint == nullptr) continue;
    rig.AddJoint(name, *joint);
    // The axis has length 1, so the product is one full turn in degrees about it: {0, 0, 1}
    // becomes {0, 0, 360}. A negative axis turns the other way.
    rig.AddMotion({name, D::Spin, engine::JointRig::Wave::Sine, axis * 360.0f, Vector3(0.0f), 0.0f, turnsPerSecond});
  }
}

}  // namespace

Vector4 AircraftModel::Paint(int kind) {
  static const Vector4 paints[kKinds] = {{0.92f, 0.92f, 0.95f, 1.0f},
                                         {0.45f, 0.5f, 0.4f, 1.0f},
                                         {0.85f, 0.2f, 0.15f, 1.0f},
                                         {0.95f, 0.75f, 0.15f, 1.0f},
                                         {0.2f, 0.45f, 0.8f, 1.0f}};
  // The remainder of a negative number is negative in C++, so it is shifted up and reduced again.
  // Kind 7 gives 2; kind -1 gives -1, then 4, then 4. The index therefore stays inside the table
  // for negative and large kinds alike.
  return paints[((kind % kKinds) + kKinds) % kKinds];
}

Vector3 AircraftModel::DoorOf(int kind) {
  // These points are matched by hand to the shapes below and must move with them. For the
  // transport, z -9.5 lies near the rear end of a ramp that is centred at -8.6 and 3 long.
  switch (((kind % kKinds) + kKinds) % kKinds) {
    case 1:
      return {0.0f, -1.0f, -9.5f};  // down the open ramp at the tail
    case 2:
      return {1.8f, -1.6f, 0.5f};   // beside the cabin, over the skid
    case 0:
      return {0.0f, 0.85f, -2.6f};  // on the back, behind the wing
    // Kinds 3 and 4 share this point because both are built with the same wings. The height 2.0 is
    // the top of the upper wing: centre 1.9 plus half its thickness of 0.2.
    default:
      return {-3.2f, 2.0f, 1.4f};   // out on the upper wing
  }
}

SceneObject& AircraftModel::Build(SceneObject& parent, const std::string& name, int kind, const ModelPalette& p) {
  SceneObject& root = parent.GetScene().CreateObject(name, &parent.GetTransform());
  // Wrapped exactly as in Paint and DoorOf, so one kind number gives a matching shape, paint and
  // door. The colours come from the palette passed in; the default paint is not applied here, so
  // the caller has to put it there if it is wanted.
  switch (((kind % kKinds) + kKinds) % kKinds) {
    case 0:
      LightPlane(root, p);
      break;
    case 1:
      Transport(root, p);
      break;
    case 2:
      Helicopter(root, p);
      break;
    case 3:
      Biplane(root, p, false);
      break;
    // After the wrap this can be kind 4 alone, the biplane with spraying gear.
    default:
      Biplane(root, p, true);
      break;
  }
  return root;
}

void AircraftModel::LightPlane(SceneObject& root, const ModelPalette& p) {
  K::Part(root, "Fuselage", M::Capsule, {0.0f, 0.0f, 0.0f}, {1.8f, 4.6f, 2.0f}, p.paint, {90.0f, 0.0f, 0.0f});
  K::Part(root, "Cockpit", M::Sphere, {0.0f, 0.75f, 1.6f}, {1.4f, 1.0f, 2.6f}, p.glass);
  K::Part(root, "Wing", M::BevelBox, {0.0f, 0.95f, 0.6f}, {15.0f, 0.22f, 2.2f}, p.paint);
  // The stripe rests on the wing: the wing's top is at 0.95 + 0.11 = 1.06, and so is the stripe's
  // underside at 1.07 - 0.01. It is 0.02 wider than the wing, so its ends do not share a plane
  // with the wing tips.
  K::Part(root, "WingStripe", M::Box, {0.0f, 1.07f, 0.6f}, {15.02f, 0.02f, 0.5f}, p.accent * 0.6f + p.paint * 0.4f);
  // The sign mirrors both the position and the strut's tilt, so one set of numbers serves both
  // sides.
  for (float side : {-1.0f, 1.0f}) {
    K::Part(root, side < 0 ? "StrutLeft" : "StrutRight", M::Cylinder, {side * 2.4f, 0.1f, 0.6f}, {0.1f, 1.0f, 0.1f},
            p.trim, {0.0f, 0.0f, side * 55.0f});
    K::Part(root, side < 0 ? "WheelLeft" : "WheelRight", M::Cylinder, {side * 0.9f, -1.4f, 1.2f},
            {0.6f, 0.12f, 0.6f}, p.joint, {0.0f, 0.0f, 90.0f});
  }
  K::Part(root, "Fin", M::Wedge, {0.0f, 1.2f, -4.1f}, {0.16f, 1.8f, 1.8f}, p.paint);
  K::Part(root, "Stabiliser", M::BevelBox, {0.0f, 0.3f, -4.2f}, {4.6f, 0.14f, 1.1f}, p.paint);
  // The lights sit at the wing tips, half of the 15 m span on either side, red on the left and
  // green on the right.
  K::Light(root, "NavLeft", M::Sphere, {-7.5f, 0.95f, 0.6f}, Vector3(0.3f), Vector4(1.0f, 0.1f, 0.1f, 1.0f));
  K::Light(root, "NavRight", M::Sphere, {7.5f, 0.95f, 0.6f}, Vector3(0.3f), Vector4(0.1f, 1.0f, 0.2f, 1.0f));
  Propeller(root, "Propeller", {0.0f, 0.0f, 4.7f}, 2.6f, p);
  // The name has to equal the one given to the propeller just above, since the rig finds the joint
  // by it.
  Spin(root, {{"Propeller", {0.0f, 0.0f, 1.0f}}}, 6.0f);
}

void AircraftModel::Transport(SceneObject& root, const ModelPalette& p) {
  K::Part(root, "Fuselage", M::Capsule, {0.0f, 0.0f, 0.0f}, {3.6f, 8.5f, 3.8f}, p.paint, {90.0f, 0.0f, 0.0f});
  K::Part(root, "Cockpit", M::BevelBox, {0.0f, 0.9f, 7.0f}, {2.4f, 0.9f, 1.6f}, p.glass, {-20.0f, 0.0f, 0.0f});
  K::Part(root, "Wing", M::BevelBox, {0.0f, 1.6f, 1.0f}, {28.0f, 0.4f, 3.6f}, p.paint);
  // The ramp hangs open under the tail: the robot jumps from its edge.
  K::Part(root, "Ramp", M::BevelBox, {0.0f, -1.5f, -8.6f}, {3.0f, 0.2f, 3.0f}, p.trim, {-18.0f, 0.0f, 0.0f});
  K::Part(root, "TailBoom", M::BevelBox, {0.0f, 1.0f, -8.0f}, {2.2f, 1.6f, 4.0f}, p.paint, {-10.0f, 0.0f, 0.0f});
  K::Part(root, "Fin", M::Wedge, {0.0f, 3.4f, -9.2f}, {0.3f, 3.6f, 3.2f}, p.paint);
  K::Part(root, "Stabiliser", M::BevelBox, {0.0f, 2.2f, -9.6f}, {9.0f, 0.25f, 2.0f}, p.paint);
  for (float side : {-1.0f, 1.0f}) {
    // The suffix also completes the joint names "PropellerLeft" and "PropellerRight" that the call
    // at the end refers to.
    const std::string s = side < 0 ? "Left" : "Right";
    K::Part(root, "Nacelle" + s, M::Capsule, {side * 5.5f, 1.1f, 2.4f}, {1.3f, 1.9f, 1.3f}, p.trim, {90.0f, 0.0f, 0.0f});
    Propeller(root, "Propeller" + s, {side * 5.5f, 1.1f, 4.5f}, 3.4f, p);
    K::Light(root, "Nav" + s, M::Sphere, {side * 14.0f, 1.6f, 1.0f}, Vector3(0.4f),
             side < 0 ? Vector4(1.0f, 0.1f, 0.1f, 1.0f) : Vector4(0.1f, 1.0f, 0.2f, 1.0f));
  }
  // Opposite axes make the two propellers turn against each other at the same rate.
  Spin(root, {{"PropellerLeft", {0.0f, 0.0f, 1.0f}}, {"PropellerRight", {0.0f, 0.0f, -1.0f}}}, 5.0f);
}

void AircraftModel::Helicopter(SceneObject& root, const ModelPalette& p) {
  K::Part(root, "Cabin", M::Sphere, {0.0f, 0.0f, 0.6f}, {3.0f, 2.8f, 5.0f}, p.paint);
  K::Part(root, "Canopy", M::Sphere, {0.0f, 0.3f, 2.2f}, {2.4f, 2.0f, 2.4f}, p.glass);
  K::Part(root, "TailBoom", M::Cylinder, {0.0f, 0.4f, -4.2f}, {0.6f, 3.4f, 0.6f}, p.paint, {90.0f, 0.0f, 0.0f});
  K::Part(root, "Fin", M::Wedge, {0.0f, 1.3f, -7.4f}, {0.2f, 1.8f, 1.2f}, p.paint);
  K::Part(root, "Mast", M::Cylinder, {0.0f, 1.6f, 0.4f}, {0.3f, 0.3f, 0.3f}, p.joint);
  SceneObject& rotor = K::Joint(root, "Rotor", {0.0f, 1.95f, 0.4f});
  K::Part(rotor, "BladeA", M::BevelBox, {0.0f, 0.0f, 0.0f}, {12.0f, 0.08f, 0.45f}, p.joint);
  K::Part(rotor, "BladeB", M::BevelBox, {0.0f, 0.0f, 0.0f}, {0.45f, 0.08f, 12.0f}, p.joint);
  // Set 0.25 to the side, clear of the fin, which is 0.2 thick and so reaches 0.1 from the centre.
  // The blades lie in the plane across X, which is why this joint spins about X below.
  SceneObject& tail = K::Joint(root, "TailRotor", {0.25f, 1.3f, -7.6f});
  K::Part(tail, "TailBladeA", M::BevelBox, {0.0f, 0.0f, 0.0f}, {0.06f, 2.0f, 0.25f}, p.joint);
  K::Part(tail, "TailBladeB", M::BevelBox, {0.0f, 0.0f, 0.0f}, {0.06f, 0.25f, 2.0f}, p.joint);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    K::Part(root, "Skid" + s, M::Cylinder, {side * 1.3f, -1.9f, 0.6f}, {0.18f, 2.6f, 0.18f}, p.trim, {90.0f, 0.0f, 0.0f});
    K::Part(root, "SkidStrut" + s, M::Cylinder, {side * 1.15f, -1.45f, 0.6f}, {0.12f, 0.45f, 0.12f}, p.trim);
  }
  // The main rotor turns about the vertical and the tail rotor about the sideways axis; one call
  // means one speed for both.
  Spin(root, {{"Rotor", {0.0f, 1.0f, 0.0f}}, {"TailRotor", {1.0f, 0.0f, 0.0f}}}, 4.0f);
}

// The flag changes the lower wing's colour and adds the bar and hopper; all other parts are common
// to both biplanes.
void AircraftModel::Biplane(SceneObject& root, const ModelPalette& p, bool sprayer) {
  K::Part(root, "Fuselage", M::BevelBox, {0.0f, 0.0f, 0.0f}, {1.5f, 1.6f, 7.5f}, p.paint);
  K::Part(root, "Cowling", M::Cylinder, {0.0f, 0.0f, 3.9f}, {1.7f, 0.5f, 1.7f}, p.trim, {90.0f, 0.0f, 0.0f});
  K::Part(root, "Windscreen", M::BevelBox, {0.0f, 1.0f, 0.6f}, {1.0f, 0.5f, 0.2f}, p.glass, {-25.0f, 0.0f, 0.0f});
  K::Part(root, "UpperWing", M::BevelBox, {0.0f, 1.9f, 1.4f}, {11.0f, 0.2f, 1.8f}, p.paint);
  K::Part(root, "LowerWing", M::BevelBox, {0.0f, -0.6f, 1.2f}, {10.0f, 0.2f, 1.7f}, sprayer ? p.accent * 0.5f + p.paint * 0.5f : p.paint);
  for (float x : {-4.2f, -1.2f, 1.2f, 4.2f}) {
    // The struts stand midway between the wings: 0.65 is the middle of -0.6 and 1.9, and 1.25 is
    // half that gap. The number in the name is there to give each of the four its own name.
    K::Part(root, "Strut" + std::to_string(static_cast<int>(x * 10)), M::Cylinder, {x, 0.65f, 1.3f}, {0.1f, 1.25f, 0.1f},
            p.trim);
  }
  K::Part(root, "Fin", M::Wedge, {0.0f, 1.1f, -3.4f}, {0.14f, 1.6f, 1.4f}, p.paint);
  K::Part(root, "Stabiliser", M::BevelBox, {0.0f, 0.3f, -3.5f}, {3.8f, 0.12f, 1.0f}, p.paint);
  for (float side : {-1.0f, 1.0f}) {
    K::Part(root, side < 0 ? "WheelLeft" : "WheelRight", M::Cylinder, {side * 1.0f, -1.5f, 2.2f},
            {0.8f, 0.15f, 0.8f}, p.joint, {0.0f, 0.0f, 90.0f});
  }
  if (sprayer) {
    K::Part(root, "SprayBar", M::Cylinder, {0.0f, -0.85f, 0.6f}, {0.12f, 4.8f, 0.12f}, p.trim, {0.0f, 0.0f, 90.0f});
    K::Part(root, "Hopper", M::BevelBox, {0.0f, -1.0f, 1.6f}, {1.2f, 0.6f, 1.4f}, p.trim);
  }
  Propeller(root, "Propeller", {0.0f, 0.0f, 4.25f}, 2.8f, p);
  Spin(root, {{"Propeller", {0.0f, 0.0f, 1.0f}}}, 6.0f);
}

}  // namespace content
