#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CheckFailure.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu (scene 1): its screens, the balances, the mode and level choice handed to the
// gameplay scene through the static fields, the menu's video offers and unlocks, and the load
// of the gameplay scene. Operations are bound to the menu's buttons by name.
class MainMenuManager : public engine::Component {
 public:
  static constexpr int kCityScene = 2;
  static constexpr int kWinterScene = 6;

  // ---- hand-over between scenes (survive loads; initial values at app start) ----
  static int modeIndex;  ///< 0 career, 1 survival, 2 highway, 3 gun war, 4 winter, 5 mech battle
  static int LevelNum;   ///< chosen level, 0-based
  static engine::Handle<MainMenuManager> instance;
  static int CoinsCount;     ///< videos still to watch for the 1000-coin offer
  static int DiamondsCount;  ///< videos still to watch for the 10-diamond offer
  static bool isModeSelectionScene;
  static bool isRobotSelectionScene;
  static bool isPlaneSelectionScene;
  // Tests: the statics back to their values at app start.
  static void ResetStatics();

  MainMenuManager();

  // ---- configured in the scene ----
  engine::Handle<engine::SceneObject> MainMenu, ModeSelection, levelPanel, highwayRacerPanel, garage,
      PlayerSelectionPanel, ShopPanel, ExitPanel, rateUsPanel, VCScreen, loading, loadingTDM, bannerImage;
  std::vector<engine::Handle<engine::SceneObject>> tutorialPanels;
  std::vector<engine::Handle<engine::SceneObject>> robotSelectionSection, aircraftSelectionSection,
      parachuteSelectionSection;
  std::vector<engine::Handle<engine::SceneObject>> modeHighligters;
  engine::Handle<engine::SceneObject> selectModeBtn;
  std::vector<engine::Handle<engine::Button>> levelButtons;  ///< the fourth child of each marks the selection
  std::vector<engine::Handle<engine::SceneObject>> lockImages;
  engine::Handle<engine::SceneObject> selectBtnLevel;
  std::vector<std::string> levelDescriptions;  ///< at least three
  engine::Handle<engine::Text> levelDescriptionText;
  engine::Handle<engine::SceneObject> watchvideopnl;
  engine::Handle<engine::SceneObject> unlockModePanel, unlockModeMissionPanel;
  int survivalModePrice = 0;  ///< coins
  int missionModePrice = 0;   ///< diamonds
  engine::Handle<engine::SceneObject> purchasedSuccessfully, insufficientCash;
  engine::Handle<engine::Text> servivalvidetxt, gungamevidetxt;
  engine::Handle<engine::SceneObject> successPanelCoins, successPanelDiamonds;
  engine::Handle<engine::Text> successCoinsText, successDiamondsText, coinsVideoRemaining, diamondsVideoRemaining;
  engine::Handle<engine::SceneObject> VCBuySuccess;
  std::vector<engine::Handle<engine::Text>> VCText;
  engine::Handle<engine::Text> cashText, cashearnedLevelTxt, cashTextMainMenu, cashPlayerSelection, cashTextHR,
      cashTextHR1, shopCashText, shopHRCashText;
  engine::Handle<engine::Text> diamondsText, diamondsTextMainMenu, diamondEarnedLevelTxt, diamondPlayerSelection,
      diamondsTextHR, diamondsTextHR1, shopDiamondText, shopHRDiamondText;
  engine::Handle<engine::Slider> loadingBar;
  engine::Handle<engine::SceneObject> DummyBuyPanel;
  // Store pages (settings): the store's app-details address, to which the app's package id
  // is appended, and the publisher's page.
  std::string storeAppDetailsUrl;
  std::string appPackageId;
  std::string moreGamesUrl;

  // ---- set by the code ----
  std::shared_ptr<const engine::AsyncLoad> async;
  int selectedLevel = 0;
  int giveVCCoins = 0;
  int playerSelectionAdCounter = 2;
  std::string pPref = "Player";

  // Navigation.
  void Play();
  void onMainButtonClicked(const std::string& val);
  void ModeBack();
  void onSelectMode(int index);
  void SelectMode();
  void LevelBack();
  void LevelSelectionFunction(int num);
  void SelectButtonLevel();
  void OnRobotSelectionNextClick();
  void OnAircraftSelectionNextClick();
  void OnAircraftSelectionBackClick();
  void OnParachuteSelectionNextClick();
  void OnParachuteSelectionBackClick();
  void ShopBtn();
  void shopback();
  void ExitButton();
  void QuitYes();
  void QuitNo();
  void OpenVCScreen();
  void CloseVCScreen();
  void EnableBuyDummyPanel();
  void DisableBuyDummyPanel();
  void PlayMechBattle();
  void loadMechBattle();

  // Unlocks.
  void UnlockModeYes();
  void UnlockModeYesMission();
  void UnlockModeNo(engine::SceneObject* obj);
  void unlock_sevivalbuyads();
  void unlock_gungamebuyads();
  void unlockleveladdd();
  void unlocknext();
  void giveservival_mode();
  void givegungame_mode();
  void levlebuttonumlocked();

  // Video offers and their rewards (the rewards run on the main thread).
  void WatchVideoAdCoins();
  void WatchVideoAd1000Coins();
  void WatchVideoAdDiamonds();
  void WatchVideoAd10Diamonds();
  void WatchAdToGetFreeCoins();
  void WatchAdToGetFreeDiamonds();
  void ShowRewardedVideoVCCoins(int VCcoins);
  void OnCoinsSuccess();
  void OnCoins1000Success();
  void OnDiamondsSuccess();
  void OnDiamonds10Success();
  void AddVCCoinsOnRewardSuccess();

  // Store pages.
  void OnRateUsYesClick();
  void Rateus();
  void MoreGames();

  // Balance texts, also refreshed by the garage and the reward screens.
  void UpdateCash();
  void UpdateDiamonds();
  void UpdateVCCoins();

  void checkUnlockedLevels();
  // True while the gameplay scene is loading: further play taps are ignored.
  bool IsLoading() const { return async != nullptr; }

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void SelectedLevelPopupAnim();
  void ShowInterstitial(const char* placement);
  // Names the placement and asks for a rewarded video whose reward runs `job` on the main
  // thread, if this menu still exists then. False when there is no ad manager.
  bool ShowRewarded(const char* placement, std::function<void(MainMenuManager&)> job);
  void CustomEvent(const char* name);
  void OpenStorePage(const std::string& url);
  void ShowSection(const std::vector<engine::Handle<engine::SceneObject>>& section, bool shown);
  void ShowIfSet(const engine::Handle<engine::SceneObject>& object, bool shown);
  void ExposeOperations();
  // Runs one step of an operation: a failed check ends that step alone, reported once.
  template <typename Fn>
  bool Guard(const char* step, Fn&& fn) {
    return engine::Contained(std::string("MainMenuManager ") + step, std::forward<Fn>(fn));
  }
};

}  // namespace game
