/*
 * Runs the robot's stick-fighting mode from the offer at a spot to the last key frame of a move.
 * Touching a spot opens the panel and remembers the spot; the yes button asks for a video, whose
 * reward queues the spring jump, and the jump's animation calls EnterKungfuMode by its exposed
 * name. From there a button goes through PlayMove, which turns the robot, plays an animation state
 * and rests the buttons, while the animation's key frames call back to switch the strike volumes.
 * The isKungfuMode flag gates both the offer and the moves, and ExitKungfuMode undoes whatever a
 * move left on.
 */
#include "game/arenas/KickBoxingHandler.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "game/combat/DamageManager.h"
#include "game/combat/PowerKick.h"
#include "game/combat/PowerPunch.h"
#include "game/combat/PowerStick.h"
#include "game/combat/PowersHandler.h"
#include "game/missions/TriggerEnabler.h"
#include "game/pickups/RewardedVideo.h"
#include "game/rideables/SkateBoarder.h"
#include "game/services/MainThreadWorker.h"
#include "game/session/MainManager.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/ui_animation/UiPanelAnimation.h"

namespace game {

engine::Handle<KickBoxingHandler> KickBoxingHandler::_localInstance;

namespace {

// An empty or dead handle is skipped, so a scene may leave out a panel or control set.
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.Get()) p->SetActive(shown);
}

}  // namespace

KickBoxingHandler* KickBoxingHandler::Instance() {
  _localInstance = engine::FindObjectOfType<KickBoxingHandler>();
  return _localInstance.Get();
}

KickBoxingHandler::KickBoxingHandler() {
  // The moves' key frames and the spring jump's end call these by name.
  ExposeMethod("EnterKungfuMode", [this] { EnterKungfuMode(); });
  // These strings are the link to the animations: renaming one here without changing the key
  // frames that use it breaks that call.
  ExposeMethod("EnablePowerStick", [this] { EnablePowerStick(); });
  ExposeMethod("DisablePowerStick", [this] { DisablePowerStick(); });
  ExposeMethod("EnableRollPowerStickShot", [this] { EnableRollPowerStickShot(); });
  ExposeMethod("DisableRollPowerStickShot", [this] { DisableRollPowerStickShot(); });
  ExposeMethod("EnablePowerPunch", [this] { EnablePowerPunch(); });
  ExposeMethod("DisablePowerPunch", [this] { DisablePowerPunch(); });
  ExposeMethod("EnablePowerKick", [this] { EnablePowerKick(); });
  ExposeMethod("DisablePowerKick", [this] { DisablePowerKick(); });
  ExposeMethod("EnableSlideTrail", [this] { EnableSlideTrail(); });
  ExposeMethod("DisableSlideTrail", [this] { DisableSlideTrail(); });
}

void KickBoxingHandler::OnCreate() {
  // An animator set in the scene wins; the one on this object is only the fallback.
  if (!tpsAnimator) tpsAnimator = Owner().GetComponent<engine::Animator>();
  // The strikes wait switched off for their key frames.
  SwitchStrike(_powerStick.Get(), false);
  SwitchStrike(_powerPunch.Get(), false);
  SwitchStrike(_powerKick.Get(), false);
}

bool KickBoxingHandler::Riding() {
  // The flying chair is a static flag and needs no scene object; the boards are asked only if a
  // SkateBoarder exists.
  if (PowersHandler::isUsingFlyingChair) return true;
  SkateBoarder* boards = SkateBoarder::Instance();
  return boards != nullptr && boards->Riding();
}

// ---------------------------------------------------------------------------------------------
// The offer.

void KickBoxingHandler::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& spot = other.Owner();
  if (!spot.CompareTag("KungfuStickTrigger")) return;
  // Returning here leaves the spot's collider on, so the robot can get the offer by walking in
  // again later, on foot or out of the mode.
  if (isKungfuMode || Riding()) return;
  ShowRewardedPanelForKungfuStick();
  // RestSpot works on these two handles, so they must name the touched spot before either panel
  // button is pressed.
  _boxCollider = spot.GetComponent<engine::BoxCollider>();
  _triggerEnabler = spot.GetComponent<TriggerEnabler>();
  engine::Log::Info(spot.Name() + "__0");
  // The spot stays off while the offer is open, so a second touch can't open it again. RestSpot
  // brings it back after a refusal, a failed request or the reward.
  other.SetEnabled(false);
}

void KickBoxingHandler::ShowRewardedPanelForKungfuStick() {
  Show(rewardedPanelForKungfuStick, true);
  if (MainManager* main = MainManager::instance.Get()) Show(main->robotCanvas, false);
  if (kits::UiPanelAnimation* anim = rewardedPanelForKungfuStickGA.Get()) anim->PlayIn();
}

void KickBoxingHandler::OnKungfuStickYesClick() {
  const engine::Device* device = engine::Device::Find();
  // With no device object the game counts as online, and the request itself decides.
  const bool offline = device != nullptr && !device->IsNetworkReachable();
  // No video that can play now (offline, no ad manager, nothing loaded) pays nothing and asks
  // again later: waiting for a reward that never comes would leave the spot dead.
  const bool shown =
      !offline && RequestRewardedVideo(AdsLocation::Rewarded_PerformKungfuStunt,
                                       [self = engine::Handle<KickBoxingHandler>(this)] {
                                         // The reward may arrive after this robot is gone, so the
                                         // callback holds a handle and does nothing once it is
                                         // empty.
                                         if (KickBoxingHandler* h = self.Get()) h->PerformKungfuStunt();
                                       });
  // Only the failed request rests the spot here. When a video does start, PerformKungfuStunt rests
  // it on the reward.
  if (!shown) {
    Show(videoNotAvailablePanel, true);
    RestSpot();
  }
  PanelOut();
}

void KickBoxingHandler::OnKungfuStickNoClick() {
  PanelOut();
  RestSpot();
}

void KickBoxingHandler::OnKungfuPanelOutAnimComplete() {
  Show(rewardedPanelForKungfuStick, false);
  if (MainManager* main = MainManager::instance.Get()) {
    // The robot's buttons come back only if the player is still the robot; in another state its
    // canvas must stay hidden.
    if (main->currentState == playerstate::robot) Show(main->robotCanvas, true);
  }
}

void KickBoxingHandler::PanelOut() {
  kits::UiPanelAnimation* anim = rewardedPanelForKungfuStickGA.Get();
  // Without a panel animation, or with this object inactive, the closing step runs at once, so the
  // panel is still hidden and the canvas restored.
  if (anim != nullptr && Owner().IsActiveInHierarchy()) {
    anim->PlayOut([self = engine::Handle<KickBoxingHandler>(this)] {
      if (KickBoxingHandler* h = self.Get()) h->OnKungfuPanelOutAnimComplete();
    });
  } else {
    OnKungfuPanelOutAnimComplete();
  }
}

// Uses the spot last touched. Prefers its TriggerEnabler, which gets the 5 s rest; if neither
// handle is alive nothing happens.
void KickBoxingHandler::RestSpot() {
  if (TriggerEnabler* enabler = _triggerEnabler.Get()) {
    enabler->EnableTrigger(kSpotRestSeconds);
  } else if (engine::BoxCollider* trigger = _boxCollider.Get()) {
    // A spot without a re-enabler comes back at once rather than never.
    trigger->SetEnabled(true);
  }
}

void KickBoxingHandler::PerformKungfuStunt() {
  MainThreadWorker::AddJob(engine::Handle<KickBoxingHandler>(this), [](KickBoxingHandler& h) {
    // Set before the jump rather than at its end, so that another stick spot touched in mid-air
    // makes no offer. EnterKungfuMode sets it again because the squid arena calls that directly,
    // without a jump.
    h.isKungfuMode = true;
    if (engine::Animator* animator = h.tpsAnimator.Get()) animator->Play("Spring_Jump");
    if (auto* walker = h.Owner().GetComponent<kits::ThirdPersonController>()) walker->Jump();
    h.Play(h.kungfuEnterClip);
    engine::Log::Info(h.Name() + "___name");
    if (engine::BoxCollider* spot = h._boxCollider.Get()) engine::Log::Info(spot->Owner().Name() + "__1");
    h.RestSpot();
  });
}

// ---------------------------------------------------------------------------------------------
// The mode.

void KickBoxingHandler::EnterKungfuMode() {
  isKungfuMode = true;
  Show(kungfuStick, true);
  Show(kungfuControls, true);
  Show(tpsControls, false);
  // Buttons still resting from an earlier move are made usable at once on entry.
  EnableFightingControls();
}

void KickBoxingHandler::ExitKungfuMode() {
  isKungfuMode = false;
  Show(kungfuStick, false);
  Show(kungfuControls, false);
  Show(tpsControls, true);
  // A move cut short must not leave its strike switched on.
  DisablePowerStick();
  // Both stick calls are needed. If a roll shot is running, DisablePowerStick leaves the shared
  // volume on because isRollStickShot is still true; this call then clears that flag and, with the
  // simple flag already false, switches the volume off.
  DisableRollPowerStickShot();
  DisablePowerPunch();
  DisablePowerKick();
  DisableSlideTrail();
}

void KickBoxingHandler::StickShot() { PlayMove("StickShot"); }
void KickBoxingHandler::RollStickShot() { PlayMove("RollStickShot"); }
void KickBoxingHandler::Punch() { PlayMove("Punch"); }
void KickBoxingHandler::Kick() { PlayMove("Kick"); }
void KickBoxingHandler::Slide() { PlayMove("Slide"); }

void KickBoxingHandler::PlayMove(const std::string& state) {
  // Keeps a press from playing a move after the mode has ended, even though ControlsBackAfterRest
  // may still make the buttons usable then.
  if (!isKungfuMode) return;
  FaceNearestFoe();
  if (engine::Animator* animator = tpsAnimator.Get()) animator->Play(state);
  DisableFightingControls();
}

void KickBoxingHandler::FaceNearestFoe() {
  engine::Transform& me = GetTransform();
  const engine::Vector3 at = me.Position();
  // Starts at the 7-unit limit and shrinks with each closer foe: foes at 5 and then 3 give 5, then
  // 3, and the one at 3 wins. A foe at exactly 7 is ignored.
  float nearest = kFaceFoeWithin;
  engine::Vector3 way(0.0f);
  engine::ForEachRegistered<DamageManager>([&](DamageManager& d) {
    if (d.isDead || d.isPlayer || !(d.isEnemy || d.isSquid || d.isSquidRobot)) return;
    engine::Vector3 to = d.GetTransform().Position() - at;
    // Height is dropped, so range is measured along the ground and the robot turns without
    // tilting.
    to.y = 0.0f;
    const float distance = glm::length(to);
    // A foe right on top of the robot gives no direction, and dividing by its near-zero distance
    // would spoil the vector.
    if (distance >= nearest || distance < 1e-3f) return;
    nearest = distance;
    way = to / distance;
  });
  // The vector is either still zero (no foe found) or of length 1, so 0.5 tells the two apart.
  // With no foe the robot keeps its heading.
  if (glm::length(way) < 0.5f) return;
  // With x before z, yaw 0 points along +z and a foe straight along +x gives 90 degrees.
  me.SetRotation(engine::EulerToQuaternion({0.0f, glm::degrees(std::atan2(way.x, way.z)), 0.0f}));
}

// ---------------------------------------------------------------------------------------------
// Key frames.

void KickBoxingHandler::SwitchStrike(engine::Component* volume, bool on) {
  if (volume != nullptr) volume->SetEnabled(on);
}

void KickBoxingHandler::Play(const Clip& clip) {
  engine::AudioSource* source = _audioSource.Get();
  // A missing source or clip means silence; the strike is switched regardless of the sound.
  if (source != nullptr && clip) source->PlayOneShot(clip);
}

void KickBoxingHandler::EnablePowerStick() {
  isSimpleStickShot = true;
  if (PowerStick* stick = _powerStick.Get()) stick->isSimpleStickShot = true;
  SwitchStrike(_powerStick.Get(), true);
  Play(kungfuStickClip);
}

void KickBoxingHandler::DisablePowerStick() {
  isSimpleStickShot = false;
  if (PowerStick* stick = _powerStick.Get()) stick->isSimpleStickShot = false;
  // The simple and roll shots share one volume, so ending one leaves it on while the other's flag
  // is set. The flag must be cleared before this line in both Disable methods.
  SwitchStrike(_powerStick.Get(), isRollStickShot);
}

void KickBoxingHandler::EnableRollPowerStickShot() {
  isRollStickShot = true;
  if (PowerStick* stick = _powerStick.Get()) stick->isRollStickShot = true;
  SwitchStrike(_powerStick.Get(), true);
  Play(kungfuStickClip);
}

void KickBoxingHandler::DisableRollPowerStickShot() {
  isRollStickShot = false;
  if (PowerStick* stick = _powerStick.Get()) stick->isRollStickShot = false;
  SwitchStrike(_powerStick.Get(), isSimpleStickShot);
}

void KickBoxingHandler::EnablePowerPunch() {
  SwitchStrike(_powerPunch.Get(), true);
  Play(kungfuPunchKickClip);
}

void KickBoxingHandler::DisablePowerPunch() { SwitchStrike(_powerPunch.Get(), false); }

void KickBoxingHandler::EnablePowerKick() {
  SwitchStrike(_powerKick.Get(), true);
  Play(kungfuPunchKickClip);
}

void KickBoxingHandler::DisablePowerKick() { SwitchStrike(_powerKick.Get(), false); }

void KickBoxingHandler::EnableSlideTrail() { Show(slideTrail, true); }
void KickBoxingHandler::DisableSlideTrail() { Show(slideTrail, false); }

// ---------------------------------------------------------------------------------------------
// The buttons.

void KickBoxingHandler::EnableFightingControls() {
  for (const auto& button : fightingControls) {
    if (engine::Selectable* b = button.Get()) b->SetInteractable(true);
  }
}

void KickBoxingHandler::DisableFightingControls() {
  for (const auto& button : fightingControls) {
    if (engine::Selectable* b = button.Get()) b->SetInteractable(false);
  }
  // The rest ends by itself through this sequence, so a caller need not pair this with
  // EnableFightingControls.
  StartSequence(ControlsBackAfterRest());
}

engine::Sequence KickBoxingHandler::ControlsBackAfterRest() {
  // Waits in real time, so slowed or paused game time doesn't lengthen the rest.
  co_await engine::WaitRealSeconds{kControlsRestSeconds};
  EnableFightingControls();
}

}  // namespace game
