/*
 * Builds the main menu's popups hidden, wires their buttons and stores their roots in fields of
 * the menu or the selection, which can then reach them later. MakePopup lays out the shared frame,
 * and Build adds the buttons wherever a plain OK is not enough. Buttons act in two ways: bindings
 * call a method on the menu or the selection, while OnClickShow listeners only switch a panel on
 * or off. Some buttons carry both.
 */
#include "content/MenuPopups.h"

#include <any>
#include <string>

#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/Banner.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"

namespace content {

using B = UiBuilder;
using Menu = game::MainMenuManager;
using Sel = game::PlayerSelection;
using engine::Handle;
using engine::SceneObject;
using engine::Vector4;

// Captures a handle instead of the reference, so a click after the target is gone finds null and
// does nothing. The listener sets a fixed state rather than toggling, so a second click changes
// nothing further.
void MenuPopups::OnClickShow(engine::Button& button, SceneObject& target, bool shown) {
  Handle<SceneObject> h(&target);
  button.AddListener([h, shown] {
    if (SceneObject* o = h.Get()) o->SetActive(shown);
  });
}

namespace {

// A popup: a dimmed full-screen blocker with a centred box, a message and an OK button that
// closes it. Starts hidden.
struct Popup {
  SceneObject* root;
  SceneObject* box;
  engine::Text* message;
};

Popup MakePopup(SceneObject& parent, const std::string& name, const std::string& message, bool withOk = true,
                B::Box box = {0, 0, 620, 300}) {
  SceneObject& root = B::FullPanel(parent, name, Vector4(0.0f, 0.0f, 0.0f, 0.55f));
  SceneObject& panel = B::Panel(root, "Box", box, B::kPopup);
  // The message hangs from the top of the box and OK from its bottom: at the default height of 300
  // their centres are 150 - 90 = 60 and -150 + 50 = -100. A taller box widens the gap between
  // them.
  engine::Text& text = B::Label(panel, "Message", message, {0, box.h / 2 - 90, box.w - 40, 120}, 28.0f);
  if (withOk) {
    // Hides the root rather than the box, so the dimmed blocker goes with it.
    MenuPopups::OnClickShow(B::MakeButton(panel, name + "Ok", "OK", {0, -box.h / 2 + 50, 200, 60}), root, false);
  }
  root.SetActive(false);
  return {&root, &panel, &text};
}

}  // namespace

void MenuPopups::Build(SceneObject& canvas, game::MainMenuManager& menu, game::PlayerSelection& selection,
                       const Openers& openers) {
  // Built after the screens, so they are drawn over them.
  Popup levelVideo = MakePopup(canvas, "WatchVideoPanel", "Watch a video to unlock the next level?", false);
  // Watch both runs unlocknext and hides the popup; Not now only hides it, so the menu is not told
  // of a refusal.
  OnClickShow(B::Bound(*levelVideo.box, "WatchVideoYes", "Watch", {-130, -100, 220, 64}, menu, &Menu::unlocknext),
              *levelVideo.root, false);
  OnClickShow(B::MakeButton(*levelVideo.box, "WatchVideoNo", "Not now", {130, -100, 220, 64}, B::kPanel),
              *levelVideo.root, false);
  menu.watchvideopnl = levelVideo.root;

  Popup survival = MakePopup(canvas, "UnlockModePanel", "Unlock Survival for 1500 coins, or with one video.", false,
                             {0, 0, 700, 320});
  // Three buttons 200 wide, centred 220 apart, leave gaps of 20 and span 640 of the box's 700.
  B::Bound(*survival.box, "UnlockSurvivalCoins", "1500 coins", {-220, -90, 200, 64}, menu, &Menu::UnlockModeYes);
  B::Bound(*survival.box, "UnlockSurvivalVideo", "Watch video", {0, -90, 200, 64}, menu, &Menu::unlock_sevivalbuyads);
  // Squeezed between message and buttons: in a box 320 high the message ends at 70 - 60 = 10, this
  // line covers -25 to -55, and the buttons start at -58.
  menu.servivalvidetxt = &B::Label(*survival.box, "Videos", "0/ 1", {0, -40, 200, 30}, 20.0f);
  // Bound accepts only member functions without arguments, so UnlockModeNo is bound by name and
  // gets this popup's root as a handle inside std::any. The compiler checks neither the name nor
  // the argument's type.
  B::MakeButton(*survival.box, "UnlockSurvivalNo", "No", {220, -90, 200, 64}, B::kPanel)
      .AddBinding(menu, "UnlockModeNo", std::any(Handle<SceneObject>(survival.root)));
  OnClickShow(openers.unlockSurvival, *survival.root, true);
  menu.unlockModePanel = survival.root;

  Popup gunWar = MakePopup(canvas, "UnlockModeMissionPanel", "Unlock Gun War for 25 diamonds, or with one video.",
                           false, {0, 0, 700, 320});
  B::Bound(*gunWar.box, "UnlockGunWarDiamonds", "25 diamonds", {-220, -90, 200, 64}, menu, &Menu::UnlockModeYesMission);
  B::Bound(*gunWar.box, "UnlockGunWarVideo", "Watch video", {0, -90, 200, 64}, menu, &Menu::unlock_gungamebuyads);
  menu.gungamevidetxt = &B::Label(*gunWar.box, "Videos", "0/ 1", {0, -40, 200, 30}, 20.0f);
  // Passes the Gun War root, so the same UnlockModeNo serves both unlock popups; a copied button
  // must change this handle too.
  B::MakeButton(*gunWar.box, "UnlockGunWarNo", "No", {220, -90, 200, 64}, B::kPanel)
      .AddBinding(menu, "UnlockModeNo", std::any(Handle<SceneObject>(gunWar.root)));
  OnClickShow(openers.unlockGunWar, *gunWar.root, true);
  menu.unlockModeMissionPanel = gunWar.root;

  // For fixed messages only the root is kept, since the OK button hides the popup without the
  // menu's help.
  menu.purchasedSuccessfully = MakePopup(canvas, "PurchasedSuccessfully", "Mode unlocked!").root;
  menu.insufficientCash = MakePopup(canvas, "InsufficientCash", "Not enough coins or diamonds.").root;
  // The reward popups start with an empty message, so the menu gets the Text as well as the root.
  // Shown before that text is set, the box would hold only its OK button.
  Popup coinsWon = MakePopup(canvas, "SuccessPanelCoins", "");
  menu.successPanelCoins = coinsWon.root;
  menu.successCoinsText = coinsWon.message;
  Popup diamondsWon = MakePopup(canvas, "SuccessPanelDiamonds", "");
  menu.successPanelDiamonds = diamondsWon.root;
  menu.successDiamondsText = diamondsWon.message;
  menu.VCBuySuccess = MakePopup(canvas, "VCBuySuccess", "Video coins added!").root;

  Popup buyRobot = MakePopup(canvas, "DummyBuyPanel", "Buy this robot?", false);
  // Buying goes to the selection, but Cancel goes to the menu, which also holds the root. No
  // listener here hides the popup, so closing it is left to those methods.
  B::Bound(*buyRobot.box, "BuyWithCoinsButton", "With coins", {-190, -90, 180, 64}, selection, &Sel::BuyCustom);
  B::Bound(*buyRobot.box, "BuyWithVCButton", "Video coins", {0, -90, 180, 64}, selection, &Sel::BuyCustomVC);
  B::Bound(*buyRobot.box, "CancelBuyButton", "Cancel", {190, -90, 180, 64}, menu, &Menu::DisableBuyDummyPanel);
  menu.DummyBuyPanel = buyRobot.root;

  Popup aircraftVideo =
      MakePopup(canvas, "WatchVideoForAircraftPanel", "Watch a video to unlock this aircraft?", false);
  // Both answers go to the selection, which also holds the root, so unlike in the level video
  // popup a refusal is reported.
  B::Bound(*aircraftVideo.box, "AircraftVideoYes", "Watch", {-130, -100, 220, 64}, selection,
           &Sel::OnWatchVideoForAircraftYesClick);
  B::Bound(*aircraftVideo.box, "AircraftVideoNo", "Not now", {130, -100, 220, 64}, selection,
           &Sel::OnWatchVideoForAircraftNoClick);
  selection.watchVideoForUnlockingAircraftPanel = aircraftVideo.root;
  selection.aircraftUnlockedPanel = MakePopup(canvas, "AircraftUnlockedPanel", "Aircraft unlocked!").root;
  selection.parachuteUnlockedPanel = MakePopup(canvas, "ParachuteUnlockedPanel", "Parachute unlocked!").root;
  selection.videoNotAvailablePanel =
      MakePopup(canvas, "VideoNotAvailablePanel", "No video available right now. Try again later.").root;

  Popup exit = MakePopup(canvas, "ExitPanel", "Do you want to quit?", false);
  B::Bound(*exit.box, "QuitYesButton", "Quit", {-130, -100, 220, 64}, menu, &Menu::QuitYes);
  B::Bound(*exit.box, "QuitNoButton", "Stay", {130, -100, 220, 64}, menu, &Menu::QuitNo);
  // The quit question leaves the bottom left corner free for the rectangle banner.
  exit.root->AddComponent<game::Banner>().rectBannerPos = 4;
  menu.ExitPanel = exit.root;

  Popup rateUs = MakePopup(canvas, "RateUsPanel", "Enjoying the game? Rate us in the store!", false);
  engine::Button& rateYes =
      B::Bound(*rateUs.box, "RateUsYesButton", "Rate now", {-130, -100, 220, 64}, menu, &Menu::OnRateUsYesClick);
  // The binding above does the rating; this separate listener closes the popup on the same click.
  OnClickShow(rateYes, *rateUs.root, false);
  OnClickShow(B::MakeButton(*rateUs.box, "RateUsLaterButton", "Later", {130, -100, 220, 64}, B::kPanel), *rateUs.root,
              false);
  menu.rateUsPanel = rateUs.root;

  // First-play help: a hint beside the play button that leaves the menu usable.
  SceneObject& tutorial = B::Panel(openers.mainMenu, "TutorialPanel", {330, 110, 520, 250}, B::kPopup);
  B::Label(tutorial, "Message",
           "Welcome! Tap PLAY, pick a mode and a level,\nthen choose your robot, aircraft and\nparachute "
           "and jump into the city.",
           {0, 30, 500, 150}, 20.0f);
  OnClickShow(B::MakeButton(tutorial, "TutorialOkButton", "Got it", {0, -80, 200, 56}, B::kAccent), tutorial, false);
  tutorial.SetActive(false);
  // The menu holds a list of help panels; this assignment replaces whatever it held.
  menu.tutorialPanels = {&tutorial};
}

}  // namespace content
