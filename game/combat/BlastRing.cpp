#include "game/combat/BlastRing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace game {

namespace {
constexpr float kStartRadius = 1.0f;
constexpr float kPi = 3.14159265f;
}  // namespace

BlastRing& BlastRing::Spawn(const engine::Vector3& at, float radius, const engine::Vector4& colour) {
  engine::SceneObject& o = engine::CreateObject("BlastRing");
  o.GetTransform().SetPosition(at);
  BlastRing& ring = o.AddComponent<BlastRing>();
  ring.radius = radius;
  ring.Build(colour);
  return ring;
}

void BlastRing::Build(const engine::Vector4& colour) {
  auto material = std::make_shared<engine::Material>("BlastRing", colour);
  material->SetColor("_EmissionColor", colour);
  for (int i = 0; i < kShards; ++i) {
    engine::SceneObject& shard = Owner().GetScene().CreateObject("Shard" + std::to_string(i), &GetTransform());
    shard.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::BevelBox).SetMaterial(material);
  }
  engine::SceneObject& flash = Owner().GetScene().CreateObject("Flash", &GetTransform());
  flash.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere).SetMaterial(material);
  Place();
}

float BlastRing::CurrentRadius() const {
  const float t = std::clamp(age_ / seconds, 0.0f, 1.0f);
  // Fast at first, slowing as it reaches the edge.
  return kStartRadius + (radius - kStartRadius) * (1.0f - (1.0f - t) * (1.0f - t));
}

void BlastRing::Place() {
  const float t = std::clamp(age_ / seconds, 0.0f, 1.0f);
  const float r = CurrentRadius();
  const float fade = 1.0f - t;
  engine::Transform& self = GetTransform();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::Transform& child = self.GetChild(i);
    if (child.Owner().Name() == "Flash") {
      // A short hot pop at the robot's waist: gone in the first quarter, so the ring is seen
      // racing out and the robot is not hidden behind a solid ball.
      const float pop = std::max(0.0f, 1.0f - t / 0.25f);
      child.SetLocalPosition({0.0f, 1.0f, 0.0f});
      child.SetLocalScale(engine::Vector3(std::max(0.01f, 2.5f * pop)));
      continue;
    }
    const float angle = 2.0f * kPi * static_cast<float>(i) / kShards;
    child.SetLocalPosition({std::sin(angle) * r, 0.4f, std::cos(angle) * r});
    child.SetLocalEulerAngles({0.0f, angle * 180.0f / kPi, 0.0f});
    // Each shard spans its share of the ring, thinning as it fades.
    const float length = 2.0f * kPi * r / kShards;
    child.SetLocalScale({length * 0.9f, std::max(0.05f, 0.8f * fade), std::max(0.05f, 0.6f * fade)});
  }
}

void BlastRing::OnFrame() {
  age_ += engine::Time::DeltaTime();
  Place();
  if (age_ >= seconds) engine::Destroy(&Owner());
}

}  // namespace game
