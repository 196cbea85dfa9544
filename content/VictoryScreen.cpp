/*
 * Builds the screen shown after a won level as one tree of UI objects, switched off, and wires it
 * to the game. The root carries the handler component, which receives pointers to the step panels
 * and figure texts and whose methods most step buttons call; the buttons beside the steps call the
 * main manager directly. The complete panel adds two components of its own, one for bringing its
 * rows in and one for the doubled reward. Pointers are handed over as the objects come into being,
 * so several statements depend on earlier ones. The finished root is stored in the main manager
 * last.
 */
#include "content/VictoryScreen.h"

#include <string>

#include "content/ItemSelectorPanel.h"
#include "content/LootBoxBuilder.h"
#include "content/UiBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiIconShape.h"
#include "game/economy/CompletePanel.h"
#include "game/economy/DoubleRewardOffer.h"
#include "game/economy/VictoryScreenHandler.h"
#include "game/economy/topBAr.h"
#include "game/services/Banner.h"
#include "game/session/MainManager.h"

namespace content {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;
using game::MainManager;
using V = game::VictoryScreenHandler;

namespace {

constexpr int kRectBannerBottomLeft = 4;  // banner position code
// Where the reward rows start before they spring into place: lower and small.
constexpr float kRiseFrom = 60.0f;
// A uniform factor, so a row begins at a fifth of its size on each axis.
constexpr float kStartScale = 0.2f;
constexpr int kLootBoxCoins = 50;

// A notice over the victory screen with one button that closes it.
SceneObject& Notice(SceneObject& canvas, const std::string& name, const std::string& title, const std::string& text) {
  const B::Modal modal = B::HiddenModal(canvas, name, title, text);
  engine::Button& ok = B::MakeButton(modal.box, name + "OkButton", "OK", {0, -100, 220, 64});
  // The listener keeps a handle and asks it again at the click, so a click after the root is gone
  // does nothing instead of touching a dead object.
  ok.AddListener([root = engine::Handle<SceneObject>(&modal.root)] {
    if (SceneObject* r = root.Get()) r->SetActive(false);
  }, &modal.root);
  return modal.root;
}

// One figure of the victory panel: its caption and its value.
engine::Text& Figure(SceneObject& panel, const std::string& name, const std::string& caption, float y) {
  B::Label(panel, name + "Caption", caption, {-110, y, 300, 44}, 26.0f);
  // The value reads "0" until other code writes through the returned reference. Left alignment
  // makes numbers of different lengths start at the same x in the column.
  engine::Text& value = B::Label(panel, name, "0", {160, y, 200, 44}, 30.0f, B::kAccent);
  value.SetAlignment(engine::UiDrawList::Align::Left);
  return value;
}

// An element of the complete panel that the reveal brings in, with the marker of its place.
SceneObject& Revealed(SceneObject& panel, game::CompletePanel& reveal, SceneObject& element) {
  // The marker must copy the position before the element is moved, because it is the one record of
  // where the row belongs. With a local y of 130 the marker keeps 130 and the element drops to 70.
  SceneObject& marker = B::Group(panel, element.Name() + "Place", {0, 0, 1, 1});
  marker.GetTransform().SetLocalPosition(element.GetTransform().LocalPosition());
  element.GetTransform().SetLocalPosition(element.GetTransform().LocalPosition() - engine::Vector3(0, kRiseFrom, 0));
  element.GetTransform().SetLocalScale(engine::Vector3(kStartScale));
  element.SetActive(false);
  // The two lists run in parallel: the same index pairs an element with its place, so both must
  // grow together. The order of the calls to this function sets the order of the entries.
  reveal.objects.push_back(&element);
  reveal.pos.push_back(&marker);
  return element;
}

}  // namespace

void VictoryScreen::Build(SceneObject& canvas, MainManager& main) {
  SceneObject& root = B::FullPanel(canvas, "CompletedPanel", Vector4(0.05f, 0.2f, 0.1f, 0.85f));
  SceneObject& content = B::Group(root, "Content", {0, 0, 1000, 620});
  auto& handler = root.AddComponent<V>();
  handler._mainManager = &main;
  // Copied once, so the main manager's audio source has to be set before Build runs; a later
  // change there does not reach the handler.
  handler.mainAudioSource = main.mainAudioSource;

  // Top right: the coin balance, following every payout of this screen.
  SceneObject& bar = B::Panel(content, "VictoryTopBar", {370, 275, 240, 48}, Vector4(0.0f, 0.0f, 0.0f, 0.45f));
  B::Icon(bar, "VictoryCoinsIcon", engine::UiIconShape::kCoin, {-92, 0, 32, 32});
  engine::Text& cash = B::Label(bar, "TotalCashText", "", {20, 0, 170, 40}, 26.0f);
  cash.SetAlignment(engine::UiDrawList::Align::Left);
  bar.AddComponent<game::topBAr>().totalCash = &cash;

  // Right: the way on, there at every step.
  SceneObject& way = B::Group(content, "WayOn", {370, -60, 240, 340});
  // This group hangs on the content and not on a step panel, so switching steps leaves its buttons
  // alone. The next button is also appended to the manager's list; building the screen twice would
  // append a second one.
  main.nextBtns.push_back(&B::Bound(way, "CompletedNextButton", "Next level", {0, 120, 240, 64}, main, &MainManager::Next).Owner());
  B::Bound(way, "CompletedRestartButton", "Restart", {0, 40, 240, 64}, main, &MainManager::Restart);
  B::Bound(way, "CompletedHomeButton", "Home", {0, -40, 240, 64}, main, &MainManager::Home);
  B::Bound(way, "CompletedModesButton", "Modes", {0, -120, 240, 64}, main, &MainManager::ModeSelectionBtn);

  // Left: the three steps.
  const B::Box stepBox{-130, 0, 620, 600};
  // The three steps share one box and lie on top of each other. This one is not switched off
  // below, while the other two are, so it is the step that shows first when the root is switched
  // on.
  SceneObject& victory = B::Group(content, "VictoryPanel", stepBox);
  B::Label(victory, "VictoryTitle", "Victory!", {0, 240, 600, 80}, 60.0f, B::kAccent);
  handler.totalRobotKilledText = &Figure(victory, "TotalRobotKilledText", "Robots destroyed", 150);
  handler.totalCarsDestroyedText = &Figure(victory, "TotalCarsDestroyedText", "Cars wrecked", 100);
  handler.coinsEarnedText = &Figure(victory, "CoinsEarnedText", "Coins earned", 50);
  handler.totalScoreText = &Figure(victory, "TotalScoreText", "Total score", 0);
  // The 1000 is caption text here and in the popup further down. The payout itself belongs to the
  // handler, so a new amount has to change in all these places.
  B::Bound(victory, "VictoryCoinsVideoButton", "Watch a video: +1000 coins", {0, -100, 440, 64}, handler,
           &V::ShowVideoFor1000Coins);
  B::Bound(victory, "VictoryContinueButton", "Continue", {0, -185, 300, 64}, handler, &V::OnVictoryPanelNextBtnClick);
  handler.victoryPanel = &victory;

  SceneObject& complete = B::Group(content, "CompletePanel", stepBox);
  B::Label(complete, "CompleteTitle", "Level completed!", {0, 240, 600, 80}, 56.0f, B::kAccent);
  auto& reveal = complete.AddComponent<game::CompletePanel>();
  reveal.time_ = 0.35f;
  SceneObject& rewardRow = B::Group(complete, "RewardRow", {0, 130, 400, 60});
  B::Label(rewardRow, "RewardLabel", "Reward", {-80, 0, 200, 50}, 30.0f);
  // Stored in the manager before the doubling offer copies the pointer below, so both write to the
  // same label and the doubled figure replaces the plain one in place.
  main.rewardText = &B::Label(rewardRow, "RewardText", "0", {90, 0, 200, 50}, 36.0f, B::kAccent);
  // The first of three reveal entries: the reward row, then the video button, then Continue.
  // Moving one of these calls changes its index in the reveal's lists.
  Revealed(complete, reveal, rewardRow);
  auto& doubling = complete.AddComponent<game::DoubleRewardOffer>();
  engine::Button& twice =
      B::Bound(complete, "DoubleRewardButton", "Watch a video: 2x reward", {0, 30, 440, 64}, doubling,
               &game::DoubleRewardOffer::WatchRewardedVideo);
  doubling.doubleRewardBtn = &Revealed(complete, reveal, twice.Owner());
  doubling.levelReardText = main.rewardText;
  engine::Button& onward =
      B::Bound(complete, "CompletePanelContinueButton", "Continue", {0, -60, 300, 64}, handler, &V::OnCompletePanelNextClick);
  Revealed(complete, reveal, onward.Owner());
  SceneObject& doubled = B::Label(complete, "Success2xReward", "Reward doubled!", {0, -150, 500, 50}, 34.0f, B::kAccent).Owner();
  // This line of text stays out of the reveal lists and starts hidden; the doubling offer gets its
  // pointer.
  doubled.SetActive(false);
  doubling.success2xReward = &doubled;
  // A gift for the win beside the reward, opening as the panel shows.
  LootBoxBuilder::Build(complete, {-250, 130, 48, 48}, kLootBoxCoins, true);
  complete.SetActive(false);
  handler.completePanel = &complete;

  SceneObject& tryItem = B::Group(content, "TryItemPanel", stepBox);
  B::Label(tryItem, "TryItemTitle", "A new robot set", {0, 240, 600, 80}, 52.0f, B::kAccent);
  engine::Button& skip = B::Bound(tryItem, "TryItemSkipButton", "Skip", {0, -185, 300, 64}, handler, &V::OnSkipTryThisBtnClick);
  // Skip has two listeners: the bound handler method and this one, which hides the panel. The
  // handle guards against a panel that no longer exists.
  skip.AddListener([panel = engine::Handle<SceneObject>(&tryItem)] {
    if (SceneObject* p = panel.Get()) p->SetActive(false);
  }, &tryItem);
  tryItem.SetActive(false);
  handler.tryItemPanel = &tryItem;
  ItemSelectorPanel::Build(tryItem, handler);

  // Notices are children of the canvas, not of the root, so hiding a step or the whole screen does
  // not hide an open notice.
  handler.coinsRewardPopup = &Notice(canvas, "CoinsRewardPopup", "1000 coins!", "The coins are in your balance.");
  SceneObject& noVideo = Notice(canvas, "VictoryNoVideoPanel", "No video", "No video is available right now.");
  // One panel serves both users of videos, the coin button's handler and the doubling offer.
  handler.videoNotAvailablePanel = &noVideo;
  doubling.videoNotAvailablePanel = &noVideo;

  root.AddComponent<game::Banner>().rectBannerPos = kRectBannerBottomLeft;
  // Switched off after everything below it is in place; the manager gets the pointer with which it
  // can show the screen.
  root.SetActive(false);
  main.CompletedPanel = &root;
}

}  // namespace content
