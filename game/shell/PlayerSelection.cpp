/*
 * Runs the garage: it steps through robots, aircraft and parachutes, shows one model of each list
 * at a time and sets the price, buy and video controls from the stored ownership flags. A step
 * moves a counter, shows the model there and then reads its status, and a purchase or reward
 * writes the flag and repeats that status check. The aircraft and parachute counters are static
 * and outlast the scene, while the robot index belongs to the component. Rewarded videos come back
 * through a queued job on the main thread.
 */
#include "game/shell/PlayerSelection.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/CheckFailure.h"
#include "engine/core/NumberFormat.h"
#include "engine/device/Device.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "game/services/AdManager.h"
#include "game/services/MainThreadWorker.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/shell/DataController.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerPrefHandler.h"
#include "game/shell/PrefKeys.h"

namespace game {

namespace {

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

// A handle that resolves to nothing is skipped, so a control left unset in the scene does not stop
// the rest of an update.
void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// Wraps a counter over a list; an empty list leaves it alone.
bool Step(int& counter, std::size_t size, int by) {
  if (size == 0) return false;
  const int n = static_cast<int>(size);
  // In C++ the remainder of a negative number is negative, hence the second addition of n. With 4
  // items, stepping back from 0 gives -1 % 4 = -1, then -1 + 4 = 3, the last item; stepping on
  // from 3 gives 0.
  counter = ((counter + by) % n + n) % n;
  return true;
}

// A configured price, or none when the table is shorter than the display list (not for sale).
const int* PriceAt(const std::vector<int>& prices, int index) {
  if (index < 0 || index >= static_cast<int>(prices.size())) return nullptr;
  // The pointer refers into the configured list, so it holds only while that list is not resized.
  // A price of 0 is still a price; only null means not for sale.
  return &prices[static_cast<std::size_t>(index)];
}

}  // namespace

engine::Handle<PlayerSelection> PlayerSelection::instance;
int PlayerSelection::selectedPlayerIndex = 0;
int PlayerSelection::selectedSkinIndex = 0;
int PlayerSelection::aircraftCounter = 0;
int PlayerSelection::parachuteCounter = 0;

// Leaves the store alone: ownership flags and balances outlast this reset.
void PlayerSelection::ResetStatics() {
  instance.Reset();
  selectedPlayerIndex = 0;
  selectedSkinIndex = 0;
  aircraftCounter = 0;
  parachuteCounter = 0;
}

// Its operations are bound to the garage's buttons in code, so none is exposed by name.
PlayerSelection::PlayerSelection() = default;

void PlayerSelection::OnCreate() {
  // An instance already in place is kept, so a second garage does not take over from it.
  if (!instance) instance = this;
}

void PlayerSelection::OnSceneStart() {
  // The first item of each family is always owned. The flags must be written before the Show calls
  // below read them, since a robot flag that was never stored reads as 0 and would put item 0 up
  // for sale.
  PlayerPrefHandler::SetAircraftStatus(0, 1);
  PlayerPrefHandler::SetParachuteStatus(0, 1);
  Store().SetInt(PlayerPrefHandler::FamilyKey(pPref, 0), 1);
  tempPlayerIndex = selectedPlayerIndex;
  // The counters outlive the menu: show the aircraft and parachute they point at, so what is
  // on screen is what a purchase or a video would unlock.
  if (MainMenuManager* menu = MainMenuManager::instance.Get()) {
    menu->UpdateCash();
    menu->UpdateDiamonds();
  }
  ShowAircraft();
  ShowParachute();
  // tempSkinIndex starts at 0 in a new component, so the robots open on the first model while
  // aircraft and parachutes resume where the static counters stand.
  if (!robotMats.empty()) ApplySkin(tempSkinIndex);
}

// ---------------------------------------------------------------- robots

void PlayerSelection::RightSkin() {
  if (Step(tempSkinIndex, robotMats.size(), +1)) ApplySkin(tempSkinIndex);
}

void PlayerSelection::LeftSkin() {
  if (Step(tempSkinIndex, robotMats.size(), -1)) ApplySkin(tempSkinIndex);
}

void PlayerSelection::ApplySkin(int skinNum) {
  engine::Contained("PlayerSelection ApplySkin", [&] {
    // Hiding the whole list first leaves one robot active, and SelectPlayer depends on that: it
    // reads the choice from the active state, not from tempSkinIndex.
    for (const auto& robot : robotMats) Show(robot, false);
    engine::At(robotMats, skinNum)->SetActive(true);
    UpdatePlayerStatusCustom(skinNum);
  });
}

// Starts from everything hidden and switches on what the case needs. An owned robot gets only the
// select button, an unowned one with a price gets the buy button and price. Robot 3 with three
// configured prices and no flag gets neither, as PriceAt(…, 3) is null.
void PlayerSelection::UpdatePlayerStatusCustom(int index) {
  Show(buyButton, false);
  Show(playerPriceBG, false);
  Show(selectBtn, false);
  if (Store().GetInt(PlayerPrefHandler::FamilyKey(pPref, index), 0) == 1) {
    Show(selectBtn, true);
    return;
  }
  const int* coins = PriceAt(playerPrices, index);
  if (coins == nullptr) return;  // not for sale
  Show(buyButton, true);
  Show(playerPriceBG, true);
  SetText(playerPriceText, engine::FormatInt(*coins));
  // The two price lists are looked up separately, so a robot with a coin price but no VC price
  // stays on sale and shows "-" for the latter.
  const int* vc = PriceAt(playerPricesVC, index);
  SetText(playerPriceVCText, vc != nullptr ? engine::FormatInt(*vc) : "-");
}

void PlayerSelection::BuyCustom() {
  engine::PersistentStore& store = Store();
  const int* price = PriceAt(playerPrices, tempSkinIndex);
  // The charge and the robot are one commit: a purchase cut short takes both or neither.
  if (price != nullptr && store.Atomically([&] {
        // A refused spend leaves before the flag is written, and the false result also skips the
        // refresh of the labels below.
        if (!store.TrySpend(coinsPref, *price, 0)) return false;
        store.SetInt(PlayerPrefHandler::FamilyKey(pPref, tempSkinIndex), 1);
        return true;
      })) {
    UpdatePlayerStatusCustom(tempSkinIndex);
    SetText(playerCoins, engine::FormatInt(Store().GetInt(coinsPref, 0)));
    RefreshMenuBalances(false);
  }
  // The panel closes whether or not the purchase went through.
  if (MainMenuManager* menu = MainMenuManager::instance.Get()) menu->DisableBuyDummyPanel();
}

void PlayerSelection::BuyCustomVC() {
  AchievementsAndVCHandler* vc = AchievementsAndVCHandler::Instance.Get();
  const int* price = PriceAt(playerPricesVC, tempSkinIndex);
  // The sign test matters: with a price of -50 and a balance of 10, the comparison 10 >= -50 would
  // pass and the subtraction would raise the balance to 60.
  if (vc != nullptr && price != nullptr && *price >= 0 && vc->VC() >= *price) {
    vc->SetVC(vc->VC() - *price);
    Store().SetInt(PlayerPrefHandler::FamilyKey(pPref, tempSkinIndex), 1);
    UpdatePlayerStatusCustom(tempSkinIndex);
    SetText(playerCoins, engine::FormatInt(Store().GetInt(coinsPref, 0)));
    RefreshMenuBalances(true);
  }
  if (MainMenuManager* menu = MainMenuManager::instance.Get()) menu->DisableBuyDummyPanel();
}

void PlayerSelection::SelectPlayer() {
  // Only the first two models can be played; any other robot shown keeps the old choice.
  if (robotMats.size() > 0 && robotMats[0] && robotMats[0]->IsActiveSelf()) DataController::SetSeletedPlayer(0);
  if (robotMats.size() > 1 && robotMats[1] && robotMats[1]->IsActiveSelf()) DataController::SetSeletedPlayer(1);
}

// Brings the menu's own balance labels in line after a purchase; the VC label is included only
// when that balance was spent. Without a live menu there is nothing to update.
void PlayerSelection::RefreshMenuBalances(bool videoCoins) {
  MainMenuManager* menu = MainMenuManager::instance.Get();
  if (menu == nullptr) return;
  menu->UpdateCash();
  menu->UpdateDiamonds();
  if (videoCoins) menu->UpdateVCCoins();
}

// ---------------------------------------------------------------- camera

void PlayerSelection::SetCameraPosForAircraftSelection() {
  // The animator drives this camera in the robot view and would compete with the easing in
  // OnPhysicsStep, so it is off until SetCameraPosForRobotsSelection enables it again.
  if (auto* animator = selectionCam->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  shouldLerpCam = true;
}

void PlayerSelection::SetCameraPosForRobotsSelection() {
  if (auto* animator = selectionCam->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void PlayerSelection::OnPhysicsStep() {
  if (!shouldLerpCam) return;
  engine::Transform& cam = selectionCam->GetTransform();
  const engine::Transform& point = carCustomizeCamPoint->GetTransform();
  const float step = engine::Time::DeltaTime();
  // Each step covers a fraction of what remains, so the motion slows near the point. A step of
  // 0.02 s turns by 0.1 and moves by 0.06 of the rest; from 1 unit away that takes 38 steps to
  // come under 0.1. The clamp keeps a long step from overshooting: 0.5 s would give a move of 1.5,
  // cut to 1. Only the distance ends the easing, not the remaining turn.
  const float turn = std::clamp(5.0f * step, 0.0f, 1.0f);
  const float move = std::clamp(3.0f * step, 0.0f, 1.0f);
  cam.SetRotation(glm::slerp(cam.Rotation(), point.Rotation(), turn));
  cam.SetPosition(glm::mix(cam.Position(), point.Position(), move));
  // It eases in and stops close by; it is never snapped onto the point.
  if (glm::distance(cam.Position(), point.Position()) < 0.1f) shouldLerpCam = false;
}

// ---------------------------------------------------------------- aircraft

void PlayerSelection::OnNextAircraftClick() {
  if (Step(aircraftCounter, aircrafts.size(), +1)) ShowAircraft();
}

void PlayerSelection::OnPrevAircraftClick() {
  if (Step(aircraftCounter, aircrafts.size(), -1)) ShowAircraft();
}

void PlayerSelection::ShowAircraft() {
  if (aircrafts.empty()) return;
  // The static counter may come from an earlier scene with a longer list: 5 with four aircraft
  // falls back to 0 before it is used as an index.
  if (aircraftCounter < 0 || aircraftCounter >= static_cast<int>(aircrafts.size())) aircraftCounter = 0;
  engine::Contained("PlayerSelection ShowAircraft", [&] {
    for (const auto& a : aircrafts) Show(a, false);
    engine::At(aircrafts, aircraftCounter)->SetActive(true);
    CheckAircraftStatus(aircraftCounter);
  });
}

// Only an owned aircraft offers the next button. A status other than 0 or 1 leaves the controls as
// they were.
void PlayerSelection::CheckAircraftStatus(int _currentAircraft) {
  const int status = PlayerPrefHandler::GetAircraftStatus(_currentAircraft);
  if (status == 1) {
    Show(aircraftNextBtn, true);
    Show(buyAircraftBtn, false);
    Show(aircraftPriceBG, false);
    Show(videoBtnForAircraft, false);
  } else if (status == 0) {
    Show(aircraftNextBtn, false);
    const int* price = PriceAt(aircraftPrices, _currentAircraft);
    // Without a configured price the buy button stays hidden and the label shows "-", but the
    // video button remains, so such an aircraft can still be unlocked by watching.
    Show(buyAircraftBtn, price != nullptr);
    Show(videoBtnForAircraft, true);
    Show(aircraftPriceBG, true);
    SetText(aircraftPriceText, price != nullptr ? engine::FormatInt(*price) : "-");
  }
}

void PlayerSelection::BuyAircraftBtnClick() {
  const int* price = PriceAt(aircraftPrices, aircraftCounter);
  engine::PersistentStore& store = Store();
  // The null test comes first, so the lambda never dereferences a missing price. As with robots,
  // charge and flag are written as one commit.
  if (price == nullptr || !store.Atomically([&] {
        if (!store.TrySpend(coinsPref, *price, 500)) return false;
        PlayerPrefHandler::SetAircraftStatus(aircraftCounter, 1);
        return true;
      })) {
    return;
  }
  CheckAircraftStatus(aircraftCounter);
  RefreshMenuBalances(false);
}

void PlayerSelection::WatchVideoForUnlockingAirCraft() { watchVideoForUnlockingAircraftPanel->SetActive(true); }

void PlayerSelection::OnWatchVideoForAircraftNoClick() { watchVideoForUnlockingAircraftPanel->SetActive(false); }

void PlayerSelection::OnWatchVideoForAircraftYesClick() {
  watchVideoForUnlockingAircraftPanel->SetActive(false);
  const engine::Device* device = engine::Device::Find();
  // A missing device counts as offline and leads to the same notice.
  if (device == nullptr || !device->IsNetworkReachable()) {
    videoNotAvailablePanel->SetActive(true);
    return;
  }
  RequestReward("Rewarded_UnlockingAirCraftPanel", &PlayerSelection::GiveRewardForAircraft);
}

void PlayerSelection::GiveRewardForAircraft() {
  // The aircraft shown when the video ends is the one unlocked.
  PlayerPrefHandler::SetAircraftStatus(aircraftCounter, 1);
  CheckAircraftStatus(aircraftCounter);
  aircraftUnlockedPanel->SetActive(true);
}

// ---------------------------------------------------------------- parachutes

void PlayerSelection::OnNextParachuteClick() {
  if (Step(parachuteCounter, parachutes.size(), +1)) ShowParachute();
}

void PlayerSelection::OnPrevParachuteClick() {
  if (Step(parachuteCounter, parachutes.size(), -1)) ShowParachute();
}

void PlayerSelection::ShowParachute() {
  if (parachutes.empty()) return;
  // Same fallback as for aircraft, since this counter also survives scene loads.
  if (parachuteCounter < 0 || parachuteCounter >= static_cast<int>(parachutes.size())) parachuteCounter = 0;
  engine::Contained("PlayerSelection ShowParachute", [&] {
    for (const auto& p : parachutes) Show(p, false);
    engine::At(parachutes, parachuteCounter)->SetActive(true);
    CheckParachuteStatus(parachuteCounter);
  });
}

// Follows the rules of CheckAircraftStatus, with buywithadsbtn in the role of the video button.
void PlayerSelection::CheckParachuteStatus(int _currentParachute) {
  const int status = PlayerPrefHandler::GetParachuteStatus(_currentParachute);
  if (status == 1) {
    Show(parachuteNextBtn, true);
    Show(buyParachuteBtn, false);
    Show(parachutePriceBG, false);
    Show(buywithadsbtn, false);
  } else if (status == 0) {
    Show(parachuteNextBtn, false);
    const int* price = PriceAt(parachutePrices, _currentParachute);
    Show(buyParachuteBtn, price != nullptr);
    Show(parachutePriceBG, true);
    Show(buywithadsbtn, true);
    SetText(parachutePriceText, price != nullptr ? engine::FormatInt(*price) : "-");
  }
}

void PlayerSelection::BuyParachuteBtnClick() {
  const int* price = PriceAt(parachutePrices, parachuteCounter);
  engine::PersistentStore& store = Store();
  if (price == nullptr || !store.Atomically([&] {
        if (!store.TrySpend(coinsPref, *price, 500)) return false;
        PlayerPrefHandler::SetParachuteStatus(parachuteCounter, 1);
        return true;
      })) {
    return;
  }
  CheckParachuteStatus(parachuteCounter);
  RefreshMenuBalances(false);
}

// Asks for the video directly, without the confirmation panel of the aircraft path. One reward
// adds to a count and need not unlock the parachute.
void PlayerSelection::addforparachute() {
  RequestReward("Rewarded_ParachutePurchased", &PlayerSelection::parachuteafteradd);
}

void PlayerSelection::parachuteafteradd() {
  engine::Contained("PlayerSelection parachuteafteradd", [&] {
    const int i = parachuteCounter;
    // The count is stored under the object's name, not its index, so renaming a parachute object
    // starts its count again from 0.
    const std::string key = engine::At(parachutes, i)->Name() + PrefKeys::AdsSuffix;
    const int needed = engine::At(parachutesvideos, i);
    engine::PersistentStore& store = Store();
    bool unlocked = false;
    // The video that completes the count and the unlock it earns are one commit.
    store.Atomically([&] {
      // With 3 videos needed and 2 stored, this one makes 3 >= 3 and unlocks; with 1 stored, 2 >=
      // 3 fails and only the count changes.
      unlocked = store.AddIntSaturating(key, 1, 0) >= needed;
      if (unlocked) PlayerPrefHandler::SetParachuteStatus(i, 1);
      // True even without an unlock, so that a partial count is kept.
      return true;
    });
    if (unlocked) {
      CheckParachuteStatus(i);
      parachuteUnlockedPanel->SetActive(true);
    }
  });
}

void PlayerSelection::RequestReward(const char* placement, void (PlayerSelection::*job)()) {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  // Set before the request, so the placement is already in place when ShowRewarded runs.
  ads->_adLocation = placement;
  engine::Handle<PlayerSelection> self(this);
  // The reward may be reported off the main thread: it only queues the job, which is skipped
  // when the garage is gone by then.
  ads->ShowRewarded([self, job] { MainThreadWorker::AddJob(self, [job](PlayerSelection& p) { (p.*job)(); }); });
}

// Expects a live main menu. It swaps panels within the current scene; no scene is loaded.
void PlayerSelection::BackToMainMenu() {
  MainMenuManager& menu = *MainMenuManager::instance;
  menu.garage->SetActive(false);
  menu.PlayerSelectionPanel->SetActive(false);
  menu.ModeSelection->SetActive(true);
}

}  // namespace game
