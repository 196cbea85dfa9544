#include "game/combat/EnemyCar.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/messaging/Messages.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/Messages.h"
#include "game/combat/ActorBody.h"
#include "game/combat/PlayerLookup.h"
#include "game/session/MainManager.h"

namespace game {

namespace {
// A new path only once the player has moved this far from the last one.
constexpr float kReplanMetres = 0.5f;
// The beam runs this far under the car's origin, along its nose.
constexpr float kBeamDrop = 0.5f;
constexpr float kShownBeam = 40.0f;  // metres of it drawn; the ray reaches kBeamLength
// The chassis' origin stands 0.6 m above the ground, the car's 0.9 m higher.
constexpr float kChassisDrop = -0.9f;
}  // namespace

EnemyCar::EnemyCar() {
  ExposeMethod("StartFire", [this] { StartFire(); });
  ExposeMethod("EndFire", [this] { EndFire(); });
  ExposeMethod<float>("EnemyCarHealthHandler", [this](const float& val) { EnemyCarHealthHandler(val); });
  // It has no damage receiver: a shot's hit lands here.
  engine::ReceiveMessage(*this, messages::ApplyDamage,
                         [this](const DamagePack& d) { EnemyCarHealthHandler(static_cast<float>(d.Damage)); });
}

void EnemyCar::TakeDamage(const kits::DamageRecord& damage) { EnemyCarHealthHandler(static_cast<float>(damage.damageValue)); }

void EnemyCar::OnSceneStart() {
  isDead = false;
  agent = Owner().GetComponent<engine::NavMeshAgent>();
  player = PlayerLookup::Tagged();
}

void EnemyCar::ShowLaser(bool shown) {
  if (engine::SceneObject* beam = laser.Get()) beam->SetActive(shown);
}

void EnemyCar::OnFrame() {
  if (isDead) {
    canFire = false;
    ShowLaser(false);
    return;
  }
  // No form in play (a transformation): nothing to drive at this frame.
  engine::SceneObject* target = PlayerLookup::Tagged();
  player = target;
  if (target == nullptr) return;
  const engine::Vector3 at = target->GetTransform().Position();
  if (engine::NavMeshAgent* a = agent.Get(); a != nullptr && a->IsActiveAndEnabled() && a->IsOnNavMesh()) {
    if (!a->HasPath() || glm::length(a->Destination() - at) > kReplanMetres) a->SetDestination(at);
  }
  const float d = glm::length(at - GetTransform().Position());
  if (d < kFireRange && !called) {
    InvokeRepeating("StartFire", 0.0, kBurstEvery);
    called = true;
    engine::Log::Info("calling");
  } else if (d > kFireRange) {
    called = false;
    CancelInvoke("StartFire");
  }
  if (!canFire) return;
  engine::RaycastHit hit;
  const engine::Vector3 from = GetTransform().Position() - engine::Vector3(0.0f, kBeamDrop, 0.0f);
  if (!engine::Physics::Raycast(from, GetTransform().Forward(), hit, kBeamLength) || hit.transform == nullptr) return;
  engine::SceneObject& struck = hit.transform->Owner();
  engine::Log::Debug("laser car beam on " + struck.Name());
  // The beam burns the player's form itself; it passes over everything else.
  if (!struck.CompareTag("Player")) return;
  if (MainManager* main = MainManager::instance.Get()) main->ReducePlayerHealth(kBeamDamage);
}

void EnemyCar::StartFire() {
  canFire = true;
  ShowLaser(true);
  Invoke("EndFire", kBurstSeconds);
}

void EnemyCar::EndFire() {
  canFire = false;
  ShowLaser(false);
}

void EnemyCar::EnemyCarHealthHandler(float val) {
  currentHealth -= val;
  if (engine::Image* bar = health.Get()) bar->SetFillAmount(currentHealth / 100.0f);
  if (currentHealth > 0.0f || isCalled) return;
  if (MainManager* main = MainManager::instance.Get()) main->EnemyKilled(100);
  isCalled = true;
  isDead = true;
  // A dead car's beam stays off: no more bursts.
  CancelInvoke("StartFire");
  FallApart();
  if (auto* sound = Owner().GetComponent<engine::AudioSource>()) sound->Play();
  engine::Destroy(&Owner(), kRemoveSeconds);
}

void EnemyCar::FallApart() {
  engine::Transform& self = GetTransform();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::SceneObject& piece = self.GetChild(static_cast<std::ptrdiff_t>(i)).Owner();
    auto* body = piece.GetComponent<engine::Rigidbody>();
    if (body == nullptr) continue;
    for (engine::Collider* c : piece.GetComponents<engine::Collider>()) c->SetEnabled(true);
    body->SetKinematic(false);
  }
}

void EnemyCar::Build(engine::SceneObject& car) {
  car.SetTag("Enemy");
  // The car rides under the origin, so the beam (kBeamDrop under it) runs at a robot's waist.
  engine::SceneObject& chassis = engine::CreateObject("Chassis", &car.GetTransform());
  chassis.GetTransform().SetLocalPosition({0.0f, kChassisDrop, 0.0f});
  ActorBody::Car(chassis, 0);
  auto& box = car.AddComponent<engine::BoxCollider>();
  box.SetSize({1.8f, 1.1f, 4.0f});
  box.SetCenter({0.0f, kChassisDrop + 0.25f, 0.0f});
  car.AddComponent<engine::Rigidbody>().SetKinematic(true);  // the agent drives it
  // The panels that come off when it dies, straight under the car.
  for (const char* name : {"Cabin", "Hood"}) {
    engine::Transform* panel = chassis.GetTransform().Find(name);
    if (panel == nullptr) continue;
    panel->SetParent(&car.GetTransform());
    auto& piece = panel->Owner().AddComponent<engine::BoxCollider>();
    piece.SetEnabled(false);
    auto& body = panel->Owner().AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetMass(60.0f);
  }
  engine::SceneObject& beam = engine::CreateObject("Laser", &car.GetTransform());
  beam.GetTransform().SetLocalPosition({0.0f, -kBeamDrop, 2.0f + kShownBeam * 0.5f});
  beam.GetTransform().SetLocalScale({0.08f, 0.08f, kShownBeam});
  auto material = std::make_shared<engine::Material>("LaserBeam", engine::Vector4(1.0f, 0.1f, 0.1f, 0.85f));
  beam.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box).SetMaterial(material);
  beam.SetActive(false);
  auto& agent = car.AddComponent<engine::NavMeshAgent>();
  agent.SetBaseOffset(0.6f - kChassisDrop);
  agent.SetRadius(1.2f);
  agent.SetSpeed(6.0f);
  agent.SetAcceleration(8.0f);
  agent.SetAngularSpeed(150.0f);
  agent.SetStoppingDistance(8.0f);
  car.AddComponent<EnemyCar>().laser = &beam;
}

}  // namespace game
