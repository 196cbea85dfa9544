#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {
class CharacterHealth;
class HealthHud;
}  // namespace kits

namespace game {

// On each of the player's forms: the forms share one life. Whichever of a form's two health
// values changed (the kit's health, which the HUD bar shows, or the damage receiver's hit
// points, which fail the level at 0) is copied to the robot, the monster truck, both cars and
// the octopus. The flying car and the dino push their losses to those five but are never
// updated from them.
class HealthManager : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  Object octopus;
  Object bus;         ///< the monster truck
  Object car;         ///< taken when the scene starts: the session's truck of the chosen skin
  Object carTwo;      ///< taken when the scene starts: the session's car of the chosen robot
  Object flyingCar;
  Object Dino;
  std::vector<Object> thirdPerson;  ///< the robots; the chosen robot model's one is the robot form
  bool isThirdPerson = false, isOctopus = false, isBus = false, isCar = false, isCarTwo = false,
       isFlyingCar = false, isDino = false;
  engine::Handle<kits::HealthHud> hud;

  HealthManager();

  // The kit's health of this form changed (its damage event): push it to the others.
  void damageReceived();
  // This form's hit points changed: push them to the others.
  void damageReceivedTraffic();

  // The robot form: thirdPerson at the chosen robot model, or nullptr.
  engine::SceneObject* Robot() const;

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  void TakeFormsFromSession();
  void RefreshHud(engine::SceneObject* from);
};

}  // namespace game
