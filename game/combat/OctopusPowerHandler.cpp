/*
 * Sets a power's animation trigger and times its effects with delayed calls made by name. The jump
 * attack ends in one blast with a ring; the spin locks its button at once, then switches the whirl
 * on and later off, which frees the button. Putting the form away runs the spin's ending early.
 */
#include "game/combat/OctopusPowerHandler.h"

#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/combat/BlastRing.h"
#include "game/combat/PowersHandler.h"
#include "game/combat/Tornado.h"

namespace game {

namespace {
// Key frames of the octopus's power animations, seconds from the press.
constexpr double kJumpAttackHit = 0.8;
constexpr double kSpinStart = 0.1;
constexpr double kSpinFinish = 1.5;
}  // namespace

// Invoke is given these methods by name, so a name used in PerformSuperPower has to match one
// exposed here.
OctopusPowerHandler::OctopusPowerHandler() {
  ExposeMethod("OnJumpAttackFinish", [this] { OnJumpAttackFinish(); });
  ExposeMethod("OnSpinPowerStart", [this] { OnSpinPowerStart(); });
  ExposeMethod("OnSpinPowerFinish", [this] { OnSpinPowerFinish(); });
}

OctopusPowerHandler& OctopusPowerHandler::Of(engine::SceneObject& octopus) {
  if (auto* h = octopus.GetComponent<OctopusPowerHandler>()) return *h;
  auto& h = octopus.AddComponent<OctopusPowerHandler>();
  h.octopusAnimator = octopus.GetComponentInChildren<engine::Animator>(true);
  return h;
}

// A name other than the two below only sets the animator's trigger; no effect is timed for it.
void OctopusPowerHandler::PerformSuperPower(const std::string& _powerName) {
  if (engine::Animator* a = octopusAnimator.Get()) a->SetTrigger(_powerName);
  if (_powerName == "JumpAttack") {
    Invoke("OnJumpAttackFinish", kJumpAttackHit);
  } else if (_powerName == "Spin") {
    OnSpinPowerBtnClick();
    Invoke("OnSpinPowerStart", kSpinStart);
    Invoke("OnSpinPowerFinish", kSpinFinish);
  }
}

void OctopusPowerHandler::OnJumpAttackFinish() {
  PowersHandler::BlastAt(GetTransform().Position(), Owner());
  BlastRing::Spawn(GetTransform().Position(), PowersHandler::kBlastRadius, engine::Vector4(0.8f, 0.4f, 1.0f, 1.0f));
}

// The first spin builds the whirl and later ones reuse it for as long as the handle still
// resolves. Its collider is kept beside it because start and finish switch the two separately.
Tornado& OctopusPowerHandler::Whirl() {
  if (Tornado* t = _tornado.Get()) return *t;
  Tornado& t = Tornado::Build(Owner(), kWhirlRadius);
  _tornado = &t;
  tornadoSphereCollider = t._collider;
  return t;
}

void OctopusPowerHandler::OnSpinPowerStart() {
  Tornado& t = Whirl();
  t.SetEnabled(true);
  if (auto* c = tornadoSphereCollider.Get()) c->SetEnabled(true);
}

// Reads the stored handle instead of calling Whirl, so ending a spin that never began does not
// build a whirl.
void OctopusPowerHandler::OnSpinPowerFinish() {
  if (Tornado* t = _tornado.Get()) t->SetEnabled(false);
  if (auto* c = tornadoSphereCollider.Get()) c->SetEnabled(false);
  if (engine::Selectable* b = spinPowerBtn.Get()) b->SetInteractable(true);
}

void OctopusPowerHandler::OnSpinPowerBtnClick() {
  if (engine::Selectable* b = spinPowerBtn.Get()) b->SetInteractable(false);
}

void OctopusPowerHandler::OnDeactivate() {
  // Back to the robot mid-spin: the pending key frames die with the form, the button comes back.
  CancelInvoke();
  // CancelInvoke has also dropped the call that ends a spin, so it is made directly; otherwise the
  // button would stay locked.
  OnSpinPowerFinish();
}

}  // namespace game
