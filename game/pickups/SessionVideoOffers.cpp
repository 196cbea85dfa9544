/*
 * Runs the health and flying chair offers from panel to reward. A health station opens its panel
 * and is remembered in `healthDevice`; Yes requests a video, whose reward callback queues
 * HealAtDevice through MainThreadWorker, and No only hides the panel. When no video can be
 * requested, both offers show the same not-available panel.
 */
#include "game/pickups/SessionVideoOffers.h"

#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/HealthBoostingMachine.h"
#include "game/pickups/RewardedVideo.h"
#include "game/services/MainThreadWorker.h"
#include "game/session/SessionObjects.h"

namespace game {

using session::Show;

engine::Handle<SessionVideoOffers> SessionVideoOffers::instance;

namespace {

bool Online() {
  // A missing device object counts as online, the same answer RequestRewardedVideo gives.
  const engine::Device* device = engine::Device::Find();
  return device == nullptr || device->IsNetworkReachable();
}

}  // namespace

SessionVideoOffers::SessionVideoOffers() {
  ExposeMethod("OnWatchVideoForHealthYesBtnClick", [this] { OnWatchVideoForHealthYesBtnClick(); });
  ExposeMethod("OnWatchVideoForHealthNoBtnClick", [this] { OnWatchVideoForHealthNoBtnClick(); });
  ExposeMethod("OnWatchVideoForFlyingChairYesClick", [this] { OnWatchVideoForFlyingChairYesClick(); });
  ExposeMethod("OnWatchVideoForFlyingChairNoClick", [this] { OnWatchVideoForFlyingChairNoClick(); });
}

void SessionVideoOffers::OnCreate() {
  instance = this;
  healthDevice = {};
}

void SessionVideoOffers::ShowWatchVideoForHealthPanel(engine::SceneObject& _device) {
  Show(watchVideoForHealthPanel, true);
  healthDevice = &_device;
}

void SessionVideoOffers::OnWatchVideoForHealthYesBtnClick() {
  // The callback holds a handle, not `this`, so a video that ends after this component is gone
  // gives no reward instead of reaching a dead object.
  engine::Handle<SessionVideoOffers> self = this;
  if (Online() && RequestRewardedVideo(AdsLocation::Rewarded_HealthRecovery, [self] {
        if (SessionVideoOffers* offers = self.Get()) offers->GiveHealthReward();
      })) {
    return;
  }
  Show(videoNotAvailablePanel, true);
}

void SessionVideoOffers::OnWatchVideoForHealthNoBtnClick() { Show(watchVideoForHealthPanel, false); }

void SessionVideoOffers::GiveHealthReward() {
  MainThreadWorker::AddJob(engine::Handle<SessionVideoOffers>(this), [](SessionVideoOffers& s) { s.HealAtDevice(); });
}

// Reads the station when the job runs, not when Yes was clicked: if another station opened its
// offer meanwhile, that one heals. With no station left, nothing happens and the panel stays as it
// is.
void SessionVideoOffers::HealAtDevice() {
  engine::SceneObject* device = healthDevice.Get();
  auto* station = device != nullptr ? device->GetComponent<HealthBoostingMachine>() : nullptr;
  if (station == nullptr) return;
  station->PerformHealthRecovery();
  // Paid: the offer has done its work and would only cover the healing.
  Show(watchVideoForHealthPanel, false);
}

void SessionVideoOffers::OnWatchVideoForFlyingChairYesClick() {
  engine::Handle<SessionVideoOffers> self = this;
  if (Online() && RequestRewardedVideo(AdsLocation::Rewarded_FlyingChair, [self] {
        if (SessionVideoOffers* offers = self.Get()) offers->GiveFlyingChairReward();
      })) {
    return;
  }
  Show(videoNotAvailablePanel, true);
}

void SessionVideoOffers::OnWatchVideoForFlyingChairNoClick() { Show(watchVideoForFlyingChairPanel, false); }

}  // namespace game
