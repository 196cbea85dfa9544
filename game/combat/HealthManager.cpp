#include "game/combat/HealthManager.h"

#include <cstddef>

#include "engine/core/NumberFormat.h"
#include "engine/scene/World.h"
#include "game/combat/DamageManager.h"
#include "game/session/MainManager.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/third_person/HealthHud.h"

namespace game {

namespace {

using engine::SceneObject;

kits::CharacterHealth* KitOf(SceneObject* form) {
  return form != nullptr ? form->GetComponent<kits::CharacterHealth>() : nullptr;
}

DamageManager* ReceiverOf(SceneObject* form) {
  return form != nullptr ? form->GetComponent<DamageManager>() : nullptr;
}

void SetKit(SceneObject* form, float health) {
  if (kits::CharacterHealth* kit = KitOf(form)) kit->SetCurrentHealth(health);
}

void SetHP(SceneObject* form, float health) {
  if (DamageManager* receiver = ReceiverOf(form)) receiver->HP = static_cast<float>(engine::TruncateToInt(health));
}

// Copying a health value to a form: its kit health, and its hit points as a whole number.
void Copy(SceneObject* form, float health) {
  SetKit(form, health);
  SetHP(form, health);
}

template <typename Items>
SceneObject* Pick(const Items& items, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return items[static_cast<std::size_t>(index)].Get();
}

}  // namespace

HealthManager::HealthManager() {
  ExposeMethod("damageReceived", [this] { damageReceived(); });
  ExposeMethod("damageReceivedTraffic", [this] { damageReceivedTraffic(); });
}

void HealthManager::OnCreate() {
  // The form's own kit health reports its losses here.
  if (kits::CharacterHealth* kit = Owner().GetComponent<kits::CharacterHealth>()) {
    kit->OnDamaged().Subscribe([this] { damageReceived(); }, this);
  }
}

void HealthManager::OnSceneStart() { TakeFormsFromSession(); }

// The session controller knows the forms: the truck of the chosen skin and the car of the
// chosen robot are taken from it, and any form the scene left unset as well.
void HealthManager::TakeFormsFromSession() {
  if (MainManager* main = MainManager::instance.Get()) {
    car = Pick(main->Car, MainManager::Skin());
    carTwo = Pick(main->CarTwo, MainManager::RobotModel());
    if (!bus) bus = car;
    if (!octopus) octopus = main->octopus;
    if (!flyingCar) flyingCar = main->flyingCar;
    if (!Dino) Dino = main->Dino;
    if (thirdPerson.empty()) thirdPerson = main->Robot;
  }
  if (!hud) hud = engine::FirstRegistered<kits::HealthHud>();
}

SceneObject* HealthManager::Robot() const { return Pick(thirdPerson, MainManager::RobotModel()); }

void HealthManager::damageReceived() {
  SceneObject* const robot = Robot();
  SceneObject* source = nullptr;
  if (isBus) {
    source = bus.Get();
  } else if (isCar) {
    source = car.Get();
  } else if (isCarTwo) {
    source = carTwo.Get();
  } else if (isThirdPerson) {
    source = robot;
  } else if (isOctopus) {
    source = octopus.Get();
  } else if (isFlyingCar) {
    source = flyingCar.Get();
  } else if (isDino) {
    source = Dino.Get();
  }
  kits::CharacterHealth* kit = KitOf(source);
  if (kit != nullptr) {
    const float health = kit->CurrentHealth();
    SetHP(source, health);
    for (SceneObject* form : {robot, bus.Get(), car.Get(), carTwo.Get(), octopus.Get()}) {
      if (form != source) Copy(form, health);
    }
  }
  RefreshHud(robot);
  // A kit hit that takes the last health fails the level as a hit on the hit points does.
  if (DamageManager* receiver = ReceiverOf(source); receiver != nullptr && !receiver->isDead && receiver->HP <= 0.0f) {
    receiver->ApplyDamage(0);
  }
}

void HealthManager::damageReceivedTraffic() {
  DamageManager* receiver = Owner().GetComponent<DamageManager>();
  if (receiver == nullptr) return;
  const float hp = receiver->HP;
  SceneObject* const robot = Robot();
  SceneObject* const trucks[] = {bus.Get(), car.Get(), carTwo.Get()};
  if (isBus || isCar || isCarTwo) {
    SceneObject* source = isBus ? trucks[0] : isCar ? trucks[1] : trucks[2];
    SetKit(source, hp);
    Copy(robot, hp);
    for (SceneObject* form : trucks) {
      if (form != source) Copy(form, hp);
    }
    Copy(octopus.Get(), hp);
    RefreshHud(robot);
  } else if (isThirdPerson) {
    SetKit(robot, hp);
    for (SceneObject* form : trucks) Copy(form, hp);
    Copy(octopus.Get(), hp);
    RefreshHud(robot);
  } else if (isOctopus) {
    SetKit(octopus.Get(), hp);
    for (SceneObject* form : trucks) Copy(form, hp);
    Copy(robot, hp);
    RefreshHud(octopus.Get());
  } else {
    // The flying car, the dino and the dragon share their losses like every other form, so
    // that one life is one life whatever was hit; the shared forms never write back to them.
    SetKit(&Owner(), hp);
    for (SceneObject* form : {robot, trucks[0], trucks[1], trucks[2], octopus.Get()}) Copy(form, hp);
    RefreshHud(robot);
  }
}

void HealthManager::RefreshHud(SceneObject* from) {
  kits::HealthHud* bar = hud.Get();
  kits::CharacterHealth* kit = KitOf(from);
  if (bar != nullptr && kit != nullptr) bar->Refresh(*kit);
}

}  // namespace game
