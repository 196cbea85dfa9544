/*
 * Builds the daily-reward screens out of UI blocks and wires them to one DailyReward component
 * that sits on a scene object of its own. Day supplies the reward data and Overlay makes the
 * covers laid over the cards, while Build creates a card per day and appends its parts to parallel
 * lists on the component, so one index means the same day in each list. Button presses go straight
 * to DailyReward methods, apart from "Later", which just hides its panel. The calendar, the ready
 * pop-up and the toast all end Build inactive, and the component holds pointers to them.
 */
#include "content/DailyRewardPopup.h"

#include <string>

#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiIconShape.h"
#include "game/services/BannerInverted.h"
#include "game/shell/DailyReward.h"
#include "game/shell/MainMenuManager.h"

namespace content {

namespace {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;

// Has to equal the number of rewards listed for a week in Build, because the card lists are filled
// to this length.
constexpr int kDays = 7;

// Makes one day's reward; the coins flag picks the icon and sets exactly one of isCash and isGems.
// Day(2, false, 5) gives "Day 2", the gem icon, isGems true, index 1 and an amount of 5.
game::Rewarditem Day(int day, bool coins, int amount) {
  game::Rewarditem item;
  item.rewardName = "Day " + std::to_string(day);
  item.rewardicons = std::string(coins ? engine::UiIconShape::kCoin : engine::UiIconShape::kGem);
  item.isCash = coins;
  item.isGems = !coins;
  item.index = day - 1;
  // The amount goes here for gem days too, so it must be read together with isCash and isGems.
  item.cashReward = amount;
  return item;
}

// Decoration over a card that must not take the card's presses.
SceneObject& Overlay(SceneObject& parent, const std::string& name, const std::string& text, const Vector4& colour,
                     const Vector4& textColour) {
  // Same size as the day card, so the cover hides none of the neighbouring cards.
  SceneObject& o = B::Block(parent, name, {0, 0, 150, 220}, colour);
  o.GetComponent<engine::Image>()->SetRaycastTarget(false);
  // The label needs its own switch as well; turning off the block's image alone would leave the
  // text able to catch the press.
  B::Label(o, "Text", text, {0, -78, 146, 30}, 18.0f, textColour).SetRaycastTarget(false);
  return o;
}

}  // namespace

game::DailyReward& DailyRewardPopup::Build(SceneObject& canvas, SceneObject& mainMenu, game::MainMenuManager& menu) {
  engine::Scene& scene = canvas.GetScene();
  // Kept on an object outside the canvas, so hiding the calendar does not deactivate the component
  // that drives it.
  auto& daily = scene.CreateObject("DailyReward").AddComponent<game::DailyReward>();
  daily.Weeks[0].Rewarditems = {Day(1, true, 500),   Day(2, false, 5),  Day(3, true, 1000), Day(4, false, 10),
                                Day(5, true, 2000), Day(6, false, 20), Day(7, true, 5000)};
  // The second week repeats the first, so this copy has to come after the seven days are filled
  // in.
  daily.Weeks[1] = daily.Weeks[0];
  // Read once at this point, so the menu's garage must be set before Build is called.
  daily.liveGarage = menu.garage;

  // The calendar.
  SceneObject& calendar = B::FullPanel(canvas, "DailyRewardPanel", B::kBackdrop);
  B::Label(calendar, "Heading", "Daily reward", {-200, 300, 700, 60}, 44.0f);
  daily.statusText = &B::Label(calendar, "DailyStatus", "", {0, 190, 800, 40}, 28.0f, B::kAccent);
  SceneObject& days = B::Group(calendar, "DailyDays", {0, 10, 1200, 240});
  for (int i = 0; i < kDays; ++i) {
    // Centres the row on zero: day 1 is at -510, day 4 at 0 and day 7 at 510. The 170 step leaves
    // 20 between cards 150 wide.
    const float x = -510.0f + 170.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    // The highlight frames the next day from behind its card.
    SceneObject& highlight = B::Block(days, "DailySelected" + n, {x, 0, 164, 234}, B::kAccent);
    // Each card calls the same method as the Claim button and passes no day number, so the card
    // pressed does not tell DailyReward which day is meant.
    engine::Button& card = B::Bound(days, "DailyDay" + n, "", {x, 0, 150, 220}, daily,
                                    &game::DailyReward::OnClaimButtonClick);
    SceneObject& c = card.Owner();
    // From here on each list gets exactly one entry per pass. Skipping a push for some day would
    // shift the later days in that list against the others.
    daily.dailyReward.emplace_back(&B::Label(c, "Name", "", {0, 80, 140, 34}, 24.0f));
    SceneObject& icon = B::Icon(c, "Icon", engine::UiIconShape::kCoin, {0, 20, 64, 64});
    daily.dailyImage.emplace_back(icon.GetComponent<engine::Image>());
    daily.RewardText.emplace_back(&B::Label(c, "Amount", "", {0, -40, 140, 30}, 22.0f));
    SceneObject& lock = Overlay(c, "Lock", "LOCKED", Vector4(0.05f, 0.05f, 0.08f, 0.6f), B::kDanger);
    SceneObject& collected = Overlay(c, "Collected", "COLLECTED", Vector4(0.1f, 0.35f, 0.15f, 0.6f), B::kTextLight);
    // Only this cover is switched off here; the lock cover is left as it was built.
    collected.SetActive(false);
    daily.rewardButton.emplace_back(&card);
    daily.SelectedButton.emplace_back(&highlight);
    daily.LockButton.emplace_back(&lock);
    daily.Collected.emplace_back(&collected);
  }
  engine::Button& claim = B::MakeButton(calendar, "DailyClaimButton", "Claim", {0, -250, 280, 80}, B::kAccent, 30.0f);
  claim.AddBinding(daily, &game::DailyReward::OnClaimButtonClick);
  // Starts unpressable, so nothing can be claimed from this button before it is made interactable.
  claim.SetInteractable(false);
  daily.ClaimBtn = &claim.Owner();
  engine::Button& back = B::MakeButton(calendar, "DailyBackButton", "Back", {-480, -260, 200, 70});
  back.AddBinding(daily, &game::DailyReward::Close);
  back.AddBinding(daily, &game::DailyReward::Hide);
  calendar.AddComponent<game::BannerInverted>();
  calendar.SetActive(false);
  daily.calendar = &calendar;

  // The main panel: the calendar's button, and the pop-up where the first-play help sits, so
  // the help (drawn later) covers it until it is dismissed.
  // One row under the play column, shared with the achievements button, kept together. It
  // hangs from the column's last button so that on a tall screen it stays under the column
  // instead of going to the bottom edge with the footers.
  SceneObject& column = B::Group(mainMenu, "RewardButtonsColumn", {-260, -190, 360, 70});
  SceneObject& row = B::Group(column, "RewardButtons", {0, -80, 360, 64});
  // Spans -180 to -4 of a row 360 wide, which keeps the right half free for the second button.
  B::Bound(row, "DailyRewardButton", "Daily reward", {-92, 0, 176, 64}, daily, &game::DailyReward::Display);
  SceneObject& ready = B::Panel(mainMenu, "DailyRewardReadyPanel", {330, 110, 500, 230}, B::kPopup);
  B::Label(ready, "Title", "Daily reward ready!", {0, 70, 460, 44}, 32.0f, B::kAccent);
  B::Label(ready, "Message", "Claim today's coins or gems.", {0, 20, 460, 34}, 22.0f);
  // Three buttons 140 wide stand at -160, 0 and 160, with 20 between them. This one uses
  // ClaimByRewarded, not the calendar's claim method.
  B::Bound(ready, "DailyReadyClaimButton", "Claim", {-160, -60, 140, 64}, daily, &game::DailyReward::ClaimByRewarded);
  B::Bound(ready, "DailyReadyCalendarButton", "Calendar", {0, -60, 140, 64}, daily, &game::DailyReward::Display);
  engine::Button& later = B::MakeButton(ready, "DailyReadyLaterButton", "Later", {160, -60, 140, 64}, B::kPanel);
  // The listener keeps a handle instead of the bare reference and tests it on each press, so a
  // press after the panel is gone does nothing.
  engine::Handle<SceneObject> readyHandle(&ready);
  later.AddListener([readyHandle] {
    if (SceneObject* o = readyHandle.Get()) o->SetActive(false);
  });
  ready.SetActive(false);
  daily.rewardedPanel = &ready;

  // The confirmation: shown for a few seconds over whatever screen, taking no presses.
  SceneObject& toast = B::Panel(canvas, "DailyRewardToast", {0, 200, 520, 90}, B::kPopup);
  // The background, the icon and the text are each taken out of raycasts; leaving one in would let
  // the toast block the screen under it.
  toast.GetComponent<engine::Image>()->SetRaycastTarget(false);
  SceneObject& toastIcon = B::Icon(toast, "Icon", engine::UiIconShape::kCoin, {-200, 0, 60, 60});
  toastIcon.GetComponent<engine::Image>()->SetRaycastTarget(false);
  daily.rewardImage = toastIcon.GetComponent<engine::Image>();
  engine::Text& toastText = B::Label(toast, "Message", "", {40, 0, 400, 50}, 30.0f, B::kAccent);
  toastText.SetRaycastTarget(false);
  daily.rewardText = &toastText;
  toast.SetActive(false);
  daily.getRewardPopup = &toast;
  return daily;
}

}  // namespace content
