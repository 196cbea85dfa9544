#include "content/CityFlyRings.h"

#include <cmath>
#include <string>

#include "content/models/ModelKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/activities/FlyRingHandler.h"
#include "game/activities/FlyRingManager.h"
#include "kits/minimap/MinimapMarker.h"

namespace content {

using K = ModelKit;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

const Vector4 kRingColour(1.0f, 0.8f, 0.15f, 1.0f);
constexpr int kSegments = 18;

struct Place {
  Vector3 at;
  float yaw;  ///< degrees: the way through it, 0 along +z
};

// From the jet's pad at the north end of the avenue at x = 80, the way it faces: the first
// where a take-off at full stick climbs through, the next straight on.
const Place kCourse[CityFlyRings::kRings] = {
    {{80.0f, 38.0f, 72.0f}, 180.0f},  {{80.0f, 45.0f, 0.0f}, 180.0f},  {{70.0f, 50.0f, -80.0f}, 210.0f},
    {{0.0f, 55.0f, -100.0f}, 270.0f}, {{-80.0f, 50.0f, -80.0f}, 320.0f}, {{-100.0f, 45.0f, 0.0f}, 0.0f},
    {{-70.0f, 40.0f, 80.0f}, 40.0f},  {{0.0f, 32.0f, 100.0f}, 90.0f},
};

// The rim, in glowing pieces round the opening; nothing in it is solid.
void Rim(SceneObject& ring) {
  const float piece = 2.0f * 3.14159265f * CityFlyRings::kOpening / kSegments;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 360.0f * static_cast<float>(i) / kSegments;
    const float r = glm::radians(a);
    K::Light(ring, "Rim" + std::to_string(i), PrimitiveMesh::Box,
             {std::cos(r) * CityFlyRings::kOpening, std::sin(r) * CityFlyRings::kOpening, 0.0f},
             {0.55f, piece * 1.05f, 0.55f}, kRingColour, {0.0f, 0.0f, a});
  }
}

engine::ParticleSystem& Burst(SceneObject& parent) {
  SceneObject& o = parent.GetScene().CreateObject("RingCollectParticle", &parent.GetTransform());
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  ps.looping = false;
  ps.duration = 0.25f;
  ps.emissionRate = 360.0f;
  ps.startLifetime = 0.9f;
  ps.startSpeed = 9.0f;
  ps.startSize = 0.45f;
  ps.coneAngle = 90.0f;
  ps.startColor = Vector4(1.0f, 0.9f, 0.35f, 1.0f);
  o.SetActive(false);
  return ps;
}

}  // namespace

void CityFlyRings::Build(SceneObject& world) {
  engine::Scene& scene = world.GetScene();
  SceneObject& root = scene.CreateObject("FlyRings", &world.GetTransform());
  auto& manager = root.AddComponent<game::FlyRingManager>();
  const auto chime = engine::AudioClip::Melody("ringCollect", {1047.0f, 1319.0f, 1568.0f, 2093.0f}, 0.07f,
                                               engine::AudioClip::Wave::Sine, 0.35f);
  int n = 0;
  for (const Place& p : kCourse) {
    SceneObject& spot = scene.CreateObject("FlyRing" + std::to_string(++n), &root.GetTransform());
    spot.GetTransform().SetLocalPosition(p.at);
    spot.GetTransform().SetLocalEulerAngles({0.0f, p.yaw, 0.0f});
    spot.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);  // shots and sight lines pass
    // The opening, a little deeper than the jet is long at full speed per physics step.
    auto& opening = spot.AddComponent<engine::BoxCollider>();
    opening.SetTrigger(true);
    opening.SetSize({kOpening * 1.8f, kOpening * 1.8f, 3.0f});
    SceneObject& looks = scene.CreateObject("Ring", &spot.GetTransform());
    Rim(looks);
    looks.AddComponent<kits::MinimapMarker>().colour = kRingColour;
    auto& sound = spot.AddComponent<engine::AudioSource>();
    sound.playOnActivation = false;
    sound.volume = 0.6f;
    auto& handler = spot.AddComponent<game::FlyRingHandler>();
    handler.ring = &looks;
    handler.ringCollectParticle = &Burst(spot).Owner();
    handler._audioSource = &sound;
    handler.ringCollectSound = chime;
    spot.SetActive(false);  // out with the jet
    manager.flyRings.push_back(&spot);
  }
}

}  // namespace content
