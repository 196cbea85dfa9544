/*
 * Builds the achievements screen with its two tabs, its popups and the button on the main menu
 * that opens it. All objects are made once, and clicks then switch them on and off through
 * listeners. The VCContainer on the screen is the meeting point: the build hands it pointers to
 * the bars, texts, buttons and panels it needs, and binds the claim, card and tab clicks to its
 * methods. The tables of achievements and card amounts feed both the visible labels and the values
 * given to the container, so the two agree.
 */
#include "content/AchievementsPanel.h"

#include <array>
#include <string>

#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/BannerInverted.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/VCContainer.h"

namespace content {

namespace {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;
using Payout = game::AchievementsDone::Payout;

// One achievement as shown and as paid: the same payout and amount go into the reward label and
// into the container's entry.
struct AchievementRow {
  const char* name;
  Payout payout;
  int amount;
};
// In the order of the handler's counters.
constexpr std::array<AchievementRow, 10> kAchievements = {{
    {"Destroy 30 traffic cars", Payout::Coins, 500},
    {"Defeat 30 enemy robots", Payout::Coins, 500},
    {"Defeat 30 enemies as the octopus", Payout::Diamonds, 10},
    {"Defeat 20 enemies as the dragon", Payout::Diamonds, 10},
    {"Play 10 mech battles", Payout::VC, 20},
    {"Score 5000 points in all", Payout::Coins, 1000},
    {"Travel 500 km in all", Payout::Coins, 1000},
    {"Fly through 20 rings", Payout::Diamonds, 10},
    {"Drive the truck for 3 minutes", Payout::VC, 20},
    {"Complete 10 career levels", Payout::Coins, 2000},
}};
// Video coins per card. The position is also the index into _vCCoinsDetails, and the value is what
// a click passes to ShowRewardedVideoVCCoins.
constexpr std::array<int, 4> kCardVc = {5, 12, 40, 100};

// Gives for example "500 coins" or "10 diamonds"; a payout that is neither coins nor diamonds
// reads as video coins, so a new kind needs its own branch here.
std::string PayoutText(const AchievementRow& row) {
  const char* unit = row.payout == Payout::Coins ? " coins" : row.payout == Payout::Diamonds ? " diamonds" : " video coins";
  return std::to_string(row.amount) + unit;
}

// A bar: a dark track with a filled strip over it.
engine::Image& FillBar(SceneObject& parent, const std::string& name, B::Box box) {
  B::Block(parent, name + "Track", box, Vector4(0.05f, 0.06f, 0.1f, 1.0f));
  SceneObject& fill = B::Block(parent, name, box, B::kAccent);
  // Relies on Block putting an Image on the object it makes; the result is not checked.
  auto& image = *fill.GetComponent<engine::Image>();
  image.SetType(engine::Image::Type::Filled);
  // Starts empty; the returned image is how the caller lets the container move the strip later.
  image.SetFillAmount(0.0f);
  return image;
}

// Adds a listener that sets the target's active state to a fixed value, not a toggle. The target
// is held by handle and looked up at each click, so a click after the target is gone does nothing.
// Calls add up: one button can show one object and hide another.
void OnClickShow(engine::Button& button, SceneObject& target, bool shown) {
  engine::Handle<SceneObject> h(&target);
  button.AddListener([h, shown] {
    if (SceneObject* o = h.Get()) o->SetActive(shown);
  });
}

// A dimmed popup with a message and an OK button that closes it; starts hidden.
engine::Text& Notice(SceneObject& canvas, const std::string& name, const std::string& message, SceneObject*& root) {
  // The panel goes out through root so the caller can show it later, while the returned text lets
  // the message be changed.
  root = &B::FullPanel(canvas, name, Vector4(0.0f, 0.0f, 0.0f, 0.55f));
  SceneObject& box = B::Panel(*root, "Box", {0, 0, 620, 260}, B::kPopup);
  engine::Text& text = B::Label(box, "Message", message, {0, 50, 580, 80}, 28.0f);
  OnClickShow(B::MakeButton(box, name + "Ok", "OK", {0, -70, 200, 60}), *root, false);
  root->SetActive(false);
  return text;
}

}  // namespace

// Expects achievementsDones to have at least ten entries and _vCCoinsDetails at least four, since
// both are filled by index and not grown. The popups hang from the canvas, not from the screen, so
// hiding the screen does not hide them. The returned container is a component of the screen object
// and lives as long as that does.
game::VCContainer& AchievementsPanel::Build(SceneObject& canvas, SceneObject& mainMenu, game::MainMenuManager& menu) {
  SceneObject& screen = B::FullPanel(canvas, "AchievementsScreen", B::kBackdrop);
  screen.SetActive(false);  // before the container joins, so it starts with the first opening
  auto& vc = screen.AddComponent<game::VCContainer>();
  vc.screen = &screen;
  B::Label(screen, "Heading", "Achievements", {-200, 300, 700, 60}, 44.0f);

  // Both tabs fill the same area, so each tab button must show its own group and hide the other.
  SceneObject& list = B::Group(screen, "AchievementsList", {0, -10, 1240, 430});
  SceneObject& cards = B::Group(screen, "VideoCards", {0, -10, 1240, 430});
  cards.SetActive(false);
  engine::Button& listTab =
      B::MakeButton(screen, "AchievementsTabButton", "Achievements", {230, 230, 220, 56}, B::kPanel);
  OnClickShow(listTab, list, true);
  OnClickShow(listTab, cards, false);
  listTab.AddBinding(vc, &game::VCContainer::AchievementsButtonClicked);
  engine::Button& cardsTab = B::MakeButton(screen, "VideoCardsTabButton", "Video cards", {470, 230, 220, 56}, B::kPanel);
  OnClickShow(cardsTab, cards, true);
  OnClickShow(cardsTab, list, false);
  cardsTab.AddBinding(vc, &game::VCContainer::StoreButtonClicked);
  engine::Button& back = B::MakeButton(screen, "AchievementsBackButton", "Back", {-480, -270, 200, 70});
  OnClickShow(back, screen, false);

  // The achievements, in two columns of five, under the overall bar.
  B::Label(list, "OverallCaption", "Overall progress", {-440, 240, 220, 30}, 20.0f);
  vc.mainFillBar = &FillBar(list, "OverallBar", {-180, 240, 280, 18});
  for (int i = 0; i < 10; ++i) {
    const AchievementRow& a = kAchievements[static_cast<std::size_t>(i)];
    // The first five go left, the rest right, each column running downwards: i = 7 gives x = 310
    // and y = 168 - 84 * 2 = 0.
    const float x = i < 5 ? -310.0f : 310.0f;
    const float y = 168.0f - 84.0f * static_cast<float>(i % 5);
    SceneObject& row = B::Panel(list, "Achievement" + std::to_string(i + 1), {x, y, 600, 76}, B::kPanel);
    B::Label(row, "Name", a.name, {-105, 18, 370, 28}, 20.0f);
    // The same index i ties together the table row, this entry and the argument of
    // ClaimAchievement; reordering one of them alone would pay the wrong reward.
    game::AchievementsDone& done = vc.achievementsDones[static_cast<std::size_t>(i)];
    done.Name = a.name;
    done.FillBar = &FillBar(row, "Bar", {-160, -16, 260, 14});
    done.AchievementsdoneText = &B::Label(row, "Progress", "", {35, -16, 110, 24}, 18.0f);
    B::Label(row, "Reward", PayoutText(a), {195, 18, 190, 24}, 16.0f, B::kAccent);
    engine::Button& claim = B::BoundInt(row, "ClaimAchievement" + std::to_string(i + 1), "Claim",
                                        {195, -14, 150, 44}, vc, &game::VCContainer::ClaimAchievement, i);
    // Not claimable as built; the pointer stored next gives the container the means to enable it.
    claim.SetInteractable(false);
    done.ClaimButton = &claim;
    done.payout = a.payout;
    done.rewardAmount = a.amount;
  }

  // The video reward cards.
  B::Label(cards, "BalanceCaption", "Video coins", {-90, 170, 200, 40}, 26.0f);
  // Joins the menu's own list of video coin texts, so this balance is reached through the menu and
  // not through the container. Each Build appends one more.
  menu.VCText.emplace_back(&B::Label(cards, "VideoCardsVC", "0", {60, 170, 120, 40}, 30.0f, B::kAccent));
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    // The whole card is the button, with an empty caption because the labels below are laid over
    // it. Cards stand 300 apart: i = 0 is at x = -450 and i = 3 at 450.
    engine::Button& card =
        B::BoundInt(cards, "VideoCard" + n, "", {-450.0f + 300.0f * static_cast<float>(i), 20, 260, 170}, vc,
                    &game::VCContainer::ShowRewardedVideoVCCoins, kCardVc[static_cast<std::size_t>(i)]);
    SceneObject& c = card.Owner();
    B::Label(c, "Title", "+" + std::to_string(kCardVc[static_cast<std::size_t>(i)]) + " video coins", {0, 50, 240, 40},
             26.0f);
    game::VCCoinsDetails& details = vc._vCCoinsDetails[static_cast<std::size_t>(i)];
    details.Name = "VideoCard" + n;
    details.RemainingAdsText = &B::Label(c, "Count", "0/1", {0, -10, 240, 40}, 30.0f, B::kAccent);
    B::Label(c, "Caption", "videos watched", {0, -55, 240, 30}, 18.0f);
    details.BuyButton = &card;
  }
  B::Label(cards, "Hint", "Watch videos to fill a card; a full card pays its video coins.", {0, -140, 1000, 36},
           22.0f);
  screen.AddComponent<game::BannerInverted>();

  // The card popups, over the screen.
  SceneObject& wait = B::FullPanel(canvas, "VCWaitPanel", Vector4(0.0f, 0.0f, 0.0f, 0.55f));
  SceneObject& waitBox = B::Panel(wait, "Box", {0, 0, 760, 340}, B::kPopup);
  // These three texts are left empty here and reached through the container's pointers.
  vc.YouhavetoWatchvideosText = &B::Label(waitBox, "ToWatch", "", {0, 110, 720, 40}, 24.0f);
  vc.TotalWatchedVideoText = &B::Label(waitBox, "Watched", "", {0, 60, 720, 40}, 28.0f, B::kAccent);
  vc.WaitOnNextButtonText = &B::Label(waitBox, "Wait", "", {0, 10, 720, 40}, 22.0f);
  vc.NextAdPanelBuyButton =
      &B::Bound(waitBox, "VCWaitWatchButton", "Watch next video", {-150, -100, 260, 70}, vc,
                &game::VCContainer::WatchNextVideo);
  // This click does two things: the binding above asks for the next video, and this listener
  // closes the panel.
  OnClickShow(*vc.NextAdPanelBuyButton, wait, false);
  OnClickShow(B::MakeButton(waitBox, "VCWaitCloseButton", "Close", {150, -100, 220, 70}, B::kPanel), wait, false);
  wait.SetActive(false);
  vc.WaitForNextAdPanel = &wait;
  // Notice sets this through its reference parameter, so it can be stored only after the call.
  SceneObject* success = nullptr;
  vc.VCCoinsAdded = &Notice(canvas, "RewardsSuccessPanel", "", success);
  vc.VCBuySuccess = success;
  SceneObject* noVideo = nullptr;
  // The message is fixed, so the returned text is not kept, unlike the one above.
  Notice(canvas, "RewardsNoVideoPanel", "No video available right now. Try again later.", noVideo);
  vc.failedPanel = noVideo;

  // The main panel's way in.
  // Beside the daily reward's button when the menu has that row.
  engine::Transform* rowFound = mainMenu.GetTransform().Find("RewardButtonsColumn/RewardButtons");
  SceneObject& row = rowFound != nullptr ? rowFound->Owner() : mainMenu;
  engine::Button& open = rowFound != nullptr
                             ? B::MakeButton(row, "AchievementsButton", "Achievements", {92, 0, 176, 64})
                             : B::MakeButton(row, "AchievementsButton", "Achievements", {-168, -270, 176, 64});
  OnClickShow(open, screen, true);
  // Hiding the screen leaves its tabs as they were, so opening it resets them: a player who left
  // from the video cards comes back to the achievements.
  OnClickShow(open, list, true);
  OnClickShow(open, cards, false);
  return vc;
}

}  // namespace content
