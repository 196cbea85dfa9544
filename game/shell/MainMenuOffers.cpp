// The menu's paid and video unlocks and its video offers.
#include "game/shell/MainMenuManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/NumberFormat.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/shell/PanelAnimation.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

// Fetched afresh on each call, so no reference to the current store is held between operations.
engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

// Labels are optional here: a handle that yields no object is skipped, so a reward still completes
// on a layout without that text.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// ---------------------------------------------------------------- unlocks

void MainMenuManager::UnlockModeYes() {
  unlockModePanel->SetActive(false);
  // Spending comes first inside the block. If TrySpend refuses, the early return is reached before
  // the unlock is written, and the false result leads to the popup branch below.
  engine::PersistentStore& store = Store();
  // The charge and the unlock are one commit: a purchase cut short takes both or neither.
  if (store.Atomically([&] {
        if (!store.TrySpend(PrefKeys::CashEarned, survivalModePrice)) return false;
        store.SetInt(PrefKeys::UnlockSurvivalMode, 1);
        return true;
      })) {
    // Buying the mode also selects it: modeIndex is the static that carries the choice over to the
    // gameplay scene.
    modeIndex = 1;
    purchasedSuccessfully->SetActive(true);
    ShowIfSet(selectModeBtn, true);
    UpdateCash();
  } else {
    PanelAnimation::ShowIn(*insufficientCash);
  }
}

// Same flow as UnlockModeYes, but paid from the diamond balance and selecting mode 3. A refusal
// shows the same insufficientCash popup.
void MainMenuManager::UnlockModeYesMission() {
  unlockModeMissionPanel->SetActive(false);
  engine::PersistentStore& store = Store();
  if (store.Atomically([&] {
        if (!store.TrySpend(PrefKeys::DiamondsEarned, missionModePrice)) return false;
        store.SetInt(PrefKeys::UnlockMonsterTruckMode, 1);
        return true;
      })) {
    modeIndex = 3;
    purchasedSuccessfully->SetActive(true);
    ShowIfSet(selectModeBtn, true);
    UpdateDiamonds();
  } else {
    PanelAnimation::ShowIn(*insufficientCash);
  }
}

// The panel to close comes in as an argument, so one handler can serve more than one unlock panel.
void MainMenuManager::UnlockModeNo(engine::SceneObject* obj) { engine::Ref(obj, "UnlockModeNo: no panel").SetActive(false); }

// Only asks for the video. The unlock happens later, when the reward job runs giveservival_mode on
// this menu.
void MainMenuManager::unlock_sevivalbuyads() {
  ShowRewarded("Rewarded_UnlockSurvivalMode", &MainMenuManager::giveservival_mode);
}

void MainMenuManager::giveservival_mode() {
  engine::PersistentStore& store = Store();
  // Declared outside the block because the panel and the label below need the new count after the
  // commit.
  int count = 0;
  // The watched video and the unlock it earns are one commit.
  store.Atomically([&] {
    // A stored count of 0 becomes 1 here, which already satisfies the check, so a single video
    // unlocks the mode and the label reads "1/ 1".
    count = store.AddIntSaturating(PrefKeys::survivalvideos, 1, 0);
    if (count > 0) store.SetInt(PrefKeys::UnlockSurvivalMode, 1);
    return true;
  });
  if (count > 0) {
    purchasedSuccessfully->SetActive(true);
    ShowIfSet(selectModeBtn, true);
  }
  SetText(servivalvidetxt, engine::FormatInt(count) + "/ 1");
}

void MainMenuManager::unlock_gungamebuyads() {
  ShowRewarded("Rewarded_UnlockMonsterTruckMode", &MainMenuManager::givegungame_mode);
}

void MainMenuManager::givegungame_mode() {
  engine::PersistentStore& store = Store();
  int count = 0;
  // The count and the unlock are written in one commit, so a saved video can't exist without the
  // mode it earned. The count is used only for the label.
  store.Atomically([&] {
    count = store.AddIntSaturating(PrefKeys::gungamevideos, 1, 0);
    store.SetInt(PrefKeys::UnlockMonsterTruckMode, 1);
    return true;
  });
  purchasedSuccessfully->SetActive(true);
  ShowIfSet(selectModeBtn, true);
  SetText(gungamevidetxt, engine::FormatInt(count) + "/ 1");
}

// Opens the offer panel only; the video itself is requested by unlocknext.
void MainMenuManager::unlockleveladdd() { watchvideopnl->SetActive(true); }

void MainMenuManager::unlocknext() {
  ShowRewarded("Rewarded_UnlockNextLevel", &MainMenuManager::levlebuttonumlocked);
}

void MainMenuManager::levlebuttonumlocked() {
  // Career (0) and gun war (3) keep separate level counters, the same two that
  // ModesProgressManager turns into percentages. In any other mode no counter changes, and only
  // the level buttons are refreshed.
  if (modeIndex == 0) Store().AddIntSaturating(PrefKeys::LevelsCompleted, 1, 0);
  if (modeIndex == 3) Store().AddIntSaturating(PrefKeys::LevelsCompleted1, 1, 0);
  checkUnlockedLevels();
}

// ---------------------------------------------------------------- video offers

void MainMenuManager::WatchVideoAdCoins() {
  ShowRewarded("Rewarded_PopUpCoinsPanelMenu", &MainMenuManager::OnCoinsSuccess);
}

void MainMenuManager::OnCoinsSuccess() {
  // The balance is stored before UpdateCash runs, so the refreshed texts can show the new amount.
  Store().AddIntSaturating(PrefKeys::CashEarned, 500, 0);
  UpdateCash();
  UpdateDiamonds();
  successPanelCoins->SetActive(true);
  SetText(successCoinsText, "You have been awarded 500 Coins!");
}

void MainMenuManager::WatchVideoAd1000Coins() {
  // Shows the videos left before this one; the reward handler rewrites the label once the count
  // has dropped.
  SetText(coinsVideoRemaining, "Video Count : " + engine::FormatInt(CoinsCount));
  ShowRewarded("Rewarded_1000CoinPurchased", &MainMenuManager::OnCoins1000Success);
}

void MainMenuManager::OnCoins1000Success() {
  // The countdown is static, so progress towards the offer survives scene loads. From 2, the first
  // video leaves 1 and pays nothing; the second reaches 0, pays 1000 coins and starts the next
  // round at 2.
  CoinsCount -= 1;
  if (CoinsCount <= 0) {
    Store().AddIntSaturating(PrefKeys::CashEarned, 1000, 0);
    UpdateCash();
    UpdateDiamonds();
    successPanelCoins->SetActive(true);
    CoinsCount = 2;
  }
  SetText(successCoinsText, "You have been awarded 1,000 Coins!");
  SetText(coinsVideoRemaining, "Video Count : " + engine::FormatInt(CoinsCount));
}

void MainMenuManager::WatchVideoAdDiamonds() {
  ShowRewarded("Rewarded_DiamondsPurchased", &MainMenuManager::OnDiamondsSuccess);
}

void MainMenuManager::OnDiamondsSuccess() {
  Store().AddIntSaturating(PrefKeys::DiamondsEarned, 5, 0);
  UpdateCash();
  UpdateDiamonds();
  SetText(successDiamondsText, "You have been awarded 5 Diamonds!");
  successPanelDiamonds->SetActive(true);
}

void MainMenuManager::WatchVideoAd10Diamonds() {
  SetText(diamondsVideoRemaining, "Video Count : " + engine::FormatInt(DiamondsCount));
  ShowRewarded("Rewarded_10DiamondsPurchased", &MainMenuManager::OnDiamonds10Success);
}

void MainMenuManager::OnDiamonds10Success() {
  // Works like the coin countdown with a longer round: from 3, the videos leave 2, then 1, then 0,
  // and the third pays 10 diamonds and resets the count to 3.
  DiamondsCount -= 1;
  if (DiamondsCount <= 0) {
    Store().AddIntSaturating(PrefKeys::DiamondsEarned, 10, 0);
    UpdateCash();
    UpdateDiamonds();
    successPanelDiamonds->SetActive(true);
    DiamondsCount = 3;
  }
  SetText(diamondsVideoRemaining, "Video Count : " + engine::FormatInt(DiamondsCount));
  SetText(successDiamondsText, "You have been awarded 10 Diamonds!");
}

void MainMenuManager::WatchAdToGetFreeCoins() {
  // The shop offers put their reward inline: they add the amount and refresh that one balance,
  // without a success panel. The job uses the menu passed to it rather than capturing this one.
  ShowRewarded("Rewarded_CoinsPurchasedShop", [](MainMenuManager& m) {
    Store().AddIntSaturating(PrefKeys::CashEarned, 2000, 0);
    m.UpdateCash();
  });
}

void MainMenuManager::WatchAdToGetFreeDiamonds() {
  ShowRewarded("Rewarded_DiamondsPurchasedShop", [](MainMenuManager& m) {
    Store().AddIntSaturating(PrefKeys::DiamondsEarned, 100, 0);
    m.UpdateDiamonds();
  });
}

void MainMenuManager::ShowRewardedVideoVCCoins(int VCcoins) {
  // The reward is the amount of the card tapped, kept with its own job.
  ShowRewarded("Rewarded_VCScreenMenu", [VCcoins](MainMenuManager& m) {
    // AddVCCoinsOnRewardSuccess reads the amount from the field, which a later tap may have
    // changed. If a card of 100 is tapped and then one of 500, the first job still puts 100 back
    // before paying.
    m.giveVCCoins = VCcoins;
    m.AddVCCoinsOnRewardSuccess();
  });
  giveVCCoins = VCcoins;
}

void MainMenuManager::AddVCCoinsOnRewardSuccess() {
  AchievementsAndVCHandler& vc = *AchievementsAndVCHandler::Instance;
  // Added in 64 bits because the int sum could overflow. A balance of 2147483647 plus 100 is
  // clamped back to 2147483647 instead of wrapping to a negative one.
  const std::int64_t sum = static_cast<std::int64_t>(vc.VC()) + giveVCCoins;
  vc.SetVC(static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
  VCBuySuccess->SetActive(true);
  UpdateVCCoins();
}

}  // namespace game
