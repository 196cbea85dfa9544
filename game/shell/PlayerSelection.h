#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

// The garage of the main menu: browse, buy and pick robots; browse and unlock aircraft and
// parachutes with coins or rewarded videos. The robot model to play goes to the store
// ("SelectedPlayer"); the aircraft and parachute shown last stay in the static counters,
// which the sky dive reads.
class PlayerSelection : public engine::Component {
 public:
  // ---- statics (survive scene loads) ----
  static engine::Handle<PlayerSelection> instance;
  static int selectedPlayerIndex;
  static int selectedSkinIndex;
  static int aircraftCounter;
  static int parachuteCounter;
  static void ResetStatics();

  PlayerSelection();

  int tempSkinIndex = 0;  ///< robot shown
  int tempPlayerIndex = 0;
  std::string coinsPref = "CashEarned";
  std::string diamondsPref = "DiamondsEarned";
  std::string pPref = "Player";

  // ---- configured ----
  std::vector<int> playerPrices, playerPricesVC, aircraftPrices, parachutePrices, parachutesvideos;
  std::vector<engine::Handle<engine::SceneObject>> robotMats, aircrafts, parachutes;
  engine::Handle<engine::SceneObject> buyButton, selectBtn, playerPriceBG;
  engine::Handle<engine::Text> playerPriceText, playerPriceVCText, playerCoins;
  engine::Handle<engine::SceneObject> buyAircraftBtn, aircraftNextBtn, aircraftPriceBG, videoBtnForAircraft;
  engine::Handle<engine::Text> aircraftPriceText;
  engine::Handle<engine::SceneObject> watchVideoForUnlockingAircraftPanel, aircraftUnlockedPanel;
  engine::Handle<engine::SceneObject> buyParachuteBtn, parachuteNextBtn, parachutePriceBG, buywithadsbtn;
  engine::Handle<engine::Text> parachutePriceText;
  engine::Handle<engine::SceneObject> parachuteUnlockedPanel;
  engine::Handle<engine::SceneObject> videoNotAvailablePanel;
  engine::Handle<engine::SceneObject> selectionCam;  ///< its animator drives the robot view
  engine::Handle<engine::SceneObject> carCustomizeCamPoint;
  bool shouldLerpCam = false;

  // Robots.
  void RightSkin();
  void LeftSkin();
  void ApplySkin(int skinNum);
  void UpdatePlayerStatusCustom(int index);
  void BuyCustom();
  void BuyCustomVC();
  void SelectPlayer();
  // Camera.
  void SetCameraPosForAircraftSelection();
  void SetCameraPosForRobotsSelection();
  // Aircraft.
  void OnNextAircraftClick();
  void OnPrevAircraftClick();
  void CheckAircraftStatus(int _currentAircraft);
  void BuyAircraftBtnClick();
  void WatchVideoForUnlockingAirCraft();
  void OnWatchVideoForAircraftYesClick();
  void OnWatchVideoForAircraftNoClick();
  void GiveRewardForAircraft();
  // Parachutes.
  void OnNextParachuteClick();
  void OnPrevParachuteClick();
  void CheckParachuteStatus(int _currentParachute);
  void BuyParachuteBtnClick();
  void addforparachute();
  void parachuteafteradd();
  void BackToMainMenu();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnPhysicsStep() override;

 private:
  void ShowAircraft();
  void ShowParachute();
  void RefreshMenuBalances(bool videoCoins);
  void RequestReward(const char* placement, void (PlayerSelection::*job)());
};

}  // namespace game
