#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class Selectable;
class SceneObject;
class SphereCollider;
}  // namespace engine

namespace game {

class Tornado;

// The octopus form's two powers: the jump attack's blast and the spin's whirl. Its key frames
// are called by name, on the form's clock.
class OctopusPowerHandler : public engine::Component {
 public:
  static constexpr float kWhirlRadius = 7.0f;

  engine::Handle<engine::Animator> octopusAnimator;
  engine::Handle<Tornado> _tornado;
  engine::Handle<engine::SphereCollider> tornadoSphereCollider;
  engine::Handle<engine::Selectable> spinPowerBtn;

  OctopusPowerHandler();

  // The handler of the octopus form, added on first use.
  static OctopusPowerHandler& Of(engine::SceneObject& octopus);

  void PerformSuperPower(const std::string& _powerName);
  void OnJumpAttackFinish();
  void OnSpinPowerStart();
  void OnSpinPowerFinish();
  void OnSpinPowerBtnClick();

  void OnDeactivate() override;

 private:
  Tornado& Whirl();
};

}  // namespace game
