#include "kits/car_physics/Buoyancy.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {
namespace {

constexpr float kReach = 12.0f;  // metres round the body a water volume is looked for

}  // namespace

bool Buoyancy::SurfaceAt(const engine::Vector3& point, const std::vector<engine::BoxCollider*>& waters, float& height) {
  bool found = false;
  for (engine::BoxCollider* water : waters) {
    const engine::Transform& t = water->GetTransform();
    const engine::Vector3 local = t.InverseTransformPoint(point) - water->Center();
    const engine::Vector3 half = water->Size() * 0.5f;
    // Above the top counts too (a point lifted by a wave of its own), but not beside the box.
    if (std::abs(local.x) > half.x || std::abs(local.z) > half.z || local.y < -half.y) continue;
    const float top = t.TransformPoint(water->Center() + engine::Vector3(0.0f, half.y, 0.0f)).y;
    if (!found || top > height) height = top;
    found = true;
  }
  return found;
}

void Buoyancy::FindWaters(const engine::Rigidbody& body) {
  waters_.clear();
  for (engine::Collider* c : engine::Physics::OverlapSphere(body.Position(), kReach, engine::LayerMasks::kEverything,
                                                            engine::QueryTriggers::Collide)) {
    if (!c->IsTrigger() || !c->Owner().CompareTag("Water")) continue;
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) waters_.push_back(box);
  }
}

void Buoyancy::OnPhysicsStep() {
  auto* body = Owner().GetComponent<engine::Rigidbody>();
  if (body == nullptr || !body->IsRegistered() || body->IsKinematic() || floatPoints.empty()) return;
  FindWaters(*body);
  inWater_ = false;
  if (waters_.empty()) return;
  const float g = -engine::Physics::Gravity().y;
  const float share = body->Mass() * g / static_cast<float>(floatPoints.size());
  const float pointMass = body->Mass() / static_cast<float>(floatPoints.size());
  const engine::Transform& t = GetTransform();
  int wet = 0;
  for (const engine::Vector3& local : floatPoints) {
    const engine::Vector3 point = t.TransformPoint(local);
    float top = 0.0f;
    if (!SurfaceAt(point, waters_, top) || point.y >= top) continue;
    ++wet;
    // A spring from the surface: its share of the weight at `draft` deep, more the deeper.
    const float depth = top - point.y;
    const float lift = share * std::min(depth / std::max(draft, 0.01f), maxDepthFactor);
    const float heave = body->GetPointVelocity(point).y;
    body->AddForceAtPosition(engine::Vector3(0.0f, lift - heaveDamping * pointMass * heave, 0.0f), point);
  }
  inWater_ = wet > 0;
  if (!inWater_) return;
  float surface = 0.0f;
  if (SurfaceAt(t.Position(), waters_, surface)) surface_ = surface;
  // Water holds a hull back far more than air: its share of the points in decides how much.
  const float wetShare = static_cast<float>(wet) / static_cast<float>(floatPoints.size());
  engine::Vector3 across = body->Velocity();
  across.y = 0.0f;
  body->AddForce(-across * (waterDrag * wetShare), engine::ForceMode::Acceleration);
  body->AddTorque(-body->AngularVelocity() * (waterAngularDrag * wetShare), engine::ForceMode::Acceleration);
}

}  // namespace kits
