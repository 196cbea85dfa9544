/*
 * Catches enemies and vehicles inside a sphere, carries them round and throws them when it is
 * switched off. Build makes the sphere, the funnel and the component; from then on enabling and
 * disabling the component drives the rest. Each frame looks for new targets and then turns this
 * transform, and the caught ones turn with it as its children. Catch fills the caught list, and
 * Fling empties it after undoing the parenting and the switched-off colliders.
 */
#include "game/combat/Tornado.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/messaging/Messages.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/Messages.h"
#include "game/combat/HeldColliders.h"
#include "game/combat/PowerTargets.h"

namespace game {

namespace {
constexpr int kShards = 18;
constexpr float kTurnsPerSecond = 2.5f;
}  // namespace

Tornado& Tornado::Build(engine::SceneObject& robot, float radius) {
  engine::SceneObject& o = robot.GetScene().CreateObject("Tornado", &robot.GetTransform());
  o.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
  auto& sphere = o.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetTrigger(true);
  sphere.SetEnabled(false);
  // The funnel: shards on a widening spiral, shown only while the whirl turns.
  engine::SceneObject& funnel = robot.GetScene().CreateObject("Funnel", &o.GetTransform());
  auto material = std::make_shared<engine::Material>("Whirl", engine::Vector4(0.75f, 0.9f, 1.0f, 0.8f));
  for (int i = 0; i < kShards; ++i) {
    engine::SceneObject& shard = robot.GetScene().CreateObject("WhirlShard" + std::to_string(i), &funnel.GetTransform());
    // Shard 0 sits at height -1.4 with radius 1.2, shard 17 at about 2.38 with radius 7.15. Each
    // is 2.4 radians further round than the one before.
    const float height = -1.4f + 4.0f * static_cast<float>(i) / kShards;
    const float r = 1.2f + 0.35f * static_cast<float>(i);
    const float a = 2.4f * static_cast<float>(i);
    shard.GetTransform().SetLocalPosition({std::sin(a) * r, height, std::cos(a) * r});
    // 57.2958 turns radians into degrees; the extra 90 sets the shard a quarter turn from its
    // angle on the spiral.
    shard.GetTransform().SetLocalEulerAngles({0.0f, a * 57.2958f + 90.0f, 12.0f});
    shard.GetTransform().SetLocalScale({1.6f, 0.12f, 0.35f});
    shard.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::BevelBox).SetMaterial(material);
  }
  Tornado& whirl = o.AddComponent<Tornado>();
  // Filled in only after AddComponent, so an OnCreate run during that call finds no collider; the
  // sphere was already made a disabled trigger above.
  whirl._collider = &sphere;
  whirl.funnel_ = &funnel;
  funnel.SetActive(false);
  return whirl;
}

void Tornado::OnCreate() {
  if (engine::SphereCollider* c = _collider.Get()) {
    c->SetTrigger(true);
    c->SetEnabled(false);
  }
  SetEnabled(false);
}

void Tornado::OnActivate() {
  if (engine::SphereCollider* c = _collider.Get()) c->SetEnabled(true);
  if (engine::SceneObject* f = funnel_.Get()) f->SetActive(true);
}

void Tornado::OnDeactivate() {
  if (engine::SphereCollider* c = _collider.Get()) c->SetEnabled(false);
  if (engine::SceneObject* f = funnel_.Get()) f->SetActive(false);
  Fling();
}

void Tornado::OnFrame() {
  CatchWhatEntered();
  Spin(engine::Time::DeltaTime());
}

// Asked of the world each frame rather than left to trigger contacts: kinematic cars and
// enemies entering a kinematic volume are caught the same way. Enemy robots walk as triggers,
// so triggers count.
void Tornado::CatchWhatEntered() {
  engine::SphereCollider* volume = _collider.Get();
  if (volume == nullptr) return;
  const engine::Vector3 centre = GetTransform().Position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, volume->Radius(), engine::LayerMasks::kEverything,
                                                            engine::QueryTriggers::Collide)) {
    // Enabled is asked inside the loop because Catch switches colliders off while the list is
    // still being walked: a target's second collider is then skipped here.
    if (!c->IsEnabled() || !PowerTargets::IsEnemyOrVehicle(c->Owner())) continue;
    const bool vehicle = c->Owner().CompareTag("Vehicle");
    engine::SceneObject& target = PowerTargets::TargetOf(*c);
    // A target already held (its colliders are off) is never caught twice.
    if (std::any_of(caught.begin(), caught.end(), [&](const auto& h) { return h.Get() == &target; })) continue;
    Catch(target, vehicle);
  }
}

void Tornado::Catch(engine::SceneObject& target, bool vehicle) {
  caught.emplace_back(&target);
  HeldColliders::SwitchOff(target, true);
  PowerTargets::Seize(target, vehicle);
  // As a child of the whirl the target is carried round by Spin without being moved itself.
  target.GetTransform().SetParent(&GetTransform(), true);
}

void Tornado::Fling() {
  // The facing comes from the fighter, not from this transform, whose heading Spin keeps changing.
  const engine::Vector3 forward = PowerTargets::FighterOf(GetTransform()).Forward();
  // A forward of almost no length cannot be normalized, so +Z stands in for it.
  const engine::Vector3 facing = glm::length(forward) > 1e-5f ? glm::normalize(forward) : engine::Vector3(0, 0, 1);
  for (const auto& handle : caught) {
    engine::SceneObject* target = handle.Get();
    if (target == nullptr) continue;  // destroyed while held
    target->GetTransform().SetParent(nullptr, true);
    // Solid again before it flies, or it would fall through the street.
    HeldColliders::Restore(*target);
    if (auto* body = target->GetComponent<engine::Rigidbody>()) {
      body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    }
    const float strength = target->CompareTag("Enemy") ? kEnemyFling : kVehicleFling;
    engine::SendMessage(*target, messages::ApplyForce, facing * strength);
  }
  // Emptied so that the next whirl can catch the same targets again.
  caught.clear();
}

void Tornado::Spin(float dt) {
  // 900 degrees a second: a 0.02 s frame adds 18, so 350 becomes 368 and wraps to 8. Wrapping
  // keeps the float small and precise however long the whirl runs.
  angle_ = std::fmod(angle_ + 360.0f * kTurnsPerSecond * dt, 360.0f);
  GetTransform().SetLocalEulerAngles({0.0f, angle_, 0.0f});
}

}  // namespace game
