#include "content/CityCombat.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/models/DragonModel.h"
#include "content/templates/PlayerForms.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/AnimationEventHandler.h"
#include "game/combat/CityActors.h"
#include "game/combat/DragonEnemy.h"
#include "game/combat/DragonNode.h"
#include "game/combat/EnemyRobot.h"
#include "game/combat/HealthBoostingMachine.h"
#include "game/shell/MainMenuManager.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using P = PlayerForms;

namespace {

constexpr float kHealSeconds = 2.0f;

// A burst that flashes up and shrinks to a speck: a hot core and a ring of debris. Winter
// never takes its bursts away, so they must end unseen.
void Explosion(SceneObject& root, const Vector4& hot, const Vector4& debris) {
  P::Part(root, "Fireball", PrimitiveMesh::Sphere, {0.0f, 0.0f, 0.0f}, {2.6f, 2.6f, 2.6f}, hot);
  P::Part(root, "Core", PrimitiveMesh::Sphere, {0.0f, 0.0f, 0.0f}, {1.4f, 1.4f, 1.4f}, Vector4(1.0f, 0.95f, 0.7f, 1.0f));
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 1.0472f;
    P::Part(root, "Debris" + std::to_string(i), PrimitiveMesh::Box, {std::sin(a) * 1.8f, std::cos(a) * 1.8f, 0.0f},
            {0.35f, 0.35f, 0.35f}, debris);
  }
  auto clip = engine::AnimationClip::Make("Burst", 1.5f);
  clip->curves.push_back({"", engine::TransformCurve::Property::LocalScale,
                          {{0.0f, Vector3(0.3f)}, {0.3f, Vector3(1.3f)}, {1.5f, Vector3(0.01f)}}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Burst", clip, 1.0f}};
  controller->defaultState = "Burst";
  root.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
}

void Wreck(SceneObject& root) {
  const Vector4 charred(0.12f, 0.11f, 0.1f, 1.0f);
  P::Part(root, "Hull", PrimitiveMesh::Box, {0.0f, 0.45f, 0.0f}, {1.8f, 0.7f, 4.0f}, charred);
  P::Part(root, "Cabin", PrimitiveMesh::Box, {0.0f, 1.0f, -0.3f}, {1.4f, 0.45f, 1.6f}, charred);
  P::Part(root, "Flames", PrimitiveMesh::Sphere, {0.0f, 1.2f, 0.8f}, {1.2f, 1.0f, 1.2f}, Vector4(1.0f, 0.5f, 0.1f, 1.0f));
  P::Part(root, "Smoke", PrimitiveMesh::Sphere, {0.0f, 2.4f, 0.6f}, {1.8f, 1.2f, 1.8f}, Vector4(0.2f, 0.2f, 0.2f, 0.8f));
}

// A pad with a cross on a post; the robot steps on and a column of light heals it.
void Station(SceneObject& parent, const std::string& name, const Vector3& at) {
  SceneObject& station = parent.GetScene().CreateObject(name, &parent.GetTransform());
  station.GetTransform().SetLocalPosition(at);
  // The pad stands proud of the raised pavement it is put on.
  P::Part(station, "Pad", PrimitiveMesh::Cylinder, {0.0f, 0.17f, 0.0f}, {3.0f, 0.05f, 3.0f}, Vector4(0.1f, 0.6f, 0.3f, 1.0f));
  SceneObject& sign = station.GetScene().CreateObject("Sign", &station.GetTransform());
  P::Part(sign, "Post", PrimitiveMesh::Cylinder, {1.4f, 1.2f, 1.4f}, {0.15f, 1.2f, 0.15f}, Vector4(0.8f, 0.8f, 0.8f, 1.0f));
  P::Part(sign, "CrossUp", PrimitiveMesh::Box, {1.4f, 2.7f, 1.4f}, {0.2f, 0.8f, 0.2f}, Vector4(0.9f, 0.1f, 0.1f, 1.0f));
  P::Part(sign, "CrossSide", PrimitiveMesh::Box, {1.4f, 2.7f, 1.4f}, {0.8f, 0.2f, 0.2f}, Vector4(0.9f, 0.1f, 0.1f, 1.0f));

  SceneObject& beam = P::Part(station, "HealingBeam", PrimitiveMesh::Cylinder, {0.0f, 2.0f, 0.0f}, {2.4f, 2.0f, 2.4f},
                              Vector4(0.4f, 1.0f, 0.6f, 0.45f));
  auto clip = engine::AnimationClip::Make("Heal", kHealSeconds);
  clip->events.push_back({kHealSeconds, "OnHealthBoostCompleteEvent", {}});
  clip->curves.push_back({"", engine::TransformCurve::Property::LocalScale,
                          {{0.0f, Vector3(2.4f, 0.2f, 2.4f)}, {0.5f, Vector3(2.4f, 2.0f, 2.4f)},
                           {kHealSeconds, Vector3(1.6f, 2.0f, 1.6f)}}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Heal", clip, 1.0f}};
  controller->defaultState = "Heal";
  beam.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
  beam.AddComponent<game::AnimationEventHandler>();
  beam.SetActive(false);

  auto& trigger = station.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({3.0f, 3.0f, 3.0f});
  trigger.SetCenter({0.0f, 1.5f, 0.0f});
  auto& machine = station.AddComponent<game::HealthBoostingMachine>();
  machine.boxCollider = &trigger;
  machine.objectsToDisable = {&sign};
  machine.objectsToEnable = {&beam};
}

// The dragon the spawner puts down: the player's dragon model half as big again, crimson (in
// winter frost blue, winter's own), on one box that shots, powers and the free-node test find.
void Dragon(SceneObject& root) {
  constexpr float kScale = 1.5f;
  root.SetTag("Enemy");
  SceneObject& body = root.GetScene().CreateObject("DragonBody", &root.GetTransform());
  body.GetTransform().SetLocalScale(Vector3(kScale));
  const bool winter = game::MainMenuManager::modeIndex == 4;
  DragonModel::Build(body, ModelPalette::Of(winter ? Vector4(0.55f, 0.75f, 0.95f, 1.0f) : Vector4(0.62f, 0.08f, 0.07f, 1.0f)));
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetSize(Vector3(2.4f, 2.2f, 4.6f) * kScale);
  box.SetCenter(Vector3(0.0f, 1.6f, 0.2f) * kScale);
  auto& rigid = root.AddComponent<engine::Rigidbody>();
  rigid.SetKinematic(true);  // it flies itself; a knock-over frees it
  rigid.SetUseGravity(true);
  game::DragonEnemy::Equip(root, Vector3(0.0f, 2.35f, 2.9f) * kScale);
}

}  // namespace

void CityCombat::RegisterTemplates(engine::ObjectTemplates& templates) {
  if (!templates.Has(kEnemyExplosion)) {
    templates.Register(kEnemyExplosion, [](SceneObject& root) {
      Explosion(root, Vector4(1.0f, 0.45f, 0.05f, 0.9f), Vector4(0.25f, 0.25f, 0.28f, 1.0f));
    });
  }
  if (!templates.Has(kWinterEnemyExplosion)) {
    templates.Register(kWinterEnemyExplosion, [](SceneObject& root) {
      Explosion(root, Vector4(0.6f, 0.85f, 1.0f, 0.9f), Vector4(0.95f, 0.97f, 1.0f, 1.0f));
    });
  }
  if (!templates.Has(kCarWreck)) templates.Register(kCarWreck, &Wreck);
  if (!templates.Has(game::CityActors::kDragon)) templates.Register(game::CityActors::kDragon, &Dragon);
  game::EnemyRobot::RegisterTemplates(templates);  // the enemies the spawner puts down
}

void CityCombat::Build(SceneObject& world) {
  RegisterTemplates(engine::Runtime::Current().Templates());
  // On the pavements beside the avenues, a short walk from where the robot lands.
  Station(world, "HealthStation0", {7.5f, 0.0f, -20.0f});
  Station(world, "HealthStation1", {-47.5f, 0.0f, 60.0f});
  // Dragon nodes at crossings round the middle of the city, two blocks out: a dragon rises off
  // the street and has the avenues to fly along.
  SceneObject& lairs = world.GetScene().CreateObject("DragonNodes", &world.GetTransform());
  const Vector3 nodes[] = {{80.0f, 0.0f, 0.0f},  {-80.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 80.0f},  {0.0f, 0.0f, -80.0f},
                           {80.0f, 0.0f, 80.0f}, {-80.0f, 0.0f, -80.0f}, {80.0f, 0.0f, -80.0f}, {-80.0f, 0.0f, 80.0f}};
  int n = 0;
  for (const Vector3& at : nodes) {
    SceneObject& node = world.GetScene().CreateObject("DragonNode" + std::to_string(n++), &lairs.GetTransform());
    node.GetTransform().SetLocalPosition(at);
    node.AddComponent<game::DragonNode>();
  }
}

}  // namespace content
