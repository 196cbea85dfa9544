/*
 * Counts watched videos per card, pays out video coins, and pays achievement claims.
 * ShowRewardedVideoVCCoins starts an ad whose callback queues GiveReward through MainThreadWorker;
 * GiveReward raises the card's counter, CheckGiveStatus then either pays or opens the wait panel,
 * and StoreButtonClicked redraws the counters. WaitForAd counts TimerCounter down and switches the
 * buttons back on, with waiting_ holding the id of the running wait. Claims take a separate path:
 * ClaimAchievement checks the achievement again, writes the mark and payout, then redraws the
 * list.
 */
#include "game/shell/VCContainer.h"

#include <string>

#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "game/services/AdManager.h"
#include "game/services/MainThreadWorker.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

// A card's index here is also its index in _vCCoinsDetails and its button number in the handler,
// so the three must keep the same order.
struct Card {
  int vc;         // paid per payout
  int adsToWatch;  // videos before the first payout
  int cycle;       // the counter starts over after this many
};
// The third card pays nothing for videos 1 and 2, then 40 for each of videos 3, 4 and 5, after
// which its counter returns to 0: 120 coins for five videos.
constexpr std::array<Card, AchievementsAndVCHandler::kCardCount> kCards = {
    {{5, 1, 1}, {12, 2, 2}, {40, 3, 5}, {100, 3, 10}}};
// TimerCounter's initial value in the header is the same number, and OnActivate sets it again from
// here.
constexpr int kWaitSeconds = 10;

// Cards are found by what they pay, so the vc amounts must stay distinct: with two equal ones the
// first would take every count. 40 gives index 2, while an amount without a card gives -1.
int CardFor(int vc) {
  for (int i = 0; i < static_cast<int>(kCards.size()); ++i) {
    if (kCards[static_cast<std::size_t>(i)].vc == vc) return i;
  }
  return -1;
}

// These three helpers skip a handle that resolves to nothing, so a widget left unset does not stop
// the rest of a refresh.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}
void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.Get()) p->SetActive(shown);
}
MainMenuManager* Menu() { return MainMenuManager::instance.Get(); }

}  // namespace

VCContainer::VCContainer() {
  ExposeMethod("StoreButtonClicked", [this] { StoreButtonClicked(); });
  ExposeMethod("AchievementsButtonClicked", [this] { AchievementsButtonClicked(); });
  ExposeMethod("WatchNextVideo", [this] { WatchNextVideo(); });
  ExposeMethod<int>("ShowRewardedVideoVCCoins", [this](const int& vc) { ShowRewardedVideoVCCoins(vc); });
  ExposeMethod<int>("ClaimAchievement", [this](const int& i) { ClaimAchievement(i); });
}

VCContainer* VCContainer::Instance() { return engine::FindObjectOfType<VCContainer>(); }

// An empty handle is filled from the shared instance and kept for later calls.
AchievementsAndVCHandler& VCContainer::Handler() {
  if (!achievementsAndVCHandler) achievementsAndVCHandler = AchievementsAndVCHandler::Instance;
  return engine::Ref(achievementsAndVCHandler.Get(), "VCContainer: no achievements handler");
}

// Coming back to the screen: a wait cut short when it was closed leaves no card stuck.
void VCContainer::OnActivate() {
  // The wait state is reset ahead of the two refreshes, so the buttons are already usable whatever
  // happens inside them.
  TimerCounter = kWaitSeconds;
  waiting_ = {};
  for (const VCCoinsDetails& card : _vCCoinsDetails) SetInteractable(card.BuyButton, true);
  Show(WaitForNextAdPanel, false);
  engine::Contained("VCContainer refresh", [&] {
    StoreButtonClicked();
    AchievementsButtonClicked();
  });
}

// ---------------------------------------------------------------- video cards

void VCContainer::StoreButtonClicked() {
  // A card stored at 5 of 5 is drawn as "5/5" and saved as 0 in the same pass, so a second call
  // draws "0/5". Calling this is therefore more than a redraw.
  AchievementsAndVCHandler& h = Handler();
  for (int i = 0; i < AchievementsAndVCHandler::kCardCount; ++i) {
    const Card& card = kCards[static_cast<std::size_t>(i)];
    const int count = h.VCCoinsForButton(i);
    SetText(_vCCoinsDetails[static_cast<std::size_t>(i)].RemainingAdsText,
            engine::FormatInt(count) + "/" + engine::FormatInt(card.cycle));
    // The text keeps the full count until the next refresh.
    if (count >= card.cycle) h.SetVCCoinsForButton(i, 0);
  }
}

void VCContainer::ShowRewardedVideoVCCoins(int VCcoins) {
  const engine::Device* device = engine::Device::Find();
  if (device == nullptr || !device->IsNetworkReachable()) {
    // Leaving here keeps giveVCCoins as it was, so the amount remembered for the wait panel still
    // belongs to the last ad request that got through.
    Show(failedPanel, true);
    Show(screen, false);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  // Remembered for WatchNextVideo, which asks for another video with the same amount.
  giveVCCoins = VCcoins;
  ads->_adLocation = "Rewarded_VCCoinPurchasedShop";
  // The callback can run after this screen is gone, so it carries a handle instead of a raw
  // `this`.
  engine::Handle<VCContainer> self(this);
  // The amount travels with its own job: a second card tapped meanwhile cannot change it.
  ads->ShowRewarded([self, VCcoins] {
    MainThreadWorker::AddJob(self, [VCcoins](VCContainer& c) { c.GiveReward(VCcoins); });
  });
}

void VCContainer::WatchNextVideo() { ShowRewardedVideoVCCoins(giveVCCoins); }

// Runs once per rewarded video. The new count is stored before CheckGiveStatus judges it, and the
// refresh comes last because it zeroes a full counter: on the 12 card, video 2 must be seen as 2
// to pay. An amount that matches no card changes no counter and pays nothing.
void VCContainer::GiveReward(int amount) {
  // CheckGiveStatus pays from giveVCCoins, which another tapped card may have changed since this
  // ad was requested.
  giveVCCoins = amount;
  const int card = CardFor(amount);
  if (card >= 0) {
    AchievementsAndVCHandler& h = Handler();
    const int count = h.VCCoinsForButton(card) + 1;
    h.SetVCCoinsForButton(card, count);
    CheckGiveStatus(count, kCards[static_cast<std::size_t>(card)].adsToWatch, card, count);
  }
  // Replaces the count/adsToWatch text written by CheckGiveStatus with count/cycle.
  StoreButtonClicked();
}

// Below AdstoWatch the card is locked and the wait panel opens; from AdstoWatch on, every video
// pays. With AdstoWatch 3, counts 1 and 2 wait and count 3 pays. GiveReward passes the same number
// as totalAdsWatched and count.
void VCContainer::CheckGiveStatus(int totalAdsWatched, int AdstoWatch, int card, int count) {
  VCCoinsDetails& details = _vCCoinsDetails[static_cast<std::size_t>(card)];
  SetText(details.RemainingAdsText, engine::FormatInt(count) + "/" + engine::FormatInt(AdstoWatch));
  if (totalAdsWatched < AdstoWatch) {
    SetInteractable(details.BuyButton, false);
    SetText(YouhavetoWatchvideosText,
            "You have to Watch " + engine::FormatInt(AdstoWatch) + " vidoes to unlock this reward.");
    SetText(TotalWatchedVideoText,
            "You have Watched " + engine::FormatInt(count) + "/" + engine::FormatInt(AdstoWatch) + " Videos.");
    SetText(WaitOnNextButtonText, "Wait for " + engine::FormatInt(TimerCounter) + " seconds for next video to load.");
    Show(WaitForNextAdPanel, true);
    SetInteractable(NextAdPanelBuyButton, false);
    // One wait at a time, from its start: a second card watched meanwhile restarts it.
    if (waiting_) {
      // Two waits running together would both take from TimerCounter and make the countdown go
      // twice as fast.
      StopSequence(waiting_);
      TimerCounter = kWaitSeconds;
    }
    waiting_ = StartSequence(WaitForAd(card));
  } else {
    Handler().AddVC(giveVCCoins);
    ShowSuccess(engine::FormatInt(giveVCCoins) + " VC Coins Earned");
  }
  if (MainMenuManager* menu = Menu()) menu->UpdateVCCoins();
}

// Starting from 10, ten ticks bring TimerCounter to 0 and the next tick finds it there and unlocks
// the buttons, so the video is announced about eleven seconds after the start.
engine::Sequence VCContainer::WaitForAd(int card) {
  while (true) {
    co_await engine::WaitSeconds{1.0};
    if (TimerCounter > 0) {
      TimerCounter -= 1;
      SetText(WaitOnNextButtonText,
              "Wait for " + engine::FormatInt(TimerCounter) + " seconds for next video to load.");
      continue;
    }
    SetText(WaitOnNextButtonText, "Video is Ready.");
    SetInteractable(NextAdPanelBuyButton, true);
    SetInteractable(_vCCoinsDetails[static_cast<std::size_t>(card)].BuyButton, true);
    // A wait it replaced may have left another card switched off.
    for (const VCCoinsDetails& other : _vCCoinsDetails) SetInteractable(other.BuyButton, true);
    // CheckGiveStatus prints TimerCounter before it starts a wait, so the counter is refilled
    // here; the cleared id tells it that there is no wait left to stop.
    TimerCounter = kWaitSeconds;
    waiting_ = {};
    co_return;
  }
}

void VCContainer::ShowSuccess(const std::string& text) {
  SetText(VCCoinsAdded, text);
  Show(VCBuySuccess, true);
}

// ---------------------------------------------------------------- achievements

void VCContainer::AchievementsButtonClicked() {
  // The bars use raw progress while the text is capped. Progress 15 on a target of 10 reads
  // "10/10" but gives a fraction of 1.5, which adds 0.15 to the main bar when there are ten
  // achievements. Targets must be above zero, as they are the divisor.
  AchievementsAndVCHandler& h = Handler();
  float sum = 0.0f;
  for (int i = 0; i < AchievementsAndVCHandler::kAchievementCount; ++i) {
    const AchievementsDone& row = achievementsDones[static_cast<std::size_t>(i)];
    const int progress = h.Progress(i);
    const int target = AchievementsAndVCHandler::Target(i);
    const bool claimed = h.AchievementDoneGet(i);
    SetInteractable(row.ClaimButton, h.Claimable(i) && !claimed);
    const float fraction = static_cast<float>(progress) / static_cast<float>(target);
    if (engine::Image* bar = row.FillBar.Get()) bar->SetFillAmount(fraction);
    SetText(row.AchievementsdoneText,
            claimed ? "Claimed" : engine::FormatInt(std::min(progress, target)) + "/" + engine::FormatInt(target));
    sum += fraction;
  }
  // Each achievement's share counts in full, also past its target.
  mainfillbarvalue = sum / static_cast<float>(AchievementsAndVCHandler::kAchievementCount);
  if (engine::Image* bar = mainFillBar.Get()) bar->SetFillAmount(mainfillbarvalue);
}

void VCContainer::ClaimAchievement(int index) {
  engine::Contained("VCContainer claim", [&] {
    AchievementsAndVCHandler& h = Handler();
    const AchievementsDone& row = engine::At(achievementsDones, index);
    // The state is checked again here and does not depend on the button having been switched off,
    // so a repeated call after a successful claim ends without paying.
    if (!h.Claimable(index) || h.AchievementDoneGet(index)) {
      engine::Log::Info("VCContainer: achievement " + std::to_string(index) + " cannot be claimed");
      return;
    }
    engine::PersistentStore& store = engine::PersistentStore::Current();
    // The claim mark and the coins or diamonds are one commit: a claim cut short pays once
    // or not at all.
    store.Atomically([&] {
      SetAch(index);
      if (row.payout == AchievementsDone::Payout::Coins) store.AddIntSaturating(PrefKeys::CashEarned, row.rewardAmount, 0);
      if (row.payout == AchievementsDone::Payout::Diamonds) {
        store.AddIntSaturating(PrefKeys::DiamondsEarned, row.rewardAmount, 0);
      }
      return true;
    });
    const char* unit = " Coins";
    if (row.payout == AchievementsDone::Payout::Diamonds) unit = " Diamonds";
    if (row.payout == AchievementsDone::Payout::VC) {
      unit = " VC Coins";
      // ADDVC refreshes the menu's video-coin balance itself, which is why the block below updates
      // just cash and diamonds.
      ADDVC(row.rewardAmount);
    }
    if (MainMenuManager* menu = Menu()) {
      menu->UpdateCash();
      menu->UpdateDiamonds();
    }
    ShowSuccess("You got " + engine::FormatInt(row.rewardAmount) + unit);
    // Redraws the row as "Claimed" and switches its button off.
    AchievementsButtonClicked();
  });
}

void VCContainer::SetAch(int index) { Handler().AchievementDoneSet(index); }

// Writes the store on its own and refreshes the menu; ClaimAchievement adds its coins directly so
// that they share the commit with the claim mark.
void VCContainer::ADDCoins(int value) {
  engine::PersistentStore::Current().AddIntSaturating(PrefKeys::CashEarned, value, 0);
  if (MainMenuManager* menu = Menu()) menu->UpdateCash();
}

void VCContainer::ADDDiamonds(int value) {
  engine::PersistentStore::Current().AddIntSaturating(PrefKeys::DiamondsEarned, value, 0);
  if (MainMenuManager* menu = Menu()) menu->UpdateDiamonds();
}

void VCContainer::ADDVC(int value) {
  Handler().AddVC(value);
  if (MainMenuManager* menu = Menu()) menu->UpdateVCCoins();
}

}  // namespace game
