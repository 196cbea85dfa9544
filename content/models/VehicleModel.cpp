/*
 * Assembles the car, the truck or the flying car from primitive parts in the palette's colours,
 * with wheels that roll and, on the two ground vehicles, steer. Build takes the measurements from
 * LayoutOf, works out the underside of the body and places the other body parts relative to it.
 * Ends and Wheels add what the kinds have in common, and Wheels also creates the joint rig that
 * Build fetches afterwards for the rotor. The finished parts are then handed to ArtistModels under
 * the name of the kind. Forward is +z throughout.
 */
#include "content/models/VehicleModel.h"

#include "content/models/ArtistModels.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using M = engine::PrimitiveMesh;
using K = ModelKit;

namespace {

const Vector4 kHeadlight(1.0f, 0.95f, 0.75f, 1.0f);
const Vector4 kTaillight(1.0f, 0.12f, 0.1f, 1.0f);

// Lights, grille and bumpers at both ends of a body `length` long whose middle is at `y`.
void Ends(SceneObject& v, float width, float length, float y, const ModelPalette& p, float bumperY) {
  // Each piece is centred just beyond the end of the body, so its face stands proud instead of
  // lying in the same plane and flickering.
  const float front = length * 0.5f;
  K::Part(v, "BumperFront", M::BevelBox, {0.0f, bumperY, front + 0.04f}, {width + 0.06f, 0.2f, 0.26f}, p.trim);
  K::Part(v, "BumperRear", M::BevelBox, {0.0f, bumperY, -front - 0.04f}, {width + 0.06f, 0.2f, 0.26f}, p.trim);
  K::Part(v, "Grille", M::BevelBox, {0.0f, y, front + 0.01f}, {width * 0.42f, 0.18f, 0.06f}, p.joint);
  for (float side : {-1.0f, 1.0f}) {
    // The offsets scale with the width. At 1.85 a headlight is centred 0.63 out and begins at
    // 0.46, clear of the grille, which ends at 0.39.
    const std::string s = side < 0.0f ? "Left" : "Right";
    K::Light(v, "Headlight" + s, M::BevelBox, {side * width * 0.34f, y + 0.04f, front + 0.01f}, {0.34f, 0.14f, 0.07f},
             kHeadlight);
    K::Light(v, "Taillight" + s, M::BevelBox, {side * width * 0.36f, y + 0.04f, -front - 0.01f}, {0.3f, 0.12f, 0.07f},
             kTaillight);
  }
}

}  // namespace

VehicleModel::Layout VehicleModel::LayoutOf(Kind kind) {
  switch (kind) {
    case Kind::Car:
      return {0.7f, 0.95f, 1.3f, 0.2f, -0.5f, 0.36f};
    case Kind::Truck:
      return {1.2f, 1.15f, 1.3f, 0.9f, -0.5f, 0.62f};
    case Kind::FlyingCar:
      return {0.6f, 0.9f, 1.3f, 0.3f, 0.0f, 0.32f};
  }
  // Reached only by a value outside the enum, which gets the car's measurements.
  return {0.7f, 0.95f, 1.3f, 0.2f, -0.5f, 0.36f};
}

void VehicleModel::Build(SceneObject& v, Kind kind, const ModelPalette& p) {
  // Counted before anything is added, so that Replace can tell the children built here from those
  // the vehicle already had.
  const std::size_t builtFrom = v.GetTransform().Children().size();
  const Layout l = LayoutOf(kind);
  // Comes to 0.2 for the car, 0.9 for the truck and 0.8 for the flying car. Changing lift moves
  // the whole body while the wheels stay on the floor.
  const float base = l.floor + 0.5f + l.lift;  // the body's underside
  // Each case must set this, since it is dereferenced after the switch.
  SceneObject* body = nullptr;
  switch (kind) {
    case Kind::Car: {
      body = &K::Part(v, "Body", M::BevelBox, {0.0f, base + 0.3f, 0.0f}, {1.85f, 0.55f, 3.9f}, p.paint);
      K::Part(v, "Cabin", M::BevelBox, {0.0f, base + 0.8f, -0.3f}, {1.55f, 0.5f, 1.9f}, p.glass);
      K::Part(v, "Roof", M::BevelBox, {0.0f, base + 1.06f, -0.35f}, {1.5f, 0.08f, 1.6f}, p.paint);
      K::Part(v, "Hood", M::Wedge, {0.0f, base + 0.64f, 0.95f}, {1.6f, 0.2f, 0.75f}, p.paint);
      K::Part(v, "Spoiler", M::BevelBox, {0.0f, base + 0.78f, -1.78f}, {1.6f, 0.06f, 0.32f}, p.trim);
      K::Part(v, "Stripe", M::Box, {0.0f, base + 0.58f, 0.2f}, {0.36f, 0.02f, 3.2f}, p.accent);
      Ends(v, 1.85f, 3.9f, base + 0.3f, p, base + 0.12f);
      Wheels(v, l, p, false);
      break;
    }
    case Kind::Truck: {
      K::Part(v, "Chassis", M::BevelBox, {0.0f, base - 0.3f, 0.0f}, {1.3f, 0.3f, 3.5f}, p.joint);
      body = &K::Part(v, "Body", M::BevelBox, {0.0f, base + 0.3f, 0.0f}, {1.8f, 0.9f, 3.8f}, p.paint);
      K::Part(v, "Cabin", M::BevelBox, {0.0f, base + 1.05f, -0.35f}, {1.55f, 0.6f, 1.7f}, p.glass);
      K::Part(v, "Roof", M::BevelBox, {0.0f, base + 1.38f, -0.38f}, {1.6f, 0.1f, 1.5f}, p.paint);
      K::Part(v, "Hood", M::Wedge, {0.0f, base + 0.86f, 0.9f}, {1.6f, 0.24f, 0.8f}, p.paint);
      K::Part(v, "LightBar", M::BevelBox, {0.0f, base + 1.5f, -0.1f}, {1.3f, 0.1f, 0.14f}, p.joint);
      for (int i = 0; i < 4; ++i) {
        // Centres at -0.45, -0.15, 0.15 and 0.45: lights 0.2 wide with gaps of 0.1, all within the
        // 1.3 of the bar.
        K::Light(v, "RoofLight" + std::to_string(i), M::BevelBox, {-0.45f + 0.3f * static_cast<float>(i), base + 1.5f, -0.02f},
                 {0.2f, 0.12f, 0.06f}, kHeadlight);
      }
      for (float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0.0f ? "Left" : "Right";
        K::Part(v, "Stack" + s, M::Cylinder, {side * 0.7f, base + 1.2f, -0.95f}, {0.12f, 0.35f, 0.12f}, p.trim);
        for (float end : {-1.0f, 1.0f}) {
          // The height follows the wheel: 0.9 - 0.1 + 0.3 = 1.1, above the top of the tyre at 0.7.
          // A larger wheelSize raises the fender with it.
          K::Part(v, std::string("Fender") + s + (end < 0.0f ? "Rear" : "Front"), M::BevelBox,
                  {side * l.track, base - 0.1f + l.wheelSize * 0.25f, end * l.axle}, {0.7f, 0.12f, 1.35f}, p.joint);
        }
      }
      Ends(v, 1.8f, 3.8f, base + 0.3f, p, base - 0.05f);
      Wheels(v, l, p, true);
      break;
    }
    case Kind::FlyingCar: {
      body = &K::Part(v, "Body", M::BevelBox, {0.0f, base + 0.3f, 0.0f}, {1.8f, 0.6f, 3.8f}, p.paint);
      K::Part(v, "Canopy", M::Sphere, {0.0f, base + 0.72f, -0.15f}, {1.4f, 0.6f, 2.0f}, p.glass);
      K::Part(v, "Nose", M::Wedge, {0.0f, base + 0.66f, 1.35f}, {1.5f, 0.16f, 0.9f}, p.paint);
      for (float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0.0f ? "Left" : "Right";
        K::Part(v, "Fin" + s, M::Wedge, {side * 0.75f, base + 0.75f, -1.6f}, {0.08f, 0.5f, 0.6f}, p.trim);
        K::Light(v, "Thruster" + s, M::Cylinder, {side * 0.55f, base + 0.3f, -1.95f}, {0.3f, 0.05f, 0.3f}, p.accent,
                 {90.0f, 0.0f, 0.0f});
      }
      Ends(v, 1.8f, 3.8f, base + 0.3f, p, base + 0.1f);
      // The rotor folds into the roof; the unfold animation raises and opens it.
      SceneObject& mast = K::Joint(v, "RotorMast", {0.0f, base + 0.75f, -0.2f});
      // The scale applies to everything under the mast, so the 4.5 long blades measure about 0.23
      // while folded.
      mast.GetTransform().SetLocalScale(Vector3(0.05f));
      K::Part(mast, "Mast", M::Cylinder, {0.0f, 0.2f, 0.0f}, {0.16f, 0.22f, 0.16f}, p.trim);
      // A joint of its own, so the blades can spin while the mast beneath them is raised and
      // scaled.
      SceneObject& rotor = K::Joint(mast, "RotorHub", {0.0f, 0.45f, 0.0f});
      K::Part(rotor, "Rotor", M::BevelBox, {0.0f, 0.0f, 0.0f}, {4.5f, 0.05f, 0.3f}, p.joint);
      K::Part(rotor, "RotorCross", M::BevelBox, {0.0f, 0.0f, 0.0f}, {0.3f, 0.05f, 4.5f}, p.joint);
      K::Light(rotor, "RotorCap", M::Sphere, {0.0f, 0.05f, 0.0f}, {0.3f, 0.16f, 0.3f}, p.accent);
      Wheels(v, l, p, false);
      break;
    }
  }
  K::FollowPaint(v, *body, p.paint);
  // The rig exists because every case has called Wheels; a new kind must do so too, or this
  // dereferences null.
  auto& rig = *v.GetComponent<engine::JointRig>();
  if (kind == Kind::FlyingCar) {
    // Looked up by name, since the reference to the hub ended with its case.
    rig.AddJoint("RotorHub", *K::FindPart(v, "RotorHub"));
    rig.AddMotion({"RotorHub", engine::JointRig::Drive::Spin, engine::JointRig::Wave::Sine, {0.0f, 360.0f, 0.0f}, {},
                   0.0f, 4.0f});
  }
  // Comes last, when all the parts and joints are in place.
  ArtistModels::Replace(kind == Kind::Car ? "Car" : kind == Kind::Truck ? "Truck" : "FlyingCar", v, builtFrom);
}

// Wheels 0 and 1 are the front pair, 2 and 3 the rear, with even numbers on the left. Chunky only
// changes the hubs, from trim to the body's paint.
void VehicleModel::Wheels(SceneObject& v, const Layout& l, const ModelPalette& p, bool chunky) {
  auto& rig = v.AddComponent<engine::JointRig>();
  using D = engine::JointRig::Drive;
  using W = engine::JointRig::Wave;
  const Vector4 tyre(0.08f, 0.08f, 0.09f, 1.0f);
  const float d = l.wheelSize, w = l.tyreWidth;
  const bool steers = l.floor < 0.0f;  // the flying car's wheels fold instead
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const bool front = i < 2;
    // Raised by half the wheel's size, so the tyre just touches the floor. The outer joint steers
    // and the inner one rolls; kept apart, steering turns the rolling axis with the wheel.
    SceneObject& wheel = K::Joint(v, "Wheel" + n, {side * l.track, l.floor + d * 0.5f, front ? l.axle : -l.axle});
    SceneObject& spin = K::Joint(wheel, "WheelSpin" + n, {0.0f, 0.0f, 0.0f});
    // The quarter turn lays the cylinder's axis along the axle, so its y scale sets the width of
    // the tyre.
    K::Part(spin, "Tyre" + n, M::Cylinder, {0.0f, 0.0f, 0.0f}, {d, w * 0.5f, d}, tyre, {0.0f, 0.0f, 90.0f});
    // Slightly wider than the tyre, and the spokes wider again, so each layer shows in front of
    // the one before.
    K::Part(spin, "Hub" + n, M::Cylinder, {side * 0.01f, 0.0f, 0.0f}, {d * 0.56f, w * 0.5f + 0.01f, d * 0.56f},
            chunky ? p.paint : p.trim, {0.0f, 0.0f, 90.0f});
    K::Part(spin, "SpokeA" + n, M::Box, {side * 0.02f, 0.0f, 0.0f}, {w + 0.03f, d * 0.5f, 0.08f}, p.joint);
    K::Part(spin, "SpokeB" + n, M::Box, {side * 0.02f, 0.0f, 0.0f}, {w + 0.03f, 0.08f, d * 0.5f}, p.joint);
    rig.AddJoint("WheelSpin" + n, spin);
    // Rolling takes the wheel's radius, 0.35 for the car, to match the turn to the distance
    // driven; a wheel resized without it would appear to slip.
    rig.AddMotion({"WheelSpin" + n, D::Roll, W::Sine, {}, {}, 0.0f, d * 0.5f});
    if (front && steers) {
      rig.AddJoint("Wheel" + n, wheel);
      // Steering takes the distance between the axles, 2.6 for all three layouts, though only the
      // front wheels of the car and truck get this far.
      rig.AddMotion({"Wheel" + n, D::Steer, W::Sine, {}, {}, 0.0f, 2.0f * l.axle});
    }
  }
}

}  // namespace content
