/*
 * Builds the robot-set step inside an existing panel and connects an ItemSelector to the victory
 * screen's handler. The selector gets pointers to the heading, the meter image, the percentage and
 * the groups it can switch. The fill buttons call the selector, while Continue calls the victory
 * handler and then hides the panel. The unlocked text and Continue start hidden.
 */
#include "content/ItemSelectorPanel.h"

#include "content/UiBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/VictoryScreenHandler.h"
#include "game/shell/ItemSelector.h"

namespace content {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;

game::ItemSelector& ItemSelectorPanel::Build(SceneObject& tryItem, game::VictoryScreenHandler& victory) {
  // The garage's robots 1 to 3 are the legendary sets; 0 is the robot every player has.
  if (victory._items.empty()) {
    // Filled only when the list is empty, so sets supplied earlier are kept, along with their
    // count.
    victory._items = {{"Starter robot", ""}, {"Azure Vanguard set", ""}, {"Emerald Warden set", ""},
                      {"Golden Titan set", ""}};
    // Must match the number of entries just listed.
    victory.totalRobotSets = 4;
  }
  auto& selector = tryItem.AddComponent<game::ItemSelector>();
  selector._victoryScreenHandler = &victory;
  // Four equal stages: with a fill amount of 0.05, each stage of 0.25 takes five such amounts.
  selector.fillStages = {0.25f, 0.5f, 0.75f, 1.0f};
  selector.itemFillAmount = 0.05f;  // a stage in a second

  selector.headingText = &B::Label(tryItem, "TryItemHeading", "Fill the meter to unlock it", {0, 180, 600, 40}, 28.0f);
  selector.itemName = &B::Label(tryItem, "TryItemName", "", {0, 130, 600, 44}, 32.0f, B::kAccent);
  // The dark track has the same position and size as the meter and is made first, so it shows
  // wherever the meter is not yet filled.
  B::Block(tryItem, "TryItemTrack", {0, 40, 160, 120}, Vector4(0.1f, 0.12f, 0.16f, 1.0f));
  SceneObject& image = B::Block(tryItem, "TryItemImage", {0, 40, 160, 120}, B::kAccent);
  auto& fill = *image.GetComponent<engine::Image>();
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Vertical);
  // Starts empty to agree with the "0% UNLOCKED" label.
  fill.SetFillAmount(0.0f);
  selector.itemImage = &fill;
  selector.fillPercentageText = &B::Label(tryItem, "TryItemPercent", "0% UNLOCKED", {0, -40, 400, 36}, 26.0f);

  SceneObject& fillButtons = B::Group(tryItem, "TryItemFillButtons", {0, -110, 620, 64});
  B::Bound(fillButtons, "FillRobotVideoButton", "Watch a video to fill", {-155, 0, 300, 64}, selector,
           &game::ItemSelector::OnFillRobotBtnClick);
  B::Bound(fillButtons, "FillRobotFreeButton", "Fill for free", {155, 0, 280, 64}, selector,
           &game::ItemSelector::FillItem);
  // Both fill buttons share one group, so they can be switched together.
  selector.videoRewardBtnPanel = &fillButtons;
  // The skip button is found by name and must already be in the panel. Without it, commonBtnsPanel
  // is left as it was.
  if (engine::Transform* skip = tryItem.GetTransform().Find("TryItemSkipButton")) selector.commonBtnsPanel = &skip->Owner();

  SceneObject& unlocked = B::Label(tryItem, "RobotUnlockedText", "It is yours: pick it in the garage.", {0, -110, 600, 40},
                                   24.0f, B::kAccent)
                              .Owner();
  // Stands in the same place as the fill buttons, so the two must not be shown together.
  unlocked.SetActive(false);
  selector.robotUnlockedPanel = &unlocked;
  engine::Button& play = B::Bound(tryItem, "TryItemContinueButton", "Continue", {0, -185, 300, 64}, victory,
                                  &game::VictoryScreenHandler::OnSkipTryThisBtnClick);
  // Added next to the victory handler's binding because that binding is on another object; this
  // listener hides the step's own panel.
  play.AddListener([panel = engine::Handle<SceneObject>(&tryItem)] {
    if (SceneObject* p = panel.Get()) p->SetActive(false);
  });
  play.Owner().SetActive(false);
  selector.playBtn = &play.Owner();
  return selector;
}

}  // namespace content
