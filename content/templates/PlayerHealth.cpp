#include "content/templates/PlayerHealth.h"

#include "content/templates/PlayerForms.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/DamageManager.h"
#include "game/combat/HealthManager.h"
#include "kits/third_person/CharacterHealth.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector4;

namespace {

// Flames over the wreck of a form: a few glowing blobs, hidden until the form dies.
SceneObject& Fire(SceneObject& form) {
  SceneObject& fire = form.GetScene().CreateObject("DeathFire", &form.GetTransform());
  PlayerForms::Part(fire, "Flame", PrimitiveMesh::Sphere, {0.0f, 1.2f, 0.0f}, {1.4f, 1.8f, 1.4f},
                    Vector4(1.0f, 0.45f, 0.05f, 1.0f));
  PlayerForms::Part(fire, "FlameCore", PrimitiveMesh::Sphere, {0.2f, 1.0f, 0.1f}, {0.9f, 1.2f, 0.9f},
                    Vector4(1.0f, 0.85f, 0.2f, 1.0f));
  PlayerForms::Part(fire, "Smoke", PrimitiveMesh::Sphere, {-0.1f, 2.6f, 0.0f}, {1.6f, 1.0f, 1.6f},
                    Vector4(0.15f, 0.15f, 0.15f, 0.8f));
  fire.SetActive(false);
  return fire;
}

}  // namespace

void PlayerHealth::Equip(SceneObject& form, Form which) {
  form.AddComponent<kits::CharacterHealth>();
  auto& receiver = form.AddComponent<game::DamageManager>();
  receiver.isPlayer = true;
  receiver.fire = &Fire(form);
  auto& shared = form.AddComponent<game::HealthManager>();
  shared.isThirdPerson = which == Form::robot;
  shared.isOctopus = which == Form::octopus;
  shared.isCar = which == Form::truck;  // the session's Car list holds the trucks
  shared.isCarTwo = which == Form::car;
  shared.isFlyingCar = which == Form::flyingCar;
  shared.isDino = which == Form::dino;
  // The dragon carries no flag: like the flying car, it passes its losses on.
}

}  // namespace content
