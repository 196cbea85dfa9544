#include "content/CityPickups.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "content/models/ModelKit.h"
#include "engine/animation/JointRig.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/PickupBurst.h"
#include "game/combat/PickupCollector.h"
#include "game/session/DisablePointer.h"
#include "game/session/MainManager.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;
using M = PrimitiveMesh;
using Rig = engine::JointRig;

namespace {

// Pickups lie beside the traffic lane (2.2 m from a street's middle) and short of the kerb (6 m).
constexpr float kSide = 4.2f;
constexpr float kFloat = 1.1f;  // the shape's middle above the street
constexpr float kCoinSpacing = 3.0f;
constexpr int kCoinsPerTrail = 5;

const Vector4 kGold(1.0f, 0.78f, 0.12f, 1.0f);
const Vector4 kGoldLight(1.0f, 0.9f, 0.35f, 1.0f);
const Vector4 kGem(0.35f, 0.9f, 1.0f, 1.0f);
const Vector4 kGemDeep(0.2f, 0.55f, 1.0f, 1.0f);
const Vector4 kGunMetal(0.2f, 0.21f, 0.24f, 1.0f);
const Vector4 kSteel(0.62f, 0.64f, 0.68f, 1.0f);
const Vector4 kHot(1.0f, 0.5f, 0.1f, 1.0f);

// One puff of sparks per kind of pickup, moved to each pickup as it is taken.
engine::ParticleSystem& Sparks(SceneObject& parent, const std::string& name, const Vector4& colour) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // thrown up
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  ps.playOnActivation = false;
  ps.looping = false;
  ps.emissionEnabled = false;
  ps.startLifetime = 0.6f;
  ps.startSpeed = 5.0f;
  ps.startSize = 0.16f;
  ps.gravity = 9.0f;
  ps.coneAngle = 75.0f;
  ps.maxParticles = 240;
  ps.startColor = colour;
  ps.endColor = Vector4(1.0f, 1.0f, 1.0f, 0.0f);
  return ps;
}

// A pickup: its trigger (out of every ray, so shots and sight lines pass), and a shape that
// turns and bobs so it reads as something to take. `shape` hangs the parts off the spinner.
SceneObject& Pickup(SceneObject& parent, const std::string& name, const char* tag, const Vector3& at,
                    engine::ParticleSystem& burst, float phase, const std::function<void(SceneObject&)>& shape) {
  SceneObject& root = parent.GetScene().CreateObject(name, &parent.GetTransform());
  root.GetTransform().SetLocalPosition(at);
  root.SetTag(tag);
  root.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({1.8f, 2.4f, 1.8f});
  trigger.SetCenter({0.0f, 1.2f, 0.0f});
  SceneObject& spinner = K::Joint(root, "Spinner", {0.0f, kFloat, 0.0f});
  shape(spinner);
  auto& rig = root.AddComponent<Rig>();
  rig.AddJoint("Spinner", spinner);
  rig.AddMotion({"Spinner", Rig::Drive::Spin, Rig::Wave::Sine, {0.0f, 360.0f, 0.0f}, {}, phase, 0.45f});
  rig.AddMotion({"Spinner", Rig::Drive::Clock, Rig::Wave::Sine, {}, {0.0f, 0.18f, 0.0f}, phase, 0.6f});
  root.AddComponent<game::PickupBurst>().burst = &burst;
  return root;
}

void CoinShape(SceneObject& s) {
  K::Part(s, "Rim", M::Cylinder, {}, {0.9f, 0.06f, 0.9f}, kGold, {90.0f, 0.0f, 0.0f});
  K::Light(s, "Face", M::Cylinder, {}, {0.68f, 0.075f, 0.68f}, kGoldLight, {90.0f, 0.0f, 0.0f});
  K::Part(s, "Mark", M::Box, {}, {0.14f, 0.42f, 0.18f}, kGold);
}

void DiamondShape(SceneObject& s) {
  K::Light(s, "Crown", M::Cone, {0.0f, 0.13f, 0.0f}, {0.85f, 0.26f, 0.85f}, kGem);
  K::Light(s, "Pavilion", M::Cone, {0.0f, -0.3f, 0.0f}, {0.85f, 0.6f, 0.85f}, kGemDeep, {180.0f, 0.0f, 0.0f});
}

// A gatling: a housing, a ring of barrels and a glowing band; `barrels` is where the barrels hang.
SceneObject& GatlingShape(SceneObject& s, float scale) {
  K::Part(s, "Housing", M::Cylinder, {0.0f, 0.0f, -0.12f * scale}, Vector3(0.32f, 0.2f, 0.32f) * scale, kGunMetal,
          {90.0f, 0.0f, 0.0f});
  K::Light(s, "Band", M::Cylinder, {0.0f, 0.0f, 0.06f * scale}, Vector3(0.36f, 0.035f, 0.36f) * scale, kHot,
           {90.0f, 0.0f, 0.0f});
  SceneObject& barrels = K::Joint(s, "Barrels", {0.0f, 0.0f, 0.1f * scale});
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 1.0472f;
    K::Part(barrels, "Barrel" + std::to_string(i), M::Cylinder,
            Vector3(std::cos(a) * 0.09f, std::sin(a) * 0.09f, 0.25f) * scale, Vector3(0.055f, 0.3f, 0.055f) * scale,
            kSteel, {90.0f, 0.0f, 0.0f});
  }
  return barrels;
}

// The gun itself, big, over a glowing disc that marks it as a power-up.
void MiniGunShape(SceneObject& s) {
  GatlingShape(s, 1.8f);
  K::Part(s, "Drum", M::BevelBox, {0.4f, -0.05f, -0.2f}, {0.26f, 0.42f, 0.42f}, Vector4(0.75f, 0.12f, 0.1f, 1.0f));
  K::Light(s, "Disc", M::Cylinder, {0.0f, -0.55f, 0.0f}, {1.3f, 0.03f, 1.3f}, kHot);
}

// The power-up's gun over the robot's right shoulder, hidden until taken; its barrels turn. It
// hangs from the robot itself, not its model: the robot carries it, whatever model it wears.
SceneObject* ShoulderGun(SceneObject& robot) {
  SceneObject* body = K::FindPart(robot, "Body");
  if (body == nullptr) return nullptr;
  const engine::Transform& b = body->GetTransform();
  const Vector3 size = b.LocalScale();
  const Vector3 shoulder = b.LocalPosition() + Vector3(size.x * 0.3f, size.y * 0.5f + 0.22f, -size.z * 0.1f);
  SceneObject& gun = K::Joint(robot, "PowerMiniGun", shoulder);
  K::Part(gun, "Mount", M::BevelBox, {0.0f, -0.15f, -0.1f}, {0.16f, 0.16f, 0.24f}, kGunMetal);
  SceneObject& barrels = GatlingShape(gun, 1.25f);
  if (auto* rig = robot.GetComponent<Rig>()) {
    rig->AddJoint("PowerMiniGunBarrels", barrels);
    rig->AddMotion({"PowerMiniGunBarrels", Rig::Drive::Spin, Rig::Wave::Sine, {0.0f, 0.0f, 360.0f}, {}, 0.0f, 3.0f});
  }
  gun.SetActive(false);
  return &gun;
}

// The HUD's bar while the power-up lasts, draining with its time; its time runs on in another
// form, as the robot's gun stays up for its return.
SceneObject* GunBar(game::MainManager& main) {
  SceneObject* hud = main.hud.Get();
  if (hud == nullptr) return nullptr;
  // Under the health bar in the top left corner, with the other figures of the robot.
  SceneObject& bar = UiBuilder::Panel(*hud, "GunBar", {-470, 85, 320, 34}, Vector4(0.0f, 0.0f, 0.0f, 0.45f));
  UiBuilder::Label(bar, "GunBarLabel", "Mini gun", {-100, 0, 110, 30}, 20.0f, UiBuilder::kAccent);
  engine::Slider& time =
      UiBuilder::Bar(bar, "GunTime", {55, 0, 180, 14}, static_cast<float>(game::PickupCollector::kMiniGunSeconds));
  time.SetColours(Vector4(0.15f, 0.08f, 0.02f, 0.8f), kHot, Vector4(0.0f));
  bar.SetActive(false);
  return &bar;
}

void GunUpgradeBanner(game::MainManager& main) {
  SceneObject* hud = main.hud.Get();
  if (hud == nullptr || main.gunUpgrade) return;
  SceneObject& banner =
      UiBuilder::Label(*hud, "GunUpgrade", "Mini guns up!", {0, 120, 500, 50}, 34.0f, UiBuilder::kAccent).Owner();
  banner.AddComponent<game::DisablePointer>().seconds = 2.0f;
  banner.SetActive(false);
  main.gunUpgrade = &banner;
}

void Collectors(game::MainManager& main) {
  SceneObject* bar = GunBar(main);
  for (const auto& r : main.Robot) {
    SceneObject* robot = r.Get();
    if (robot == nullptr) continue;
    auto& collector = robot->AddComponent<game::PickupCollector>();
    collector.isRobot = true;
    collector.miniGun = ShoulderGun(*robot);
    collector.gunBar = bar;
  }
  std::vector<game::MainManager::Object> others = {main.dragon, main.Dino, main.octopus, main.flyingCar};
  others.insert(others.end(), main.Car.begin(), main.Car.end());
  others.insert(others.end(), main.CarTwo.begin(), main.CarTwo.end());
  for (const auto& f : others) {
    if (SceneObject* form = f.Get()) form->AddComponent<game::PickupCollector>();
  }
}

// Over each ramp, the volume whose entry pays the bonus: the ramp itself stays solid to drive on.
void RampBonuses(SceneObject& world) {
  std::vector<SceneObject*> ramps;
  for (engine::Transform* child : world.GetTransform().Children()) {
    if (child->Owner().CompareTag("Ramps")) ramps.push_back(&child->Owner());
  }
  for (SceneObject* ramp : ramps) {
    const engine::Transform& t = ramp->GetTransform();
    SceneObject& bonus = world.GetScene().CreateObject(ramp->Name() + "Bonus", &world.GetTransform());
    bonus.GetTransform().SetPositionAndRotation(t.Position(), t.Rotation());
    bonus.SetTag("Ramps");
    bonus.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
    auto& trigger = bonus.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    const Vector3 size = t.LocalScale();
    trigger.SetSize({size.x, 2.0f, size.z});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
  }
}

}  // namespace

void CityPickups::Build(SceneObject& world, game::MainManager& main) {
  Collectors(main);
  GunUpgradeBanner(main);
  RampBonuses(world);

  SceneObject& root = world.GetScene().CreateObject("Pickups", &world.GetTransform());
  engine::ParticleSystem& coinSparks = Sparks(root, "CoinSparks", kGoldLight);
  engine::ParticleSystem& gemSparks = Sparks(root, "DiamondSparks", kGem);
  engine::ParticleSystem& gunSparks = Sparks(root, "MiniGunSparks", kHot);
  int n = 0;
  auto phase = [&n] { return static_cast<float>(n % 7) * 0.13f; };

  // Trails of coins along the streets, mid-block, beside the lane: the first one a few steps
  // from where the robot lands. {first coin, step between coins}.
  struct Trail {
    Vector3 from, step;
  };
  const Trail trails[] = {
      {{-kSide, 0.0f, 2.0f}, {0.0f, 0.0f, kCoinSpacing}},           // the middle avenue, ahead of the start
      {{40.0f + kSide, 0.0f, 54.0f}, {0.0f, 0.0f, kCoinSpacing}},   // east avenue, north
      {{-40.0f + kSide, 0.0f, 14.0f}, {0.0f, 0.0f, kCoinSpacing}},  // west avenue, clear of its ramp
      {{80.0f - kSide, 0.0f, -26.0f}, {0.0f, 0.0f, kCoinSpacing}},
      {{14.0f, 0.0f, 40.0f + kSide}, {kCoinSpacing, 0.0f, 0.0f}},   // cross streets
      {{-66.0f, 0.0f, -40.0f - kSide}, {kCoinSpacing, 0.0f, 0.0f}},
      {{14.0f, 0.0f, -80.0f + kSide}, {kCoinSpacing, 0.0f, 0.0f}},
      {{-26.0f, 0.0f, 80.0f + kSide}, {kCoinSpacing, 0.0f, 0.0f}},
  };
  for (const Trail& trail : trails) {
    for (int i = 0; i < kCoinsPerTrail; ++i, ++n) {
      Pickup(root, "Coin" + std::to_string(n), "Coin", trail.from + trail.step * static_cast<float>(i), coinSparks,
             phase(), &CoinShape);
    }
  }
  // Diamonds, one at a time and further apart: one beside the start's power-up, the rest out in the city.
  const Vector3 diamonds[] = {{kSide, 0.0f, 14.0f},           {-60.0f, 0.0f, kSide},
                              {100.0f, 0.0f, -kSide},         {-80.0f - kSide, 0.0f, -60.0f},
                              {60.0f, 0.0f, 80.0f + kSide},   {-20.0f, 0.0f, -120.0f + kSide}};
  int d = 0;
  for (const Vector3& at : diamonds) {
    Pickup(root, "Diamond" + std::to_string(d++), "Diamond", at, gemSparks, phase(), &DiamondShape);
    ++n;
  }
  // The power-ups: one in sight of the start, two further out.
  const Vector3 guns[] = {{kSide, 0.0f, 6.0f}, {-kSide, 0.0f, -100.0f}, {-100.0f, 0.0f, 40.0f + kSide}};
  int g = 0;
  for (const Vector3& at : guns) {
    Pickup(root, "MiniGunPowerUp" + std::to_string(g++), "MiniGunParticle", at, gunSparks, phase(), &MiniGunShape)
        .GetComponent<game::PickupBurst>()
        ->count = 40;
    ++n;
  }
}

}  // namespace content
