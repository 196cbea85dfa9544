/*
 * Runs the main menu by switching panels on and off and leads the player from mode to level,
 * robot, aircraft and parachute until a gameplay scene loads. The chosen mode and level are
 * statics, so the scenes that follow can read them. OnSceneStart restores global state, fills the
 * labels from the store and opens the screen asked for by a static flag. Level progress comes from
 * the store by mode, and checkUnlockedLevels turns it into open buttons and a preselected level.
 * Ads and analytics are optional services, skipped when their manager is absent.
 */
#include "game/shell/MainMenuManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/AudioListener.h"
#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/scene/Runtime.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MainThreadWorker.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/shell/DataController.h"
#include "game/shell/PanelAnimation.h"
#include "game/shell/PlayerSelection.h"
#include "game/shell/PrefKeys.h"
#include "kits/tween/Tweener.h"

namespace game {

namespace {

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

// A missing device object counts as offline.
bool NetworkReachable() {
  const engine::Device* device = engine::Device::Find();
  return device != nullptr && device->IsNetworkReachable();
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// The menu itself accepts 0 to 4, and loadMechBattle writes 5. Gameplay scenes read it after the
// menu is gone, as EnableModeGame does.
int MainMenuManager::modeIndex = 0;
int MainMenuManager::LevelNum = 0;
engine::Handle<MainMenuManager> MainMenuManager::instance;
int MainMenuManager::CoinsCount = 2;
int MainMenuManager::DiamondsCount = 3;
// One-time requests for the screen the menu should open on; OnSceneStart clears each one as it
// serves it.
bool MainMenuManager::isModeSelectionScene = false;
bool MainMenuManager::isRobotSelectionScene = false;
bool MainMenuManager::isPlaneSelectionScene = false;

// Repeats the starting values of the definitions above, so a change to one of them has to be made
// in both places.
void MainMenuManager::ResetStatics() {
  modeIndex = 0;
  LevelNum = 0;
  instance.Reset();
  CoinsCount = 2;
  DiamondsCount = 3;
  isModeSelectionScene = false;
  isRobotSelectionScene = false;
  isPlaneSelectionScene = false;
}

MainMenuManager::MainMenuManager() { ExposeOperations(); }

// Buttons bind to the operations themselves (the menu's scene builder names them in code). By
// name only the one whose argument is a scene object: the panel a popup's No button closes.
void MainMenuManager::ExposeOperations() {
  ExposeMethod<engine::Handle<engine::SceneObject>>(
      "UnlockModeNo", [this](const engine::Handle<engine::SceneObject>& o) { UnlockModeNo(o.Get()); });
}

// ---------------------------------------------------------------- lifecycle

void MainMenuManager::OnCreate() {
  // A manager that is still alive keeps the handle; a later one takes it only when the handle is
  // empty.
  if (!instance) instance = this;
}

void MainMenuManager::OnSceneStart() {
  LevelNum = 0;
  if (!NetworkReachable()) ShowIfSet(bannerImage, false);
  // Time scale and listener pause are global and would otherwise carry over from a paused level
  // into the menu.
  engine::Time::SetTimeScale(1.0f);
  engine::AudioListener::SetPause(false);

  engine::PersistentStore& store = Store();
  // Tests for the key and not for a zero balance, so a player who has spent everything is not
  // given 500 again. It has to come before UpdateCash, which shows 0 for a missing key.
  if (!store.HasKey(PrefKeys::CashEarned)) store.SetInt(PrefKeys::CashEarned, 500);

  SetText(servivalvidetxt, engine::FormatInt(store.GetInt(PrefKeys::survivalvideos, 0)) + "/ 1");
  SetText(gungamevidetxt, engine::FormatInt(store.GetInt(PrefKeys::gungamevideos, 0)) + "/ 1");
  // The offer counters outlive the menu; the shop must not show the count of a fresh start.
  SetText(coinsVideoRemaining, "Video Count : " + engine::FormatInt(CoinsCount));
  SetText(diamondsVideoRemaining, "Video Count : " + engine::FormatInt(DiamondsCount));

  // Each step below ends alone on a failed check: the return flags, the rate-us panel and
  // the tutorial must still come.
  checkUnlockedLevels();
  UpdateCash();
  UpdateDiamonds();
  UpdateVCCoins();
  // Selects the remembered mode again to restore its highlight. For mode 0 this does not touch the
  // level buttons, so the checkUnlockedLevels call above is the one that sets them.
  onSelectMode(modeIndex);

  if (isModeSelectionScene) {
    // Cleared before the guarded part, so a failed check there cannot send the next menu start to
    // this screen again.
    isModeSelectionScene = false;
    Guard("menu start: mode selection", [&] {
      MainMenu->SetActive(false);
      ModeSelection->SetActive(true);
    });
  }
  if (isRobotSelectionScene) {
    isRobotSelectionScene = false;
    Guard("menu start: robot selection", [&] {
      MainMenu->SetActive(false);
      garage->SetActive(true);
      PlayerSelectionPanel->SetActive(true);
      ShowSection(robotSelectionSection, true);
    });
  }
  if (isPlaneSelectionScene) {
    isPlaneSelectionScene = false;
    Guard("menu start: aircraft selection", [&] {
      MainMenu->SetActive(false);
      garage->SetActive(true);
      PlayerSelectionPanel->SetActive(true);
      ShowSection(robotSelectionSection, false);
      ShowSection(aircraftSelectionSection, true);
      if (PlayerSelection* selection = PlayerSelection::instance.Get()) selection->SetCameraPosForAircraftSelection();
    });
  }

  // The test is for exactly 2, so the panel comes at every menu start while either count stands at
  // 2, and no longer once both have moved on. Mode 3's progress plays no part.
  if (store.GetInt(PrefKeys::LevelsCompleted, 0) == 2 || store.GetInt(PrefKeys::LevelsCompleted4, 0) == 2) {
    Guard("menu start: rate us", [&] { rateUsPanel->SetActive(true); });
  }
  // The flag becomes 1 when OnParachuteSelectionNextClick starts a load, so the tutorial returns
  // at each menu start until then.
  if (DataController::PlayingFirstTime() != 1) {
    for (const auto& panel : tutorialPanels) ShowIfSet(panel, true);
  }
}

void MainMenuManager::OnFrame() {
  // `async` stays empty until a load has been started, and the bar is left alone once that load is
  // done.
  if (async && !async->IsDone()) {
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(async->Progress());
  }
}

// ---------------------------------------------------------------- balances

void MainMenuManager::UpdateCash() {
  const std::string coins = engine::FormatInt(Store().GetInt(PrefKeys::CashEarned, 0));
  // The same balance appears on many panels. SetText passes over labels that are not set, so a
  // scene need not have them all.
  for (const auto* text : {&cashText, &cashearnedLevelTxt, &cashTextMainMenu, &cashPlayerSelection, &cashTextHR,
                           &cashTextHR1, &shopCashText, &shopHRCashText}) {
    SetText(*text, coins);
  }
}

void MainMenuManager::UpdateDiamonds() {
  const std::string diamonds = engine::FormatInt(Store().GetInt(PrefKeys::DiamondsEarned, 0));
  for (const auto* text : {&diamondsText, &diamondsTextMainMenu, &diamondEarnedLevelTxt, &diamondPlayerSelection,
                           &diamondsTextHR, &diamondsTextHR1, &shopDiamondText, &shopHRDiamondText}) {
    SetText(*text, diamonds);
  }
}

void MainMenuManager::UpdateVCCoins() {
  AchievementsAndVCHandler* vc = AchievementsAndVCHandler::Instance.Get();
  if (vc == nullptr) return;
  const std::string text = engine::FormatInt(vc->VC());
  for (const auto& t : VCText) SetText(t, text);
}

// ---------------------------------------------------------------- modes and levels

void MainMenuManager::onSelectMode(int index) {
  Guard("onSelectMode", [&] {
    // Everything is cleared first, so an index outside 0 to 4 leaves the button hidden and
    // modeIndex as it was.
    ShowIfSet(selectModeBtn, false);
    for (const auto& h : modeHighligters) ShowIfSet(h, false);
    if (index >= 0 && index <= 4) {
      modeIndex = index;
      ShowIfSet(selectModeBtn, true);
      if (index == 1 || index == 3 || index == 4) checkUnlockedLevels();
      static const char* const kEvents[] = {"CareerModeClick", "SurvivalModeClick", "HighWayModeClick"};
      // The table has three names, so modes 3 and 4 send no event; without the bound they would
      // read past its end.
      if (index <= 2) CustomEvent(kEvents[index]);
    }
    engine::At(modeHighligters, index)->SetActive(true);
    UpdateCash();
    UpdateDiamonds();
  });
}

void MainMenuManager::SelectMode() {
  Guard("SelectMode", [&] {
    ModeSelection->SetActive(false);
    switch (modeIndex) {
      case 0:
      case 3:
      // Modes 0, 3 and 4 go through the level panel, mode 1 goes straight to the garage and mode 2
      // has a panel of its own.
      case 4: levelPanel->SetActive(true); break;
      case 1:
        garage->SetActive(true);
        PlayerSelectionPanel->SetActive(true);
        ShowSection(robotSelectionSection, true);
        break;
      case 2: highwayRacerPanel->SetActive(true); break;
      default: break;
    }
  });
  // Picking mode 0 in onSelectMode does not refresh the level buttons, so they are brought up to
  // date here for whichever mode was confirmed.
  checkUnlockedLevels();
  ShowInterstitial("Interstitial_ModeSelection");
}

void MainMenuManager::checkUnlockedLevels() {
  Guard("checkUnlockedLevels", [&] {
    // Modes without a progress key here keep 0, which leaves just the first level open.
    int count = 0;
    if (modeIndex == 0) count = Store().GetInt(PrefKeys::LevelsCompleted, 0);
    if (modeIndex == 3) count = Store().GetInt(PrefKeys::LevelsCompleted1, 0);
    if (modeIndex == 4) count = Store().GetInt(PrefKeys::LevelsCompleted4, 0);
    // The store can be edited: a negative progress reads as none.
    if (count < 0) count = 0;
    // Past the last level (all of them done, or the unlock video, which has no cap) every
    // button is open and the last level is the one offered.
    const int buttons = static_cast<int>(levelButtons.size());
    // With 10 buttons, a count of 4 opens buttons 0 to 4 and selects 4; a count of 12 opens all
    // ten and selects 9.
    selectedLevel = buttons > 0 ? std::min(count, buttons - 1) : count;
    for (int i = 0; i < buttons; ++i) {
      const bool locked = i > count;
      levelButtons[static_cast<std::size_t>(i)]->SetInteractable(!locked);
      engine::At(lockImages, i)->SetActive(locked);
    }
    engine::Log::Debug(engine::FormatInt(count) + " _________");
    // Preselecting also writes LevelNum, so each refresh replaces a level the player had tapped
    // before.
    LevelSelectionFunction(selectedLevel);
  });
}

void MainMenuManager::LevelSelectionFunction(int num) {
  Guard("LevelSelectionFunction", [&] {
    // The fourth child of each level button marks the chosen level. It is hidden on all of them
    // before one is shown, so each button needs at least four children.
    for (const auto& button : levelButtons) button->GetTransform().GetChild(3).Owner().SetActive(false);
    engine::At(levelButtons, num)->GetTransform().GetChild(3).Owner().SetActive(true);
    // The pulse belongs to selectedLevel, the furthest level on offer, and not to `num`, so it
    // stays there when an earlier level is tapped.
    SelectedLevelPopupAnim();
    LevelNum = num;
    ShowIfSet(selectBtnLevel, true);
    levelDescriptionText->SetText(engine::At(levelDescriptions, engine::Random::Range(0, 3)));
  });
}

void MainMenuManager::SelectedLevelPopupAnim() {
  // With every level open the highest one has no button; there is nothing to pulse then,
  // and the tapped level must still be chosen.
  if (selectedLevel < 0 || selectedLevel >= static_cast<int>(levelButtons.size())) return;
  engine::SceneObject& button = levelButtons[static_cast<std::size_t>(selectedLevel)]->Owner();
  // One pulse per button: a new one replaces the old instead of piling up.
  kits::Tweener::Kill(button);
  // A stopped pulse can leave the button enlarged; starting from 1 again keeps the size from
  // creeping up with each restart.
  button.GetTransform().SetLocalScale(engine::Vector3(1.0f));
  kits::Tweener::Scale(button, 1.05f, 0.75f).SetLoops(-1, kits::Tween::LoopType::Yoyo).SetTarget(&button);
}

void MainMenuManager::SelectButtonLevel() {
  levelPanel->SetActive(false);
  garage->SetActive(true);
  PlayerSelectionPanel->SetActive(true);
  // Mode 3 has no robot step, so it opens on the aircraft section and moves the camera there at
  // once.
  if (modeIndex == 3) {
    ShowSection(robotSelectionSection, false);
    ShowSection(aircraftSelectionSection, true);
    if (PlayerSelection* selection = PlayerSelection::instance.Get()) selection->SetCameraPosForAircraftSelection();
  } else {
    ShowSection(robotSelectionSection, true);
  }
}

// ---------------------------------------------------------------- garage steps

void MainMenuManager::OnRobotSelectionNextClick() {
  ShowSection(robotSelectionSection, false);
  ShowSection(aircraftSelectionSection, true);
  // The count before this tap decides: at 0 an ad is shown, at 1 none, at 2 one again, so every
  // second tap brings one.
  const int c = playerSelectionAdCounter;
  playerSelectionAdCounter = c + 1;
  if (c % 2 == 0) ShowInterstitial("Interstitial_RobotSelection");
}

void MainMenuManager::OnAircraftSelectionNextClick() {
  ShowSection(aircraftSelectionSection, false);
  ShowSection(parachuteSelectionSection, true);
}

void MainMenuManager::OnParachuteSelectionBackClick() {
  ShowSection(parachuteSelectionSection, false);
  ShowSection(aircraftSelectionSection, true);
}

void MainMenuManager::OnAircraftSelectionBackClick() {
  ShowSection(aircraftSelectionSection, false);
  // In mode 3 the aircraft step was the first, so there is no robot section to go back to; the
  // garage closes and mode selection returns.
  if (modeIndex == 3) {
    garage->SetActive(false);
    PlayerSelectionPanel->SetActive(false);
    ModeSelection->SetActive(true);
  } else {
    ShowSection(robotSelectionSection, true);
  }
}

void MainMenuManager::OnParachuteSelectionNextClick() {
  // A second tap while the scene loads would start a second load.
  if (IsLoading()) return;
  loading->SetActive(true);
  // The load runs in the background, and OnFrame reads its progress from `async`. Mode 4 gets the
  // winter scene and all others the city scene.
  async = engine::Runtime::Current().Scenes().LoadAsync(modeIndex == 4 ? kWinterScene : kCityScene);
  // Starting a first game ends the tutorial: later menu starts find 1 and leave its panels alone.
  if (DataController::PlayingFirstTime() != 1) DataController::SetPlayingFirstTime(1);
  ShowInterstitial("Interstitial_ParachuteSelection");
}

void MainMenuManager::PlayMechBattle() {
  loadingTDM->SetActive(true);
  CustomEvent("MechBattleModeClick");
}

void MainMenuManager::loadMechBattle() {
  // Mode 5 lies outside the modes EnableModeGame serves, so that component leaves its robot
  // content as it is.
  modeIndex = 5;
  // The mech loadout menu, or the battle itself in a build without the menu.
  engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
  for (const char* scene : {"Jqm_MainMenu", "Jqm_MainDemo"}) {
    // A scene missing from the build has a negative index. The first one present is loaded, and if
    // neither is there the city scene takes their place.
    if (scenes.IndexOf(scene) >= 0) {
      scenes.Load(scene);
      return;
    }
  }
  scenes.Load(kCityScene);
}

// ---------------------------------------------------------------- other navigation

void MainMenuManager::Play() { ModeSelection->SetActive(true); }

void MainMenuManager::onMainButtonClicked(const std::string& val) {
  // Any other button name is ignored and the menu stays as it is.
  if (val != "Play") return;
  MainMenu->SetActive(false);
  ModeSelection->SetActive(true);
}

void MainMenuManager::ModeBack() {
  ModeSelection->SetActive(false);
  MainMenu->SetActive(true);
}

void MainMenuManager::LevelBack() {
  levelPanel->SetActive(false);
  ModeSelection->SetActive(true);
}

void MainMenuManager::ShopBtn() {
  MainMenu->SetActive(false);
  ShopPanel->SetActive(true);
  CustomEvent("ShopButtonClick");
}

void MainMenuManager::shopback() {
  ShopPanel->SetActive(false);
  MainMenu->SetActive(true);
  ShowInterstitial("Interstitial_Shop");
}

void MainMenuManager::ExitButton() {
  MainMenu->SetActive(false);
  ExitPanel->SetActive(true);
}

void MainMenuManager::QuitYes() { engine::Runtime::Current().RequestQuit(); }

void MainMenuManager::QuitNo() {
  MainMenu->SetActive(true);
  ExitPanel->SetActive(false);
}

void MainMenuManager::OpenVCScreen() {
  VCScreen->SetActive(true);
  CustomEvent("VcCoinsButton");
}

void MainMenuManager::CloseVCScreen() { VCScreen->SetActive(false); }
void MainMenuManager::EnableBuyDummyPanel() { DummyBuyPanel->SetActive(true); }
void MainMenuManager::DisableBuyDummyPanel() { DummyBuyPanel->SetActive(false); }

// ---------------------------------------------------------------- store pages

void MainMenuManager::OnRateUsYesClick() { OpenStorePage(storeAppDetailsUrl + appPackageId); }

void MainMenuManager::Rateus() {
  OnRateUsYesClick();
  CustomEvent("RateUs");
}

void MainMenuManager::MoreGames() { OpenStorePage(moreGamesUrl); }

void MainMenuManager::OpenStorePage(const std::string& url) {
  // The device opens https pages of allowed hosts only, and never through a shell.
  if (engine::Device* device = engine::Device::Find()) device->OpenUrl(url);
}

// ---------------------------------------------------------------- helpers

void MainMenuManager::ShowInterstitial(const char* placement) {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  // The placement is set before the ad is requested, so that it is already in place when the
  // manager starts the ad.
  ads->_adLocation = placement;
  ads->Show_InterstitialAd();
}

// Returns false only when there is no ad manager. True means the ad was requested, not that it was
// watched; the reward itself belongs in `job`.
bool MainMenuManager::ShowRewarded(const char* placement, std::function<void(MainMenuManager&)> job) {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return false;
  ads->_adLocation = placement;
  engine::Handle<MainMenuManager> self(this);
  // May be called off the main thread: it only queues the job, which skips a menu that is gone.
  ads->ShowRewarded([self, job = std::move(job)] { MainThreadWorker::AddJob(self, job); });
  return true;
}

void MainMenuManager::CustomEvent(const char* name) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->CustomEvent(name);
}

void MainMenuManager::ShowSection(const std::vector<engine::Handle<engine::SceneObject>>& section, bool shown) {
  // Entries are used without a check, so each must be a live object; ShowIfSet is the variant for
  // optional ones.
  for (const auto& entry : section) entry->SetActive(shown);
}

void MainMenuManager::ShowIfSet(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace game
