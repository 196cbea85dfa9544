/*
 * Runs the robot's powers as timed sequences. A Trigger method, called from a HUD button or a key,
 * starts the animation and schedules key frames by name with Invoke; those methods then strike,
 * catch or fling what physics queries find around the robot, and OnCompleteSuperKick clears the
 * fade panel and effects. Damage goes through the damage receivers and the kit's AI, pushes
 * through messages. A static handle names the robot in play, and OnFrame renews it before reading
 * keys and turning the mini guns.
 */
#include "game/combat/PowersHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/JointRig.h"
#include "engine/physics/Collider.h"
#include "engine/messaging/Messages.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "game/activities/ParachuteController.h"
#include "game/combat/BlastRing.h"
#include "game/combat/DamageManager.h"
#include "game/combat/Pick.h"
#include "game/combat/HeldColliders.h"
#include "game/combat/PowerTargets.h"
#include "game/combat/Tornado.h"
#include "game/combat/TranslateTowardsRobot.h"
#include "game/Messages.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/MainManager.h"
#include "game/shell/MainMenuManager.h"
#include "game/session/SessionObjects.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/touch_controls/TouchControls.h"

namespace game {

// May be empty before a robot is created or after it is gone; instance() is the way to read it, as
// it searches again when the handle is empty.
engine::Handle<PowersHandler> PowersHandler::Instance;
bool PowersHandler::isUsingFlyingChair = false;

namespace {

constexpr int kGunWarMode = 3;
// Key frames of the power animations, seconds from the button.
constexpr double kBlastKeyFrame = 0.6;
constexpr double kJumpAttackEnd = 1.2;
constexpr double kSpinKeyFrame = 0.1;
constexpr double kSpinEnd = 1.1;
constexpr double kFlyHitEnd = 2.5;
constexpr double kHideArmEffects = 2.0;
constexpr double kMagnetKeyFrame = 0.3;
constexpr double kChargeKeyFrame = 1.0;
constexpr double kPickKeyFrame = 0.3;
constexpr double kThrowKeyFrame = 1.5;
constexpr double kHammerKeyFrame = 1.3;
constexpr double kHammerEnd = 1.6;

void SetShown(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

// Invoke and CancelInvoke refer to these methods by string, so a renamed entry must change here
// and at each call that schedules or cancels it. PickOn and PickOff exist because a scheduled call
// carries no argument for ___Pick.
PowersHandler::PowersHandler() {
  ExposeMethod("SuperJumpCollider", [this] { SuperJumpCollider(); });
  ExposeMethod("SuperKickCollider", [this] { SuperKickCollider(); });
  ExposeMethod("SuperSpinCollider", [this] { SuperSpinCollider(); });
  ExposeMethod("SuperCharge", [this] { SuperCharge(); });
  ExposeMethod("PickOn", [this] { ___Pick(1); });
  ExposeMethod("PickOff", [this] { ___Pick(0); });
  ExposeMethod("hammerMagnet", [this] { hammerMagnet(); });
  ExposeMethod("HammerPowerCollider", [this] { HammerPowerCollider(); });
  ExposeMethod("OnCompleteSuperKick", [this] { OnCompleteSuperKick(); });
  ExposeMethod("DisablePowerBtns", [this] { DisablePowerBtns(); });
  ExposeMethod("EnablePowerBtns", [this] { EnablePowerBtns(); });
  // Registered with an empty body: the call that OnCompleteSuperKick schedules has nothing to do
  // on this robot.
  ExposeMethod("HideOctoArmParticle", [] {});
  ExposeMethod("DropParachute", [this] { DropParachute(); });
}

// The search runs only while the handle is empty, and its result is kept. It can still find
// nothing, so callers must check for nullptr.
PowersHandler* PowersHandler::instance() {
  if (!Instance) Instance = engine::FindObjectOfType<PowersHandler>();
  return Instance.Get();
}

void PowersHandler::OnCreate() {
  // The first robot created holds the handle until a robot's OnFrame claims it; later ones do not
  // displace it here.
  if (!Instance) Instance = this;
}

void PowersHandler::OnDeactivate() {
  // A power cut short by a transformation ends here: its pending key frames would strike from
  // a hidden robot.
  CancelInvoke("SuperJumpCollider");
  CancelInvoke("SuperSpinCollider");
  CancelInvoke("hammerMagnet");
  CancelInvoke("SuperCharge");
  CancelInvoke("PickOn");
  CancelInvoke("HammerPowerCollider");
  // Only the current robot lowers the panel, so another build being hidden does not clear it
  // during the power of the one in play.
  if (Instance.Get() == this) ShowFadePanel(false);
}

void PowersHandler::OnFrame() {
  // The robot in play is the current one: the other builds stay hidden.
  Instance = this;
  // Keys are read first, so an M press already counts down its delay in this same frame's
  // TurnMiniGuns.
  ReadKeys();
  TurnMiniGuns(engine::Time::DeltaTime());
}

// --------------------------------------------------------------------------- starting a power

void PowersHandler::TriggerSuperKick() {
  if (Fallen()) return;
  if (auto* animator = Owner().GetComponent<engine::Animator>()) animator->SetTrigger("JumpAttack");
  PlayPose("Power", static_cast<float>(kJumpAttackEnd));
  ShowFadePanel(true);
  Analytics("Ability_JumpAttack");
  // The blast lands at 0.6 s, halfway through the 1.2 s pose, and the end call comes as the pose
  // runs out.
  Invoke("SuperJumpCollider", kBlastKeyFrame);
  Invoke("OnCompleteSuperKick", kJumpAttackEnd);
}

// triggerName must be one of the four names below: only their branches schedule
// OnCompleteSuperKick, which lowers the fade panel raised on the last line.
void PowersHandler::TriggerSuperPower(const std::string& triggerName) {
  if (Fallen()) return;
  if (auto* animator = Owner().GetComponent<engine::Animator>()) animator->SetTrigger(triggerName);
  if (triggerName == "SuperKneeHit") {
    Analytics("Ability_SuperKneeHit");
    PlayPose("Power", static_cast<float>(kJumpAttackEnd));
    Invoke("SuperKickCollider", kBlastKeyFrame);
    Invoke("OnCompleteSuperKick", kJumpAttackEnd);
  } else if (triggerName == "SpinAttack") {
    currentPower = 0;
    SetShown(swurlParticlesVfx, true);
    PlayPose("Attack", static_cast<float>(kSpinEnd));
    // The whirl is on from 0.1 s to 1.1 s after the press, so it has one second to catch things.
    Invoke("SuperSpinCollider", kSpinKeyFrame);
    Invoke("OnCompleteSuperKick", kSpinEnd);
    Analytics("Ability_SpinAttack");
  } else if (triggerName == "SuperFlyHit") {
    currentPower = 1;
    SetShown(electricSparksVfx, true);
    PlayPose("Power", static_cast<float>(kFlyHitEnd));
    // The grab and fling both happen in the one SuperCharge call at 1.0 s; the remaining 1.5 s let
    // the pose play out before the end call.
    Invoke("SuperCharge", kChargeKeyFrame);
    Invoke("OnCompleteSuperKick", kFlyHitEnd);
    Analytics("Ability_SuperFlyHit");
  } else if (triggerName == "PickUp") {
    currentPower = 1;
    SetShown(electricSparksVfx, true);
    PlayPose("Attack", static_cast<float>(kThrowKeyFrame));
    // The hands are enabled from 0.3 s to 1.5 s. The pose stops with the throw, while the end call
    // waits until 2.5 s.
    Invoke("PickOn", kPickKeyFrame);
    Invoke("PickOff", kThrowKeyFrame);
    Invoke("OnCompleteSuperKick", kFlyHitEnd);
    Analytics("Ability_PickUp");
  }
  ShowFadePanel(true);
}

void PowersHandler::TriggerBodyAttack(const std::string& _attackName) {
  // Only the animation is triggered here: no key frame, fade panel or check for a fallen robot.
  if (auto* animator = Owner().GetComponent<engine::Animator>()) animator->SetTrigger(_attackName);
}

void PowersHandler::TriggerHammer() {
  if (Fallen()) return;
  if (auto* animator = Owner().GetComponent<engine::Animator>()) animator->SetTrigger("Hammer");
  PlayPose("Attack", static_cast<float>(kHammerEnd));
  ShowFadePanel(true);
  // The magnet starts its pulls at 0.3 s and the kick lands at 1.3 s, which gives the caught
  // targets one second to be drawn in before they are struck.
  Invoke("hammerMagnet", kMagnetKeyFrame);
  Invoke("HammerPowerCollider", kHammerKeyFrame);
  Invoke("OnCompleteSuperKick", kHammerEnd);
}

void PowersHandler::DropParachute() {
  if (ParachuteController* chute = ParachuteController::instance.Get()) chute->Drop();
}

// The common end of the powers, whichever one ran, so it clears the effects of them all; hiding
// one that is not shown changes nothing.
void PowersHandler::OnCompleteSuperKick() {
  ShowFadePanel(false);
  SetShown(electricSparksVfx, false);
  SetShown(swurlParticlesVfx, false);
  // Switching the whirl off flings what it caught.
  if (Tornado* whirl = Owner().GetComponentInChildren<Tornado>(true)) {
    whirl->SetEnabled(false);
    if (auto* c = whirl->_collider.Get()) c->SetEnabled(false);
  }
  Invoke("HideOctoArmParticle", kHideArmEffects);
}

// --------------------------------------------------------------------------- hits

void PowersHandler::SuperJumpCollider() { BlastHit(true); }
void PowersHandler::SuperKickCollider() { BlastHit(true); }

// Everything around the robot takes the blast; a player form never does. Each object is hurt
// once per collider it has, and its receiver counts its death once.
void PowersHandler::BlastHit(bool withEffect) {
  BlastAt(GetTransform().Position(), Owner());
  if (withEffect) BlastRing::Spawn(GetTransform().Position(), kBlastRadius);
}

void PowersHandler::BlastAt(const engine::Vector3& centre, engine::SceneObject& sender) {
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, kBlastRadius)) {
    engine::SceneObject& o = c->Owner();
    // The collider list is made before any damage is dealt, so an object may no longer be alive
    // when its turn comes.
    if (!o.IsAlive()) continue;
    // Only a receiver on the collider's own object counts here; the parents are not searched,
    // unlike in PowerStick::Strike.
    DamageManager* receiver = PowerTargets::ReceiverOn(o);
    if (receiver != nullptr && !receiver->isPlayer) receiver->ApplyDamage(kBlastDamage);
    // An enemy's receiver hands its hits to the kit's AI itself; anything else gets it here.
    if (receiver == nullptr || !receiver->isEnemy) PowerTargets::HandToAi(o, kBlastDamage, centre, &sender);
  }
}

// Uses a whirl already under the robot, even a disabled one, and builds one only when there is
// none, so the caller gets a valid reference.
Tornado& PowersHandler::Whirl() {
  if (Tornado* whirl = Owner().GetComponentInChildren<Tornado>(true)) return *whirl;
  return Tornado::Build(Owner(), kWhirlRadius);
}

void PowersHandler::SuperSpinCollider() {
  Tornado& whirl = Whirl();
  whirl.SetEnabled(true);
  // The collider is switched along with the whirl itself; OnCompleteSuperKick switches both off
  // again.
  if (auto* c = whirl._collider.Get()) c->SetEnabled(true);
}

// Everything around the robot is seized and flung along its facing at once.
void PowersHandler::SuperCharge() {
  for (engine::Collider* c : engine::Physics::OverlapSphere(GetTransform().Position(), kGrabRadius)) {
    // The tag is read from the collider's own object, before TargetOf moves up to the body or
    // root, which may carry another tag.
    if (!PowerTargets::IsEnemyOrVehicle(c->Owner())) continue;
    const bool vehicle = c->Owner().CompareTag("Vehicle");
    engine::SceneObject& target = PowerTargets::TargetOf(*c);
    // Everything is seized first and flung in a second loop. The list holds handles, so a target
    // that is gone by then reads as nullptr and is skipped.
    caught.emplace_back(&target);
    HeldColliders::SwitchOff(target, false);
    PowerTargets::Seize(target, vehicle);
  }
  const engine::Vector3 forward = GetTransform().Forward();
  // A facing with no length cannot be normalized; the world's z axis stands in for it.
  const engine::Vector3 facing = glm::length(forward) > 1e-5f ? glm::normalize(forward) : engine::Vector3(0, 0, 1);
  for (const auto& handle : caught) {
    engine::SceneObject* target = handle.Get();
    if (target == nullptr) continue;
    target->GetTransform().SetParent(nullptr, true);
    HeldColliders::Restore(*target);
    if (auto* body = target->GetComponent<engine::Rigidbody>()) {
      // Undoes the None that Seize set on a vehicle's body, and sets the same mode on an enemy's.
      body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    }
    // The direction is the robot's facing for all targets, wherever they stood around it; only the
    // strength differs between enemies and the rest.
    engine::SendMessage(*target, messages::ApplyForce, facing * (target->CompareTag("Enemy") ? kEnemyFling : kVehicleFling));
  }
  // Emptied so the next charge does not fling the same targets again.
  caught.clear();
  BlastRing::Spawn(GetTransform().Position(), kGrabRadius, engine::Vector4(0.5f, 0.8f, 1.0f, 1.0f));
  SetShown(electricSparksVfx, false);
  SetShown(electricSparksVfx2, true);
}

// Hands the scene supplied are kept and only an empty handle gets a built one, so repeated calls
// add nothing.
void PowersHandler::BuildHands() {
  if (!CarParent) CarParent = &Pick::Build(Owner(), "CarParent", {0.9f, 1.4f, 1.4f}, 1, 3.0f);
  if (!RoboParent) RoboParent = &Pick::Build(Owner(), "RoboParent", {-0.9f, 1.4f, 1.4f}, 2, 3.0f);
}

void PowersHandler::___Pick(int pick) {
  BuildHands();
  for (Pick* hand : {CarParent.Get(), RoboParent.Get()}) {
    // A pick of 1 switches both hands on, and another value switches both off.
    if (hand != nullptr) hand->SetEnabled(pick == 1);
  }
}

// Made on first use as a child of the robot, 1.5 up and 3 along its local z, so the point moves
// and turns with the robot and pulls keep following it.
engine::SceneObject& PowersHandler::Magnet() {
  if (engine::SceneObject* m = MagnetPos.Get()) return *m;
  engine::SceneObject& m = Owner().GetScene().CreateObject("MagnetPos", &GetTransform());
  m.GetTransform().SetLocalPosition({0.0f, 1.5f, 3.0f});
  MagnetPos = &m;
  return m;
}

// Catches the cars and enemies ahead; each pulled in by its own magnet pull.
void PowersHandler::hammerMagnet() {
  engine::SceneObject& magnet = Magnet();
  // The box starts at the magnet and sweeps along the robot's facing, but the identity rotation
  // keeps its sides on the world axes however the robot is turned. Triggers are hit too.
  const auto hits = engine::Physics::BoxCastAll(magnet.GetTransform().Position(), engine::Vector3(kMagnetReach),
                                                GetTransform().Forward(), engine::IdentityRotation(), kMagnetReach,
                                                engine::LayerMasks::AllBut(kUntouchedLayer),
                                                engine::QueryTriggers::Collide);
  for (const engine::RaycastHit& h : hits) {
    if (h.collider == nullptr) continue;
    engine::SceneObject& o = h.collider->Owner();
    const bool car = o.CompareTag("AIVehicle");
    // An enemy without a rigidbody on its own object is passed over; a car is taken on its tag
    // alone. HammerPowerCollider applies the same test, so the two must change together.
    const bool enemy = o.CompareTag("Enemy") && o.GetComponent<engine::Rigidbody>() != nullptr;
    if (!car && !enemy) continue;
    auto& pull = o.AddComponent<TranslateTowardsRobot>();
    pull.TargetPos = &magnet;
    pull.Istranslate = true;
  }
}

void PowersHandler::HammerPowerCollider() {
  // One kick serves all targets: they fly along the robot's facing, not outward from it.
  const engine::Vector3 kick = GetTransform().Forward() * kHammerKick;
  for (engine::Collider* c : engine::Physics::OverlapSphere(GetTransform().Position(), kHammerReach,
                                                            engine::LayerMasks::AllBut(kUntouchedLayer),
                                                            engine::QueryTriggers::Collide)) {
    engine::SceneObject& o = c->Owner();
    if (o.CompareTag("AIVehicle") || (o.CompareTag("Enemy") && o.GetComponent<engine::Rigidbody>() != nullptr)) {
      engine::SendMessage(o, messages::ApplyKick, kick);
    }
  }
  // The hammer's shock wave, out to its reach.
  BlastRing::Spawn(GetTransform().Position(), kHammerReach, engine::Vector4(0.85f, 0.85f, 0.9f, 1.0f));
}

// --------------------------------------------------------------------------- buttons

void PowersHandler::PowerBtnStatus(bool _status) {
  // In this mode the buttons keep the state they have, whether the call asks to show or to hide
  // them.
  if (MainMenuManager::modeIndex == kGunWarMode) return;
  for (const auto& b : PowerButtons()) SetShown(b, _status);
}

void PowersHandler::DisablePowerBtns() {
  for (const auto& b : PowerButtons()) {
    if (engine::SceneObject* o = b.Get()) {
      // The buttons stay on screen and only stop taking presses, whereas PowerBtnStatus shows or
      // hides whole groups.
      for (auto* s : o->GetComponentsInChildren<engine::Selectable>(true)) s->SetInteractable(false);
    }
  }
}

void PowersHandler::EnablePowerBtns() {
  for (const auto& b : PowerButtons()) {
    if (engine::SceneObject* o = b.Get()) {
      for (auto* s : o->GetComponentsInChildren<engine::Selectable>(true)) s->SetInteractable(true);
    }
  }
}

// The HUD's, unless the scene gave this robot its own.
const std::vector<engine::Handle<engine::SceneObject>>& PowersHandler::PowerButtons() const {
  // Static because the method returns a reference: an empty list local to the call would be gone
  // before the caller could loop over it.
  static const std::vector<engine::Handle<engine::SceneObject>> none;
  if (!robotPowerBtns.empty()) return robotPowerBtns;
  MainManager* main = MainManager::instance.Get();
  return main != nullptr ? main->superPowerBtns : none;
}

// The keys stand for the power buttons: they work exactly when those buttons are on screen.
bool PowersHandler::ButtonsShown() const {
  MainManager* main = MainManager::instance.Get();
  if (main == nullptr || main->currentState != playerstate::robot || !Owner().IsActiveInHierarchy()) return false;
  if (session::IsShown(main->pausePanel) || session::IsShown(main->CompletedPanel) ||
      session::IsShown(main->failedPanel)) {
    return false;
  }
  // One visible group is enough to enable all the number keys.
  for (const auto& group : PowerButtons()) {
    if (session::IsShown(group)) return true;
  }
  return false;
}

// Another press during a turn restarts both the delay and the full half second.
void PowersHandler::RotateMiniGun() {
  miniGunDelay_ = 0.1f;
  miniGunTurn_ = 0.5f;
}

// Integrated frame by frame: 180 whole turns end where they start, so a tween to the end
// rotation would show nothing.
void PowersHandler::TurnMiniGuns(float dt) {
  if (miniGunTurn_ <= 0.0f) return;
  // A frame that crosses the end of the delay spends its remainder on turning: with 0.1 s of delay
  // left and a dt of 0.25, wait is 0.1, run is 0.15 and 0.35 s of turning is left.
  const float wait = std::min(miniGunDelay_, dt);
  miniGunDelay_ -= wait;
  const float run = std::min(miniGunTurn_, dt - wait);
  if (run <= 0.0f) return;
  miniGunTurn_ -= run;
  // The full half second makes 180 turns. A run of 0.02 s gives 2592 degrees, which fmod brings
  // down to 72, the same orientation without the seven whole turns.
  const float degrees = 180.0f * 360.0f * run / 0.5f;
  for (const auto& gun : {playerMiniGunRight, playerMiniGunLeft}) {
    if (engine::SceneObject* g = gun.Get()) {
      engine::Transform& t = g->GetTransform();
      // Multiplied on the right of the current rotation, so the gun spins about its own z axis and
      // keeps its mounting angle.
      t.SetLocalRotation(t.LocalRotation() * engine::EulerToQuaternion({0.0f, 0.0f, std::fmod(degrees, 360.0f)}));
    }
  }
}

void PowersHandler::ReadKeys() {
  // The arm guns answer M wherever the robot is in play.
  if (kits::TouchControls::GetKeyDown("M")) RotateMiniGun();
  if (!ButtonsShown()) return;
  if (kits::TouchControls::GetKeyDown("1")) TriggerSuperKick();
  if (kits::TouchControls::GetKeyDown("2")) TriggerSuperPower("SpinAttack");
  if (kits::TouchControls::GetKeyDown("3")) TriggerSuperPower("SuperFlyHit");
  if (kits::TouchControls::GetKeyDown("4")) TriggerSuperPower("PickUp");
  if (kits::TouchControls::GetKeyDown("5")) TriggerHammer();
}

// --------------------------------------------------------------------------- helpers

bool PowersHandler::Fallen() const {
  const auto* health = Owner().GetComponent<kits::CharacterHealth>();
  // A robot without a health component counts as standing, so its powers stay available.
  return health != nullptr && health->IsDead();
}

void PowersHandler::ShowFadePanel(bool shown) {
  if (MainManager* main = MainManager::instance.Get()) SetShown(main->fadePanel, shown);
}

void PowersHandler::Analytics(const std::string& event) {
  // Without an analytics manager the event is dropped and the power goes on.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->CustomEvent(event);
}

void PowersHandler::PlayPose(const std::string& pose, float seconds) {
  // A robot with no joint rig skips the pose; the key frames run on their own timers and still
  // strike.
  if (auto* rig = Owner().GetComponentInChildren<engine::JointRig>(true)) rig->PlayPose(pose, seconds);
}

}  // namespace game
