/*
 * Runs a calendar of timed rewards whose state is kept in the persistent store: next slot, last
 * claim time, week, and a ready and a claimed mark per slot. Init loads the index and draws the
 * slots. Check compares the hours since the last claim with nextRewardDelay, then either has
 * ActivateReward write the slot's ready mark or shows the remaining wait. A claim pays only
 * against that mark, moves the index on and restarts the wait. Since nextRewardIndex mirrors the
 * stored index, Init must run before a check or a claim uses it.
 */
#include "game/shell/DailyReward.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

constexpr const char* kNextRewardIndex = "Next_Reward_Index";
constexpr const char* kClaimTime = "Reward_Claim_Datetime";
constexpr const char* kWeek = "Week";
constexpr const char* kNotifyTime = "NotifyTime";
constexpr const char* kReadyForClaim = "ReadyForClaim";
constexpr const char* kClaimed = "Claimed";
constexpr const char* kCash = "Cash";  // written with each coin reward; nothing reads it
constexpr double kPopupSeconds = 3.0;
constexpr double kGarageDelaySeconds = 0.5;

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }
// Builds the per-slot keys: family "Claimed" and slot 3 give "Claimed3".
std::string Key(const char* family, int slot) { return family + std::to_string(slot); }

// Gives nullptr for an index outside the list or an empty handle, so a layout may wire up fewer
// widgets than there are slots. The Show and SetInteractable helpers accept that null.
template <typename T>
T* Entry(const std::vector<engine::Handle<T>>& items, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < items.size() ? items[static_cast<std::size_t>(i)].Get() : nullptr;
}
void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) { Show(o.Get(), shown); }
void SetInteractable(engine::Button* b, bool on) {
  if (b != nullptr) b->SetInteractable(on);
}
// The highlight carries a button of its own in some layouts.
void SetInteractable(engine::SceneObject* o, bool on) {
  if (o != nullptr) SetInteractable(o->GetComponent<engine::Button>(), on);
}

// Converting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and the rest is
// clamped before the cast.
int TruncatedHours(double hours) {
  if (std::isnan(hours)) return 0;
  return static_cast<int>(std::clamp(std::trunc(hours), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

void RefreshMenuBalances(bool coins) {
  if (MainMenuManager* menu = MainMenuManager::instance.Get()) {
    if (coins) {
      menu->UpdateCash();
    } else {
      menu->UpdateDiamonds();
    }
  }
}

}  // namespace

engine::Handle<DailyReward> DailyReward::instance_;

DailyReward::DailyReward() {
  ExposeMethod("OnClaimButtonClick", [this] { OnClaimButtonClick(); });
  ExposeMethod("ClaimByRewarded", [this] { ClaimByRewarded(); });
  ExposeMethod("Close", [this] { Close(); });
  ExposeMethod("Hide", [this] { Hide(); });
  ExposeMethod("Display", [this] { Display(); });
}

// Searches the scene only when the cached handle is empty or its object is gone. The result can be
// nullptr, and then the next call searches again.
DailyReward* DailyReward::Instance() {
  if (DailyReward* live = instance_.Get()) return live;
  DailyReward* found = engine::FindObjectOfType<DailyReward>();
  instance_ = found;
  return found;
}

// The one clock for claim times and waits, so a device that supplies its own time governs both.
engine::DateTime DailyReward::Now() {
  const engine::Device* device = engine::Device::Find();
  return device != nullptr ? device->Now() : engine::DateTime::LocalNow();
}

// Init comes first because the loop's checks rely on the index it loads.
void DailyReward::OnCreate() {
  engine::Contained("DailyReward Init", [&] { Init(); });
  StartSequence(RepeatingCheck());
}

// ---------------------------------------------------------------- calendar

const Rewarditem* DailyReward::ItemFor(int slot) const {
  const std::vector<Rewarditem>& items =
      Store().GetInt(kWeek, 0) != 0 ? Weeks[1].Rewarditems : Weeks[0].Rewarditems;
  return slot >= 0 && static_cast<std::size_t>(slot) < items.size() ? &items[static_cast<std::size_t>(slot)] : nullptr;
}

// Only the key's presence counts; its text is not read.
bool DailyReward::SlotReady(int slot) const { return Store().HasKey(Key(kReadyForClaim, slot)); }

void DailyReward::Init() {
  engine::PersistentStore& store = Store();
  const int n = SlotCount();
  // A stored index beyond the calendar is pulled back: 9 with 7 slots becomes 6. With no slots it
  // is 0.
  nextRewardIndex = std::clamp(store.GetInt(kNextRewardIndex, 0), 0, std::max(n - 1, 0));
  if (store.GetString(kClaimTime, "").empty()) {
    // The very first start: the first slot is there to claim at once.
    if (!time) store.SetString(kClaimTime, Now().ToString());
    ActivateReward();
  }
  ShowLooks();
  // A day that came due earlier and is still unclaimed pops up on every visit too.
  if (SlotReady(nextRewardIndex) && !store.HasKey(Key(kClaimed, nextRewardIndex))) {
    SetClaimInteractable(true);
    Show(rewardedPanel, true);
  }
  if (time) {
    StartSequence(RepeatingCheck());
  } else {
    Check(true);
  }
}

// Each slot shows one look: collected, claimable, next (highlighted, waiting) or locked.
void DailyReward::ShowLooks() {
  const bool secondWeek = Store().GetInt(kWeek, 0) != 0;
  for (int i = 0; i < SlotCount(); ++i) {
    if (const Rewarditem* item = ItemFor(i)) {
      if (engine::Image* image = Entry(dailyImage, i)) image->SetSprite(item->rewardicons);
      if (engine::Text* name = Entry(dailyReward, i)) name->SetText(item->rewardName);
      // In the second week the amount labels are left as they are.
      if (engine::Text* amount = Entry(RewardText, i); amount != nullptr && !secondWeek) {
        amount->SetText(engine::FormatInt(item->cashReward) + (item->isCash ? " Cash" : " Gems"));
      }
    }
    const bool claimed = Store().HasKey(Key(kClaimed, i));
    const bool ready = !claimed && SlotReady(i);
    const bool current = !claimed && i == nextRewardIndex;
    SetInteractable(Entry(rewardButton, i), ready);
    Show(Entry(Collected, i), claimed);
    Show(Entry(LockButton, i), !claimed && !ready && !current);
    Show(Entry(SelectedButton, i), current);
    SetInteractable(Entry(SelectedButton, i), current && ready);
  }
}

// ---------------------------------------------------------------- checks

double DailyReward::ElapsedHours() {
  engine::PersistentStore& store = Store();
  const engine::DateTime now = Now();
  if (!store.HasKey(kClaimTime)) return 0.0;
  const std::string stored = store.GetString(kClaimTime, "");
  const std::optional<engine::DateTime> last = engine::DateTime::Parse(stored);
  if (!last) {
    engine::Log::Warning("DailyReward: the last claim time " + engine::Log::Quoted(stored) +
                         " cannot be read; the wait starts now");
    store.SetString(kClaimTime, now.ToString());
    return 0.0;
  }
  const double hours = now.HoursSince(*last);
  if (hours < 0.0) {
    // The clock is behind the last claim: wait the full delay from here, never pay again.
    engine::Log::Info("DailyReward: the clock is behind the last claim; the wait starts now");
    store.SetString(kClaimTime, now.ToString());
    return 0.0;
  }
  return hours;
}

void DailyReward::Check(bool oneShot) {
  engine::Contained("DailyReward check", [&] {
    // The repeating check stops here once a reward is ready, so it does not reopen the pop-up on
    // each round. A one-shot check always measures afresh.
    if (!oneShot && isRewardReady) return;
    const double elapsed = ElapsedHours();
    if (elapsed >= nextRewardDelay) {
      ActivateReward();
      return;
    }
    // The stored wait is cut to whole hours while the text below rounds up: with 1.5 hours left,
    // kNotifyTime gets 1 and the label says 2 hours.
    const int wait = TruncatedHours(nextRewardDelay - elapsed);
    if (oneShot) Store().SetInt(kNotifyTime, wait);
    DeactivateReward();
    // A slot already marked ready keeps its status text even if the wait is measured as
    // unfinished.
    if (engine::Text* status = statusText.Get(); status != nullptr && !SlotReady(nextRewardIndex)) {
      // Whole hours, rounded up: "1 hour" until the very end of the wait.
      const int shown = std::max(1, TruncatedHours(std::ceil(nextRewardDelay - elapsed)));
      status->SetText("Next reward in " + engine::FormatInt(shown) + (shown == 1 ? " hour" : " hours"));
    }
  });
}

engine::Sequence DailyReward::RepeatingCheck() {
  while (true) {
    Check(false);
    co_await engine::WaitSeconds{checkForRewardDelay};
  }
}

void DailyReward::SetClaimInteractable(bool interactable) {
  if (engine::SceneObject* claim = ClaimBtn.Get()) SetInteractable(claim->GetComponent<engine::Button>(), interactable);
}

// May run more than once for the same slot, since it writes the same mark and the same looks
// again. The stored mark is what lets OnClaimButtonClick pay, also after a restart, when
// isRewardReady alone would be lost.
void DailyReward::ActivateReward() {
  isRewardReady = true;
  engine::Log::Info("Ready for claimed");
  SetInteractable(Entry(rewardButton, nextRewardIndex), true);
  Show(Entry(LockButton, nextRewardIndex), false);
  SetInteractable(Entry(SelectedButton, nextRewardIndex), true);
  Store().SetString(Key(kReadyForClaim, nextRewardIndex), "true");
  SetClaimInteractable(true);
  if (engine::Text* status = statusText.Get()) status->SetText("Your reward is ready!");
  Show(rewardedPanel, true);
  StartSequence(HideGarageSoon());
}

void DailyReward::DeactivateReward() {
  isRewardReady = false;
  // The flag is cleared in any case, but a slot that is marked ready and not yet claimed keeps its
  // claim button.
  if (!SlotReady(nextRewardIndex)) SetClaimInteractable(false);
}

engine::Sequence DailyReward::HideGarageSoon() {
  // The objects are looked up after the wait, so a pop-up closed within that half second leaves
  // the garage alone.
  co_await engine::WaitRealSeconds{kGarageDelaySeconds};
  // Only what the pop-up covers: a garage on a screen without the pop-up stays.
  engine::SceneObject* garage = liveGarage.Get();
  engine::SceneObject* popup = rewardedPanel.Get();
  if (garage != nullptr && garage->IsActiveSelf() && popup != nullptr && popup->IsActiveInHierarchy()) {
    garage->SetActive(false);
    // Remembers that this class hid the garage; RestoreGarage brings it back only then.
    isDeactivateGarage = true;
  }
}

// ---------------------------------------------------------------- claims

void DailyReward::OnClaimButtonClick() {
  engine::Contained("DailyReward claim", [&] {
    const int i = nextRewardIndex;
    const int n = SlotCount();
    // Only a slot that has come due pays: a stray press or a second tap changes nothing.
    if (!SlotReady(i) || Store().HasKey(Key(kClaimed, i))) {
      engine::Log::Info("DailyReward: nothing to claim yet");
      return;
    }
    const Rewarditem* found = ItemFor(i);
    engine::Check(found != nullptr, "DailyReward: no reward item for the slot");
    // Copied before the commit, which may change the week and the index; looking it up again later
    // could give a different item for the balance refresh and the pop-up.
    const Rewarditem item = *found;
    bool reset = false;
    engine::PersistentStore& store = Store();
    // The mark, the payment and the new index are one commit: a claim cut short pays once or
    // not at all.
    store.Atomically([&] {
      store.SetString(Key(kClaimed, i), "true");
      if (item.isCash) {
        store.AddIntSaturating(kCash, item.cashReward, 0);
        store.AddIntSaturating(PrefKeys::CashEarned, item.cashReward, 0);
      } else {
        store.AddIntSaturating(PrefKeys::DiamondsEarned, item.cashReward, 0);
      }
      if (i < n - 1) {
        nextRewardIndex = i + 1;
        // Where the calendar has more than 14 slots, claiming slot 13 makes the next index 14: the
        // second week is stored and counting starts over at 0. Claiming the last slot goes the
        // other way, back to the first week.
        if (nextRewardIndex == 14) {
          store.SetInt(kWeek, 1);
          reset = true;
        }
      } else {
        store.SetInt(kWeek, 0);
        engine::Log::Info("reset");
        reset = true;
      }
      if (reset) {
        nextRewardIndex = 0;
        // The marks are keyed by slot number alone, so the old week's marks would otherwise make
        // the new week's slots look claimed.
        ClearSlots();
      }
      store.SetInt(kNextRewardIndex, nextRewardIndex);
      // Restarts the wait for the next slot from the moment of the claim.
      store.SetString(kClaimTime, Now().ToString());
      return true;
    });
    RefreshMenuBalances(item.isCash);
    Show(rewardedPanel, false);  // the day is taken, wherever it was claimed
    SetInteractable(Entry(rewardButton, i), false);
    Show(Entry(Collected, i), true);
    Show(Entry(LockButton, i), false);
    // Works on the new index: its slot has no ready mark yet, so the claim button goes off.
    // ShowLooks then redraws the slots, and the one-shot check stores and shows the new wait.
    DeactivateReward();
    ShowLooks();
    Check(true);
    StartSequence(RewardPopup(item));
  });
}

void DailyReward::CheckRewardType() {
  // Pays the current slot without marking it: only the claim calls this in play.
  engine::Contained("DailyReward CheckRewardType", [&] {
    const Rewarditem* item = ItemFor(nextRewardIndex);
    engine::Check(item != nullptr, "DailyReward: no reward item for the slot");
    if (item->isCash) {
      Store().AddIntSaturating(kCash, item->cashReward, 0);
      Store().AddIntSaturating(PrefKeys::CashEarned, item->cashReward, 0);
    } else {
      Store().AddIntSaturating(PrefKeys::DiamondsEarned, item->cashReward, 0);
    }
    RefreshMenuBalances(item->isCash);
  });
}

void DailyReward::ClaimByRewarded() {
  // The pop-up shows only for a slot that has come due; pressed late (the slot was claimed
  // from the calendar meanwhile) it just goes away.
  if (isRewardReady || SlotReady(nextRewardIndex)) {
    // Writes the ready mark first, as the claim refuses a slot without it. This also shows the
    // panel, which is why the panel is hidden after the claim.
    ActivateReward();
    OnClaimButtonClick();
  }
  Show(rewardedPanel, false);
}

void DailyReward::ClearSlots() {
  engine::PersistentStore& store = Store();
  // Takes the larger of the two counts, so marks are removed for buttons beyond the calendar's
  // slots as well.
  const int count = std::max(static_cast<int>(rewardButton.size()), SlotCount());
  for (int i = 0; i < count; ++i) {
    store.DeleteKey(Key(kReadyForClaim, i));
    store.DeleteKey(Key(kClaimed, i));
  }
}

// Starts again at slot 0 with the claim time set to now. Init therefore does not see a first
// start, and slot 0 has to wait out the delay.
void DailyReward::ResetDailyReward() {
  nextRewardIndex = 0;
  engine::PersistentStore& store = Store();
  store.Atomically([&] {
    ClearSlots();
    store.SetInt(kNextRewardIndex, 0);
    store.SetString(kClaimTime, Now().ToString());
    return true;
  });
  DeactivateReward();
  Init();
}

// The item is taken by value: the sequence suspends below, and a reference could outlive the
// caller's local.
engine::Sequence DailyReward::RewardPopup(Rewarditem item) {
  engine::Contained("DailyReward pop-up", [&] {
    if (engine::Image* image = rewardImage.Get()) image->SetSprite(item.rewardicons);
    if (engine::Text* text = rewardText.Get()) {
      if (item.isCash) {
        text->SetText("You got " + engine::FormatInt(item.cashReward) + " Coins");
      } else if (item.isGems) {
        text->SetText("You got " + engine::FormatInt(item.cashReward) + " Gems");
      }
    }
    Show(getRewardPopup, true);
  });
  co_await engine::WaitRealSeconds{kPopupSeconds};
  Show(getRewardPopup, false);
  Show(rewardedPanel, false);
  RestoreGarage();
}

// Leaves alone a garage that something else switched off, and clears the flag so a second call
// does nothing.
void DailyReward::RestoreGarage() {
  engine::SceneObject* garage = liveGarage.Get();
  if (garage != nullptr && !garage->IsActiveSelf() && isDeactivateGarage) {
    garage->SetActive(true);
    isDeactivateGarage = false;
  }
}

void DailyReward::Close() { RestoreGarage(); }

void DailyReward::Hide() { Show(calendar, false); }

// Init runs on each opening, so the slots are redrawn from the store.
void DailyReward::Display() {
  Show(calendar, true);
  engine::Contained("DailyReward Init", [&] { Init(); });
}

// ---------------------------------------------------------------- test shifts

void DailyReward::ShiftStoredTime(double hours) {
  const std::optional<engine::DateTime> last = engine::DateTime::Parse(Store().GetString(kClaimTime, ""));
  const engine::DateTime from = last ? *last : Now();
  Store().SetString(kClaimTime, from.AddHours(-hours).ToString());
  if (!time) Check(true);
}

void DailyReward::AdvanceHour() { ShiftStoredTime(1.0); }
// Shifts by whole hours, so a delay of 24.5 moves 24 and leaves half an hour to wait.
void DailyReward::AdvanceDay() { ShiftStoredTime(std::floor(nextRewardDelay)); }

}  // namespace game
