/*
 * Assembles a traffic car from child objects for its looks, one box collider, four sprung wheel
 * colliders, a rigid body, a controller and a driver. Build only creates an empty object and
 * passes it to Dress, which does the work and also serves objects made elsewhere. The car is left
 * kinematic with its wheels and controller off, so the driver can move it along the lane until it
 * is switched to driving.
 */
#include "kits/traffic/TrafficCarBuilder.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/car_physics/CarController.h"
#include "kits/traffic/AIVehicle.h"

namespace kits {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// Adds one visible piece as a child, so it follows the car. No collider is added here; the
// bodywork's collision shape is the single box made in Dress.
void Part(SceneObject& car, const char* name, PrimitiveMesh mesh, Vector3 at, Vector3 scale,
          const std::shared_ptr<engine::Material>& material, float roll = 0.0f) {
  SceneObject& o = car.GetScene().CreateObject(name, &car.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(scale);
  if (roll != 0.0f) o.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, roll});
  o.AddComponent<engine::MeshRenderer>(mesh).SetMaterial(material);
}

}  // namespace

TrafficCarBuilder::TrafficCarBuilder() {
  const Vector4 colours[] = {{0.8f, 0.15f, 0.12f, 1.0f}, {0.95f, 0.75f, 0.1f, 1.0f}, {0.15f, 0.35f, 0.75f, 1.0f},
                             {0.9f, 0.9f, 0.9f, 1.0f},   {0.2f, 0.6f, 0.3f, 1.0f},  {0.25f, 0.25f, 0.28f, 1.0f}};
  int n = 0;
  for (const Vector4& c : colours) paints_.push_back(std::make_shared<engine::Material>("TrafficPaint" + std::to_string(n++), c));
  glass_ = std::make_shared<engine::Material>("TrafficGlass", Vector4(0.55f, 0.75f, 0.9f, 1.0f));
  tyre_ = std::make_shared<engine::Material>("TrafficTyre", Vector4(0.08f, 0.08f, 0.08f, 1.0f));
  police_ = std::make_shared<engine::Material>("PolicePaint", Vector4(0.95f, 0.95f, 0.97f, 1.0f));
  siren_ = std::make_shared<engine::Material>("PoliceLights", Vector4(0.15f, 0.3f, 1.0f, 1.0f));
}

TrafficCarBuilder::~TrafficCarBuilder() = default;

SceneObject& TrafficCarBuilder::Build(engine::Scene& scene, engine::Transform* parent, int variant) const {
  SceneObject& car = scene.CreateObject("AIVehicle", parent);
  Dress(car, variant);
  return car;
}

void TrafficCarBuilder::Dress(SceneObject& car, int variant, bool police) const {
  engine::Scene& scene = car.GetScene();
  AIVehicle::PrepareLayers();
  car.SetTag("Vehicle");
  car.SetLayer(AIVehicle::kMovedLayer);  // a new car is moved until it is handed the wheel
  // The sign is dropped and the remainder wraps the variant onto the six paints: 8 and -8 both
  // give paint 2.
  const auto& paint =
      police ? police_ : paints_[static_cast<std::size_t>(variant < 0 ? -variant : variant) % paints_.size()];
  Part(car, "Body", PrimitiveMesh::Box, {0.0f, 0.5f, 0.0f}, {1.8f, 0.6f, 3.8f}, paint);
  Part(car, "Cabin", PrimitiveMesh::Box, {0.0f, 1.05f, -0.3f}, {1.5f, 0.55f, 1.9f}, police ? tyre_ : glass_);
  if (police) Part(car, "LightBar", PrimitiveMesh::Box, {0.0f, 1.42f, -0.3f}, {1.1f, 0.18f, 0.35f}, siren_);
  for (int i = 0; i < 4; ++i) {
    // Even i is the left side, i below 2 the front. The centre lies 0.35 - 0.5 = -0.15 from the
    // origin, so at ride height the wheel's bottom touches the road. The roll lays the cylinder's
    // axis across the car.
    Part(car, "Wheel", PrimitiveMesh::Cylinder,
         {i % 2 == 0 ? -0.95f : 0.95f, kWheelRadius - kRideHeight + 0.0f, i < 2 ? 1.3f : -1.3f},
         {kWheelRadius * 2.0f, 0.2f, kWheelRadius * 2.0f}, tyre_, 90.0f);
  }
  auto& box = car.AddComponent<engine::BoxCollider>();
  box.SetSize({1.8f, 0.6f, 3.8f});
  box.SetCenter({0.0f, 0.5f, 0.0f});
  for (int i = 0; i < 4; ++i) {
    SceneObject& axle = scene.CreateObject("WheelCollider", &car.GetTransform());
    // Mounted at the origin's height: half the suspension travel, 0.15, plus the 0.35 radius
    // equals the 0.5 ride height, so the car rests on its springs at the height it is moved at.
    axle.GetTransform().SetLocalPosition({i % 2 == 0 ? -0.95f : 0.95f, 0.0f, i < 2 ? 1.3f : -1.3f});
    auto& w = axle.AddComponent<engine::WheelCollider>();
    w.radius = kWheelRadius;
    w.suspensionDistance = kSuspension;
    // Four springs at half travel carry the weight: 1200 * 9.81 / (4 * 0.15) = 19620 N/m. Deriving
    // it keeps the resting point when mass or travel changes.
    w.spring = kMass * 9.81f / (4.0f * kSuspension * 0.5f);
    w.damper = kMass * 3.0f;
    w.SetEnabled(false);  // on when the car is driven
  }
  auto& body = car.AddComponent<engine::Rigidbody>();
  body.SetMass(kMass);
  body.SetAngularDrag(1.0f);
  body.SetKinematic(true);
  auto& controller = car.AddComponent<CarController>();
  controller.canControl = false;
  controller.isPlayerVehicle = false;
  controller.topSpeed = 90.0f;
  controller.engineTorque = kMass * 6.0f * kWheelRadius;  // about 6 m/s^2 from a standstill
  // Torque is force times wheel radius: 1200 * 12 * 0.35 = 5040, twice the engine's 2520.
  controller.brakeTorque = kMass * 12.0f * kWheelRadius;
  controller.SetEnabled(false);
  auto& driver = car.AddComponent<AIVehicle>();
  driver.rideHeight = kRideHeight;
}

}  // namespace kits
