/*
 * Builds three drivable vehicles from simple shapes: a boat, a racing car and a jet. Each builder
 * creates an object under the given parent, adds the visible parts, then the collider, body and
 * controller that move it, and returns it switched off, so the caller has to activate it before
 * use. The height of the origin differs: the boat's is at the water line, the car's half a metre
 * above the road and the jet's on the ground, and every offset below depends on that.
 */
#include "content/templates/PickupVehicles.h"

#include <string>

#include "content/models/ModelKit.h"
#include "content/templates/JetFlight.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/car_physics/BoatController.h"
#include "kits/car_physics/Buoyancy.h"
#include "kits/car_physics/CarController.h"

namespace content {

using K = ModelKit;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

const Vector4 kWhite(0.92f, 0.93f, 0.95f, 1.0f);
const Vector4 kDark(0.12f, 0.12f, 0.14f, 1.0f);
const Vector4 kGlass(0.45f, 0.65f, 0.85f, 1.0f);
const Vector4 kTyre(0.08f, 0.08f, 0.09f, 1.0f);

// Returns the object it was given, so a builder can end with it. It comes last, when all parts are
// attached, and children of an inactive object are inactive too.
SceneObject& Hidden(SceneObject& o) {
  o.SetActive(false);
  return o;
}

}  // namespace

SceneObject& PickupVehicles::Boat(SceneObject& parent) {
  SceneObject& boat = parent.GetScene().CreateObject("PickupBoat", &parent.GetTransform());
  const Vector4 stripe(0.1f, 0.45f, 0.85f, 1.0f);
  const Vector4 deck(0.62f, 0.45f, 0.28f, 1.0f);
  // The origin is at the water line: the hull reaches half a metre under it.
  K::Part(boat, "Hull", PrimitiveMesh::BevelBox, {0.0f, -0.05f, -0.4f}, {2.4f, 0.9f, 5.0f}, kWhite);
  // A square turned by 45 degrees: its half diagonal, 1.7 * 0.707 = 1.2, equals the hull's half
  // width, and it is centred on the hull's front edge at 2.1, so the sides run into a point at
  // 3.3.
  K::Part(boat, "Bow", PrimitiveMesh::BevelBox, {0.0f, 0.0f, 2.1f}, {1.7f, 0.8f, 1.7f}, kWhite, {0.0f, 45.0f, 0.0f});
  K::Part(boat, "Stripe", PrimitiveMesh::Box, {0.0f, 0.15f, -0.4f}, {2.44f, 0.16f, 4.9f}, stripe);
  K::Part(boat, "Deck", PrimitiveMesh::Box, {0.0f, 0.42f, -0.5f}, {2.1f, 0.08f, 4.4f}, deck);
  K::Part(boat, "Cabin", PrimitiveMesh::BevelBox, {0.0f, 0.85f, -0.9f}, {1.6f, 0.8f, 1.6f}, kWhite);
  K::Part(boat, "Windshield", PrimitiveMesh::Box, {0.0f, 0.95f, 0.05f}, {1.5f, 0.55f, 0.08f}, kGlass, {-25.0f, 0.0f, 0.0f});
  K::Part(boat, "Seat", PrimitiveMesh::BevelBox, {0.0f, 0.65f, -2.2f}, {1.4f, 0.4f, 0.6f}, stripe);
  K::Part(boat, "Motor", PrimitiveMesh::BevelBox, {0.0f, 0.25f, -3.05f}, {0.55f, 0.9f, 0.5f}, kDark);
  K::Light(boat, "BowLight", PrimitiveMesh::Sphere, {0.0f, 0.5f, 2.85f}, {0.18f, 0.18f, 0.18f}, Vector4(1.0f, 0.3f, 0.2f, 1.0f));
  auto& hull = boat.AddComponent<engine::BoxCollider>();
  // One box from the hull's underside at -0.5 to 0.5, and from -3.2 to 3.0 along. The cabin and
  // the tip of the bow stay outside it.
  hull.SetSize({2.4f, 1.0f, 6.2f});
  hull.SetCenter({0.0f, 0.0f, -0.1f});
  auto& body = boat.AddComponent<engine::Rigidbody>();
  body.SetMass(900.0f);
  body.SetAngularDrag(0.5f);
  body.SetCanSleep(false);  // the water moves it even when nothing else does
  auto& floats = boat.AddComponent<kits::Buoyancy>();
  // Four corners of the bottom, 0.4 m under the origin: at rest each is `draft` under water.
  floats.floatPoints = {{-1.0f, -0.4f, 2.2f}, {1.0f, -0.4f, 2.2f}, {-1.0f, -0.4f, -2.6f}, {1.0f, -0.4f, -2.6f}};
  floats.draft = 0.35f;
  auto& motor = boat.AddComponent<kits::BoatController>();
  // Two lines of foam opening out from the stern's corners just above the water line, drawn
  // out as the boat picks up speed.
  const Vector4 foam(0.86f, 0.93f, 0.98f, 1.0f);
  for (const float side : {-1.0f, 1.0f}) {
    // At rest the water stands at -0.4 + 0.35 = -0.05 in the boat's space, so -0.02 keeps the foam
    // just clear of it. The opposite yaws turn the lines outwards.
    SceneObject& line = K::Joint(boat, side < 0.0f ? "WakeLeft" : "WakeRight", {side * 1.0f, -0.02f, -3.2f},
                                 {0.0f, side * -20.0f, 0.0f});
    // Centred half its length behind the joint, the strip begins exactly at the joint, so
    // stretching the joint lengthens the foam astern only.
    K::Part(line, "Foam", PrimitiveMesh::Box, {0.0f, 0.0f, -0.5f}, {0.16f, 0.02f, 1.0f}, foam);
    motor.wake.push_back(&line);
  }
  return Hidden(boat);
}

SceneObject& PickupVehicles::RacingCar(SceneObject& parent) {
  SceneObject& car = parent.GetScene().CreateObject("PickupF1", &parent.GetTransform());
  const Vector4 red(0.85f, 0.08f, 0.06f, 1.0f);
  // The origin is half a metre above the road, as the other cars'.
  K::Part(car, "Nose", PrimitiveMesh::BevelBox, {0.0f, -0.12f, 1.3f}, {0.55f, 0.3f, 2.0f}, red);
  K::Part(car, "Body", PrimitiveMesh::BevelBox, {0.0f, -0.05f, -0.5f}, {0.9f, 0.45f, 2.2f}, red);
  K::Part(car, "SidePodLeft", PrimitiveMesh::BevelBox, {-0.6f, -0.12f, -0.5f}, {0.45f, 0.35f, 1.5f}, red);
  K::Part(car, "SidePodRight", PrimitiveMesh::BevelBox, {0.6f, -0.12f, -0.5f}, {0.45f, 0.35f, 1.5f}, red);
  K::Part(car, "Cockpit", PrimitiveMesh::Box, {0.0f, 0.2f, -0.3f}, {0.5f, 0.12f, 0.8f}, kDark);
  K::Part(car, "Helmet", PrimitiveMesh::Sphere, {0.0f, 0.32f, -0.45f}, {0.32f, 0.32f, 0.32f}, Vector4(1.0f, 0.85f, 0.1f, 1.0f));
  K::Part(car, "FrontWing", PrimitiveMesh::Box, {0.0f, -0.3f, 2.35f}, {1.9f, 0.05f, 0.45f}, kDark);
  K::Part(car, "RearWing", PrimitiveMesh::Box, {0.0f, 0.45f, -1.85f}, {1.3f, 0.06f, 0.45f}, red);
  K::Part(car, "RearWingPost", PrimitiveMesh::Box, {0.0f, 0.15f, -1.75f}, {0.08f, 0.55f, 0.2f}, kDark);
  K::Part(car, "EndPlateLeft", PrimitiveMesh::Box, {-0.66f, 0.35f, -1.85f}, {0.04f, 0.35f, 0.5f}, kDark);
  K::Part(car, "EndPlateRight", PrimitiveMesh::Box, {0.66f, 0.35f, -1.85f}, {0.04f, 0.35f, 0.5f}, kDark);
  constexpr float kRadius = 0.34f, kSuspension = 0.22f, kMass = 700.0f;
  // Half the suspension travel is added to the height of a wheel resting on the road: 0.34 - 0.5 +
  // 0.11 = -0.05. The car therefore rides at its intended height with the springs half compressed.
  const float axleY = kRadius - 0.5f + kSuspension * 0.5f;
  for (int i = 0; i < 4; ++i) {
    // Even indices are on the left and the first two are in front: 0 front left, 1 front right, 2
    // rear left, 3 rear right.
    const float x = i % 2 == 0 ? -0.85f : 0.85f;
    const float z = i < 2 ? 1.45f : -1.35f;
    K::Part(car, "Wheel" + std::to_string(i), PrimitiveMesh::Cylinder, {x, axleY, z},
            {kRadius * 2.0f, i < 2 ? 0.3f : 0.4f, kRadius * 2.0f}, kTyre, {0.0f, 0.0f, 90.0f});
    SceneObject& axle = car.GetScene().CreateObject("WheelCollider" + std::to_string(i), &car.GetTransform());
    axle.GetTransform().SetLocalPosition({x, axleY, z});
    auto& w = axle.AddComponent<engine::WheelCollider>();
    w.radius = kRadius;
    w.suspensionDistance = kSuspension;
    // Chosen so that four springs pressed in by half their travel carry the weight: 700 * 9.81 /
    // (4 * 0.11) is about 15,600 N/m. Changing mass or travel keeps this balance.
    w.spring = kMass * 9.81f / (4.0f * kSuspension * 0.5f);
    w.damper = kMass * 3.0f;
  }
  auto& box = car.AddComponent<engine::BoxCollider>();
  // The underside is at -0.275, 0.225 above the road, so the box stays clear even when the springs
  // go from half to fully compressed, another 0.11.
  box.SetSize({1.6f, 0.45f, 4.2f});
  box.SetCenter({0.0f, -0.05f, 0.2f});
  auto& body = car.AddComponent<engine::Rigidbody>();
  body.SetMass(kMass);
  body.SetAngularDrag(1.0f);
  auto& controller = car.AddComponent<kits::CarController>();
  controller.topSpeed = 220.0f;
  // About 16 m/s^2 from a standing start, and 18 braking: it is the fastest thing in the city.
  controller.engineTorque = kMass * 16.0f * kRadius;
  controller.brakeTorque = kMass * 18.0f * kRadius;
  return Hidden(car);
}

SceneObject& PickupVehicles::Jet(SceneObject& parent) {
  SceneObject& jet = parent.GetScene().CreateObject("PickupJet", &parent.GetTransform());
  const Vector4 grey(0.6f, 0.64f, 0.68f, 1.0f);
  const Vector4 trim(0.95f, 0.75f, 0.15f, 1.0f);
  // The origin is under the jet, on the ground it stands on.
  K::Part(jet, "Fuselage", PrimitiveMesh::Capsule, {0.0f, 1.3f, 0.0f}, {1.3f, 4.6f, 1.3f}, grey, {90.0f, 0.0f, 0.0f});
  K::Part(jet, "Nose", PrimitiveMesh::Cone, {0.0f, 1.3f, 4.9f}, {0.9f, 1.4f, 0.9f}, kDark, {90.0f, 0.0f, 0.0f});
  K::Part(jet, "Canopy", PrimitiveMesh::Sphere, {0.0f, 1.95f, 2.1f}, {0.8f, 0.6f, 1.9f}, kGlass);
  // The 12 degree yaw sweeps the wing back. Its end comes to about x = -4.06, z = -0.67, which is
  // where the tip panel is placed, so the two must be changed together.
  K::Part(jet, "WingLeft", PrimitiveMesh::BevelBox, {-2.3f, 1.15f, -0.3f}, {3.6f, 0.14f, 2.2f}, grey, {0.0f, -12.0f, 0.0f});
  K::Part(jet, "WingRight", PrimitiveMesh::BevelBox, {2.3f, 1.15f, -0.3f}, {3.6f, 0.14f, 2.2f}, grey, {0.0f, 12.0f, 0.0f});
  K::Part(jet, "WingTipLeft", PrimitiveMesh::Box, {-4.05f, 1.15f, -0.7f}, {0.12f, 0.16f, 1.4f}, trim);
  K::Part(jet, "WingTipRight", PrimitiveMesh::Box, {4.05f, 1.15f, -0.7f}, {0.12f, 0.16f, 1.4f}, trim);
  K::Part(jet, "TailFin", PrimitiveMesh::BevelBox, {0.0f, 2.5f, -3.3f}, {0.14f, 1.8f, 1.3f}, grey, {-20.0f, 0.0f, 0.0f});
  K::Part(jet, "TailPlaneLeft", PrimitiveMesh::BevelBox, {-1.1f, 1.35f, -3.5f}, {1.6f, 0.1f, 0.9f}, grey);
  K::Part(jet, "TailPlaneRight", PrimitiveMesh::BevelBox, {1.1f, 1.35f, -3.5f}, {1.6f, 0.1f, 0.9f}, grey);
  K::Part(jet, "Stripe", PrimitiveMesh::Box, {0.0f, 1.3f, 0.6f}, {1.34f, 0.2f, 1.2f}, trim);
  K::Light(jet, "Exhaust", PrimitiveMesh::Cylinder, {0.0f, 1.3f, -3.9f}, {0.8f, 0.1f, 0.8f}, Vector4(1.0f, 0.55f, 0.2f, 1.0f),
           {90.0f, 0.0f, 0.0f});
  for (int i = 0; i < 3; ++i) {
    // One leg under the nose and two further back at either side. The wheel centres end up at 0.35
    // - 0.2 = 0.15, which with a radius of 0.175 brings the tyres down to the ground.
    const Vector3 at = i == 0 ? Vector3(0.0f, 0.35f, 3.2f) : Vector3(i == 1 ? -1.2f : 1.2f, 0.35f, -0.6f);
    K::Part(jet, "Gear" + std::to_string(i), PrimitiveMesh::Cylinder, at, {0.1f, 0.7f, 0.1f}, kDark);
    K::Part(jet, "GearWheel" + std::to_string(i), PrimitiveMesh::Cylinder, at - Vector3(0.0f, 0.2f, 0.0f),
            {0.35f, 0.16f, 0.35f}, kTyre, {0.0f, 0.0f, 90.0f});
  }
  // Fit also hangs the engine's sound under the jet, so hiding the jet afterwards covers that as
  // well.
  JetFlight::Fit(jet);  // flown by forces on its body
  return Hidden(jet);
}

}  // namespace content
