/*
 * Turns trigger contacts into rewards according to the tag of what was touched. One-time pickups
 * are deactivated, while ramps stay and have their contacts counted by the enter and exit
 * handlers, so that one entry pays once. The gun power-up ends through a delayed Close; gunEnds_
 * keeps the matching end times, from which OnFrame sets the slider.
 */
#include "game/combat/PickupCollector.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/combat/PowersHandler.h"
#include "game/session/MainManager.h"

namespace game {

namespace {

void SetShown(const PickupCollector::Object& o, bool shown) {
  if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

// The pending ends at or before now have fired; a little slack for the clock's rounding.
constexpr double kClockSlack = 1e-4;

}  // namespace

PickupCollector::PickupCollector() {
  ExposeMethod("Close", [this] { Close(); });
  ExposeMethod("hideGun", [this] { hideGun(); });
}

void PickupCollector::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& pickup = other.Owner();
  // Several colliders of one form can enter in the same step; what the first took is gone.
  const bool there = pickup.IsActiveInHierarchy();
  MainManager* main = MainManager::instance.Get();
  if (there && pickup.CompareTag("MiniGunParticle")) {
    if (miniGun) Open();
    if (isRobot) {
      if (PowersHandler* powers = Owner().GetComponent<PowersHandler>()) powers->RotateMiniGun();
      if (main != nullptr) main->GunUpgraded();
    }
    pickup.SetActive(false);
  }
  if (there && pickup.CompareTag("Diamond")) {
    if (main != nullptr) {
      SetShown(main->diamondsParent, true);
      main->DiamondsEarned(kDiamondValue);
    }
    pickup.SetActive(false);
  }
  if (there && pickup.CompareTag("Coin")) {
    pickup.SetActive(false);
    if (main != nullptr) {
      SetShown(main->coinsParent, true);
      main->CoinsEarned(kCoinValue);
    }
  }
  // EnterRamp is tested before main, so the contact is counted even when there is no manager to
  // pay the bonus.
  if (pickup.CompareTag("Ramps") && EnterRamp(other) && main != nullptr) {
    SetShown(main->coinsParent, true);
    main->CoinsEarned(kRampBonus);
  }
}

bool PickupCollector::EnterRamp(engine::Collider& ramp) {
  // Sweeps out ramps that are gone or no longer touched. A car's body entering adds the ramp with
  // 1 and pays; a wheel raises it to 2 and does not. Once both have left, the count is 0, the
  // entry is swept here on the next contact, and that contact pays again.
  std::erase_if(ramps_, [](const RampContact& c) { return !c.ramp || c.touching <= 0; });
  for (RampContact& c : ramps_) {
    if (c.ramp.Get() == &ramp) return ++c.touching == 1;
  }
  ramps_.push_back({engine::Handle<engine::Collider>(&ramp), 1});
  return true;
}

void PickupCollector::OnTriggerExit(engine::Collider& other) {
  for (RampContact& c : ramps_) {
    if (c.ramp.Get() == &other) c.touching -= 1;
  }
}

// A form put away leaves its ramps; shown again, touching one is a new entry.
void PickupCollector::OnDeactivate() { ramps_.clear(); }

void PickupCollector::Open() {
  SetShown(gunBar, true);
  SetShown(miniGun, true);
  Invoke("Close", kMiniGunSeconds);
  // Each end lies the same time after its own call, so appending keeps the queue in order. Opening
  // at 0 s and again at 5 s queues 15 and 20.
  gunEnds_.push_back(engine::Time::SinceStart() + kMiniGunSeconds);
}

void PickupCollector::Close() {
  SetShown(miniGun, false);
  SetShown(gunBar, false);
  // If the clock reads 14.99995 when the call for an end at 15 arrives, the slack makes it
  // 15.00005 and that end is still removed.
  const double now = engine::Time::SinceStart() + kClockSlack;
  while (!gunEnds_.empty() && gunEnds_.front() <= now) gunEnds_.pop_front();
}

// Called before the time is up, this hides the gun but leaves future ends queued, since their
// delayed calls are not cancelled.
void PickupCollector::hideGun() {
  Close();
  SetShown(gunBar, false);
}

bool PickupCollector::GunOpen() const {
  const engine::SceneObject* gun = miniGun.Get();
  return gun != nullptr && gun->IsActiveSelf();
}

// Ends already passed are skipped, not removed; Close does the removing. With ends at 15 and 20,
// the result is 5 at 10 s and 4 at 16 s.
double PickupCollector::GunSecondsLeft() const {
  const double now = engine::Time::SinceStart();
  for (double end : gunEnds_) {
    if (end > now) return end - now;
  }
  return 0.0;
}

void PickupCollector::OnFrame() {
  engine::SceneObject* bar = gunBar.Get();
  if (bar == nullptr || !bar->IsActiveInHierarchy()) return;
  if (auto* slider = bar->GetComponentInChildren<engine::Slider>()) {
    slider->SetValue(static_cast<float>(std::min(GunSecondsLeft(), kMiniGunSeconds)));
  }
}

}  // namespace game
