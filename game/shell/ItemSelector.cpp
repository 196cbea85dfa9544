/*
 * Shows the next robot set still to be won and raises its meter by one stage for each showing of
 * the panel. OnActivate reads the stored stage, picks the set and offers the fill. Both fill
 * buttons end in StartFill, the video one by way of a rewarded ad and a queued job. StartFill only
 * raises a flag; OnFrame then moves the meter until it reaches the stage's target, stores the new
 * stage, and calls Unlock after the last one.
 */
#include "game/shell/ItemSelector.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "game/economy/VictoryScreenHandler.h"
#include "game/services/AdManager.h"
#include "game/services/MainThreadWorker.h"
#include "game/shell/PlayerSelection.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

// Unset or vanished objects are passed over, so callers need no check of their own.
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.Get()) p->SetActive(shown);
}
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}
std::string Percent(float fill) { return engine::FormatFixed(fill * 100.0f, 0); }
// Each set has its own key, the prefix followed by its number. A missing key reads as 0, which
// means not owned.
bool Owned(int set) { return Store().GetInt(PrefKeys::Player + std::to_string(set), 0) == 1; }

}  // namespace

ItemSelector::ItemSelector() {
  ExposeMethod("FillItem", [this] { FillItem(); });
  ExposeMethod("OnFillRobotBtnClick", [this] { OnFillRobotBtnClick(); });
}

ItemSelector* ItemSelector::Instance() { return engine::FindObjectOfType<ItemSelector>(); }

void ItemSelector::OnActivate() {
  filledThisVisit_ = false;
  startFilling = false;
  robotSetIndex = Store().GetInt(PrefKeys::CurrentRobotToUnlock, 1);
  currStage = Store().GetInt(PrefKeys::CurrentRobotUnlockStage, 0);
  // A stored stage this meter does not have starts the set over.
  if (currStage < 0 || static_cast<std::size_t>(currStage) >= fillStages.size()) currStage = 0;
  // currStage counts finished stages, so the meter opens at the entry before it. With stages 0.25,
  // 0.5 and 1.0 and currStage 2, it starts at 0.5.
  const float fill = currStage > 0 ? fillStages[static_cast<std::size_t>(currStage - 1)] : 0.0f;
  if (engine::Image* image = itemImage.Get()) image->SetFillAmount(fill);
  fillPercentage = fill * 100.0f;
  SetText(fillPercentageText, Percent(fill) + "% UNLOCKED");

  const int sets = Victory() != nullptr ? Victory()->totalRobotSets : 0;
  int shown = 1;
  bool allOwned = true;
  // Takes the lowest set not yet owned, from 1 to sets - 1; set 0 is never offered. If all of them
  // are owned, `shown` stays 1 and the panel displays that set without a fill.
  for (int a = 1; a < sets; ++a) {
    if (!Owned(a)) {
      shown = a;
      allOwned = false;
      Store().SetInt(PrefKeys::CurrentRobotToUnlock, a);
      break;
    }
  }
  currRobotToUnlock = shown;
  if (Victory() != nullptr && shown >= 0 && static_cast<std::size_t>(shown) < Victory()->_items.size()) {
    const Items& item = Victory()->_items[static_cast<std::size_t>(shown)];
    SetText(itemName, item.itemName);
    if (engine::Image* image = itemImage.Get()) image->SetSprite(item.itemSprite);
  }
  Show(robotUnlockedPanel, false);
  Show(playBtn, false);
  Show(commonBtnsPanel, true);
  // Nothing is left to unlock, or no meter: no fill is offered.
  Show(videoRewardBtnPanel, !allOwned && !fillStages.empty());
}

void ItemSelector::StartFill() {
  // One stage for each level won: the panel offers a single fill per showing.
  if (filledThisVisit_ || fillStages.empty()) return;
  filledThisVisit_ = true;
  // OnFrame steps the meter by scaled time, so with the time scale at 0 the fill would stand
  // still.
  engine::Time::SetTimeScale(1.0f);
  startFilling = true;
  Show(videoRewardBtnPanel, false);
}

void ItemSelector::FillItem() { StartFill(); }

void ItemSelector::OnFillRobotBtnClick() {
  if (filledThisVisit_) return;
  const engine::Device* device = engine::Device::Find();
  if (device == nullptr || !device->IsNetworkReachable()) {
    if (Victory() != nullptr) Show(Victory()->videoNotAvailablePanel, true);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  ads->_adLocation = "Rewarded_OnFillRobotVideoBtn";
  // The callback holds a handle instead of `this`, because the panel can be gone by the time the
  // video ends.
  engine::Handle<ItemSelector> self(this);
  ads->ShowRewarded([self] {
    MainThreadWorker::AddJob(self, [](ItemSelector& s) {
      s.StartFill();
      VictoryScreenHandler* victory = s.Victory();
      if (victory == nullptr) return;
      if (engine::AudioSource* source = victory->mainAudioSource.Get(); source != nullptr && victory->rewardClip) {
        source->PlayOneShot(victory->rewardClip);
      }
    });
  });
}

void ItemSelector::OnFrame() {
  if (!startFilling) return;
  engine::Image* image = itemImage.Get();
  // The index is in range: OnActivate resets a stage outside the list, and StartFill refuses an
  // empty one.
  const float target = fillStages[static_cast<std::size_t>(currStage)];
  // With itemFillAmount at 0.05 the meter rises 0.05 * 5 = 0.25 per second of game time, so a step
  // from 0.5 to 1.0 takes two seconds.
  float fill = (image != nullptr ? image->FillAmount() : 0.0f) + itemFillAmount * 5.0f * engine::Time::DeltaTime();
  // Clamping makes the fill equal the target exactly, so the stage ends on this frame.
  if (fill >= target) fill = target;
  if (image != nullptr) image->SetFillAmount(fill);
  fillPercentage = fill * 100.0f;
  SetText(fillPercentageText, Percent(fill) + "% Unlocked");
  if (fill < target) return;
  startFilling = false;
  currStage += 1;
  // With three stages, finishing the first two stores 1 and then 2. Finishing the third makes
  // currStage 3, which is past the list, so the set is unlocked instead.
  if (static_cast<std::size_t>(currStage) < fillStages.size()) {
    Store().SetInt(PrefKeys::CurrentRobotUnlockStage, currStage);
    return;
  }
  currStage = 0;
  Unlock();
}

void ItemSelector::Unlock() {
  // The set the panel showed is the one unlocked, even if the stored one went stale.
  robotSetIndex = currRobotToUnlock;
  engine::PersistentStore& store = Store();
  // Clearing the stage and granting the set go together, so an interruption cannot leave the new
  // set owned with the old progress still stored.
  store.Atomically([&] {
    store.SetInt(PrefKeys::CurrentRobotUnlockStage, 0);
    store.SetInt(PrefKeys::Player + std::to_string(currRobotToUnlock), 1);
    return true;
  });
  Show(robotUnlockedPanel, true);
  SetText(headingText, "LEGENDARY SET UNLOCKED!");
  Show(videoRewardBtnPanel, false);
  Show(commonBtnsPanel, false);
  Show(playBtn, true);
  PlayerSelection::selectedSkinIndex = currRobotToUnlock;
  engine::Log::Info("ItemSelector: robot set " + std::to_string(currRobotToUnlock) + " unlocked");
}

}  // namespace game
