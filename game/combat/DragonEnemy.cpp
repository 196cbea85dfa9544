#include "game/combat/DragonEnemy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DragonNode.h"
#include "game/combat/PlayerLookup.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kArrived = 3.0f;       // metres from a waypoint that count as there
constexpr float kLookAhead = 16.0f;    // metres it looks ahead for a building in its way
constexpr float kLookEvery = 0.25f;    // seconds between looks: one ray a dragon, four times a second
constexpr float kClimbStep = 6.0f;     // metres of height it adds while something is ahead
constexpr float kMaxClimb = 40.0f;
constexpr float kOrbitSpeed = 0.35f;   // radians a second round the player
constexpr float kBreathCone = 0.6f;    // cosine of the widest angle off its nose the fire reaches
constexpr float kTakeOffSpeed = 8.0f;
constexpr float kOwnReach = 5.0f;      // metres from its origin past its own body, any way  // metres a second straight up from the node
constexpr float kClearOfNode = 5.0f;   // metres up before it may turn on a player

float Horizontal(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

void DragonEnemy::Equip(engine::SceneObject& dragon, const Vector3& mouth) {
  engine::SceneObject& fire = engine::CreateObject("DragonFire", &dragon.GetTransform());
  // A cone from the mouth, wide end ahead: the tip sits at the mouth.
  fire.GetTransform().SetLocalPose(mouth + Vector3(0.0f, 0.0f, 3.0f), engine::EulerToQuaternion({-90.0f, 0.0f, 0.0f}));
  fire.GetTransform().SetLocalScale({1.6f, 6.0f, 1.6f});
  auto material = std::make_shared<engine::Material>("DragonFire", engine::Vector4(1.0f, 0.45f, 0.05f, 0.85f));
  fire.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cone).SetMaterial(material);
  fire.SetActive(false);
  dragon.AddComponent<DragonEnemy>().flame = &fire;
}

void DragonEnemy::OnSceneStart() {
  home_ = GetTransform().Position();
  waypoint_ = home_ + Vector3(0.0f, cruiseHeight, 0.0f);
  // Dragons from different nodes start their rounds at different places and breathe out of step.
  picks_ = static_cast<unsigned>(std::abs(home_.x) * 7.0f + std::abs(home_.z) * 13.0f) / 40u;
  breathIn_ = 0.5f + 0.37f * static_cast<float>(picks_ % 7u);
}

void DragonEnemy::TakeDamage(const kits::DamageRecord&) {
  if (mode_ != Mode::TakeOff) mode_ = Mode::Attack;
}

void DragonEnemy::ShowFlame(bool shown) {
  engine::SceneObject* fire = flame.Get();
  if (fire != nullptr && fire->IsActiveSelf() != shown) fire->SetActive(shown);
}

void DragonEnemy::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0.0f) return;
  const Vector3 at = GetTransform().Position();
  // No form in play (a transformation): it flies its rounds.
  engine::SceneObject* player = PlayerLookup::Tagged();
  const float d = player != nullptr ? glm::length(player->GetTransform().Position() - at) : 1e9f;
  switch (mode_) {
    case Mode::TakeOff:
      GetTransform().SetPosition(at + Vector3(0.0f, std::min(kTakeOffSpeed * dt, waypoint_.y - at.y), 0.0f));
      if (at.y >= waypoint_.y - 0.5f) {
        mode_ = Mode::Patrol;
        PickNextNode(at);
      }
      if (player != nullptr && d < sightRange && at.y > home_.y + kClearOfNode && RoomToAttack()) mode_ = Mode::Attack;
      break;
    case Mode::Patrol:
      if (player != nullptr && d < sightRange && RoomToAttack()) {
        mode_ = Mode::Attack;
        orbit_ = std::atan2(at.x - player->GetTransform().Position().x, at.z - player->GetTransform().Position().z);
        break;
      }
      Patrol(at, dt);
      break;
    case Mode::Attack:
      if (player == nullptr || d > loseRange) {
        mode_ = Mode::Patrol;
        breathLeft_ = 0.0f;
        ShowFlame(false);
        PickNextNode(at);
        break;
      }
      Attack(*player, at, dt);
      break;
  }
}

bool DragonEnemy::RoomToAttack() const {
  int attacking = 0;
  engine::ForEachRegistered<DragonEnemy>([&](DragonEnemy& d) { attacking += d.mode_ == Mode::Attack ? 1 : 0; });
  return attacking < kMaxAttackers;
}

void DragonEnemy::Patrol(const Vector3& at, float dt) {
  if (Horizontal(waypoint_ - at) < kArrived) PickNextNode(at);
  lookAheadIn_ -= dt;
  if (lookAheadIn_ <= 0.0f) {
    lookAheadIn_ = kLookEvery;
    // A tower in the way: climb over it; the way clear again, come back down in time.
    Vector3 ahead = waypoint_ + Vector3(0.0f, climb_, 0.0f) - at;
    const float length = glm::length(ahead);
    // From its nose: a ray from inside its own body would find the body.
    const Vector3 way = length > 1e-3f ? ahead / length : Vector3(0.0f);
    if (length > kOwnReach && engine::Physics::Raycast(at + way * kOwnReach, way, std::min(length, kLookAhead))) {
      climb_ = std::min(kMaxClimb, climb_ + kClimbStep);
    } else {
      climb_ = std::max(0.0f, climb_ - kClimbStep * 0.25f);
    }
  }
  FlyTo(waypoint_ + Vector3(0.0f, climb_, 0.0f), flySpeed, dt);
}

void DragonEnemy::Attack(const engine::SceneObject& player, const Vector3& at, float dt) {
  const Vector3 target = player.GetTransform().Position();
  orbit_ += kOrbitSpeed * dt;
  const Vector3 spot = target + Vector3(std::sin(orbit_) * circleRadius, circleHeight, std::cos(orbit_) * circleRadius);
  // Fast while far, slower as it settles into its circle.
  const float speed = std::clamp(glm::length(spot - at), flySpeed * 0.35f, flySpeed * 1.4f);
  FlyTo(spot, speed, dt);
  // The nose on the player, wherever the circle takes it.
  Vector3 look = target - GetTransform().Position();
  if (Horizontal(look) > 1e-3f) {
    yaw_ = glm::degrees(std::atan2(look.x, look.z));
    const float pitch = glm::degrees(std::atan2(-look.y, Horizontal(look)));
    GetTransform().SetEulerAngles({std::clamp(pitch, -35.0f, 35.0f), yaw_, 0.0f});
  }
  Breathe(const_cast<engine::SceneObject&>(player), dt);
}

void DragonEnemy::Breathe(engine::SceneObject& player, float dt) {
  if (breathLeft_ > 0.0f) {
    breathLeft_ -= dt;
    if (breathLeft_ <= 0.0f) ShowFlame(false);
    return;
  }
  breathIn_ -= dt;
  if (breathIn_ > 0.0f) return;
  const Vector3 to = player.GetTransform().Position() - GetTransform().Position();
  const float d = glm::length(to);
  if (d > breathRange) {
    breathIn_ = 0.0f;  // ready the moment it is close enough
    return;
  }
  breathIn_ = breathEvery;
  breathLeft_ = breathSeconds;
  ShowFlame(true);
  // The fire finds the player when the player is in front of its nose.
  if (d > 1e-3f && glm::dot(to / d, GetTransform().Forward()) < kBreathCone) return;
  if (DamageManager* receiver = player.GetComponent<DamageManager>()) receiver->ApplyDamage(DamagePack{breathDamage, &Owner()});
}

void DragonEnemy::FlyTo(const Vector3& target, float speed, float dt) {
  engine::Transform& self = GetTransform();
  const Vector3 at = self.Position();
  const Vector3 to = target - at;
  const float d = glm::length(to);
  if (d < 1e-4f) return;
  self.SetPosition(at + to * (std::min(d, speed * dt) / d));
  if (mode_ == Mode::Attack || Horizontal(to) < 1e-3f) return;
  // Turn toward the way it flies, a little at a time, banking into the turn.
  const float want = glm::degrees(std::atan2(to.x, to.z));
  const float delta = std::remainder(want - yaw_, 360.0f);
  yaw_ += std::clamp(delta, -turnSpeed * dt, turnSpeed * dt);
  self.SetEulerAngles({0.0f, yaw_, std::clamp(-delta * 0.4f, -25.0f, 25.0f)});
}

void DragonEnemy::PickNextNode(const Vector3& at) {
  // The nodes in turn, skipping the one it is at: its rounds cover the city's dragon places.
  std::vector<Vector3> places;
  engine::ForEachRegistered<DragonNode>([&](DragonNode& n) { places.push_back(n.GetTransform().Position()); });
  const std::size_t count = places.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3 p = places[(picks_ + i) % count];
    if (Horizontal(p - at) < kArrived * 2.0f) continue;
    picks_ += static_cast<unsigned>(i) + 1u;
    waypoint_ = p + Vector3(0.0f, cruiseHeight, 0.0f);
    return;
  }
  // Nowhere else to go: circle its own place.
  waypoint_ = home_ + Vector3(std::sin(at.x) * 20.0f, cruiseHeight, std::cos(at.z) * 20.0f);
}

}  // namespace game

