#include "game/combat/HealthBoostingMachine.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/HealthManager.h"
#include "game/pickups/SessionVideoOffers.h"
#include "kits/third_person/CharacterHealth.h"

namespace game {

engine::Handle<HealthBoostingMachine> HealthBoostingMachine::instance;

namespace {

void ShowAll(const std::vector<HealthBoostingMachine::Object>& objects, bool show) {
  for (const auto& o : objects) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(show);
  }
}

}  // namespace

HealthBoostingMachine::HealthBoostingMachine() {
  ExposeMethod("PerformHealthRecovery", [this] { PerformHealthRecovery(); });
  ExposeMethod("OnHealthBoostComplete", [this] { OnHealthBoostComplete(); });
  ExposeMethod("EnableCollider", [this] { EnableCollider(); });
}

void HealthBoostingMachine::OnCreate() {
  if (!instance) instance = this;
}

void HealthBoostingMachine::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& visitor = other.Owner();
  if (!visitor.CompareTag("Player")) return;
  // Only the robot form uses a station.
  HealthManager* health = visitor.GetComponent<HealthManager>();
  if (health == nullptr || !health->isThirdPerson) return;
  if (!_thirdPersonController) _thirdPersonController = visitor.GetComponent<kits::CharacterHealth>();
  // A fallen robot has lost the level: nothing brings it back.
  if (kits::CharacterHealth* robot = _thirdPersonController.Get(); robot != nullptr && robot->IsDead()) return;
  // The station heals for a video; a scene that offers none heals at once.
  if (SessionVideoOffers* offers = SessionVideoOffers::instance.Get()) {
    offers->ShowWatchVideoForHealthPanel(Owner());
  } else {
    PerformHealthRecovery();
  }
}

void HealthBoostingMachine::PerformHealthRecovery() {
  if (engine::BoxCollider* trigger = boxCollider.Get()) trigger->SetEnabled(false);
  ShowAll(objectsToDisable, false);
  ShowAll(objectsToEnable, true);
  Invoke("EnableCollider", kReuseSeconds);
}

void HealthBoostingMachine::OnHealthBoostComplete() {
  if (kits::CharacterHealth* robot = _thirdPersonController.Get(); robot != nullptr && !robot->IsDead()) {
    robot->ChangeHealth(robot->MaxHealth());
    // The hit points and the other forms follow the healed robot, or the next hit would bring
    // back the health from before the station.
    if (HealthManager* shared = robot->Owner().GetComponent<HealthManager>()) shared->damageReceived();
  }
  ShowAll(objectsToDisable, true);
  ShowAll(objectsToEnable, false);
}

void HealthBoostingMachine::EnableCollider() {
  if (engine::BoxCollider* trigger = boxCollider.Get()) trigger->SetEnabled(true);
}

}  // namespace game
