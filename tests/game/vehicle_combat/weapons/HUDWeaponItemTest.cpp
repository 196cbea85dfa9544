/*
 * Checks that a weapon's HUD entry shows its label and draws the level its trigger reports.
 * SetTriggerLevel raises the trigger's event, the item following that event passes the level on to
 * the bar controller, and the controller sets the fill of the image the tests read. Trigger and
 * item sit on separate objects, so one can be destroyed while the other lives on.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/resources/UIFillBarController.h"
#include "game/vehicle_combat/weapons/HUDWeaponItem.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "tests/game/vehicle_combat/KitArena.h"

namespace {

// A weapon's trigger and its HUD entry: a label and a cooldown bar.
struct WeaponEntry {
  kit_arena::Arena arena;
  tarsk::kestrel::Triggerable* trigger = nullptr;
  HUDWeaponItem* item = nullptr;
  engine::Text* label = nullptr;
  engine::Image* fill = nullptr;

  WeaponEntry() {
    trigger = &arena.Object("Cannon", {0, 0, 0}).AddComponent<tarsk::kestrel::Triggerable>();
    engine::SceneObject& hud = arena.Object("CannonItem", {0, 0, 0});
    item = &hud.AddComponent<HUDWeaponItem>();
    label = &arena.Object("Label", {0, 0, 0}, &hud.GetTransform()).AddComponent<engine::Text>("");
    engine::SceneObject& bar = arena.Object("Cooldown", {0, 0, 0}, &hud.GetTransform());
    fill = &bar.AddComponent<engine::Image>();
    auto& controller = bar.AddComponent<tarsk::utilities::ui::UIFillBarController>();
    controller.barFill = fill;
    item->label = label;
    item->cooldownBar = &controller;
    arena.ctx.StepFrames(1);
  }
};

}  // namespace

TEST(KitHUDWeaponItem, ShowsItsLabelAndTheCooldownTheWeaponReports) {
  WeaponEntry e;
  e.item->SetLabel("Autocannon");
  EXPECT_EQ(e.label->GetText(), "Autocannon");

  // Bound by reference, so that Follow subscribes to the trigger's own event.
  OnCooldownValueChangedEventHandler& cooldown = e.trigger->onSetTriggerLevel;
  e.item->Follow(cooldown);
  // The levels rise and fall, so a bar that kept its highest value would fail at 0.0.
  for (float level : {0.25f, 1.0f, 0.0f, 0.6f}) {
    e.trigger->SetTriggerLevel(level);
    EXPECT_FLOAT_EQ(e.fill->FillAmount(), level);
  }
  e.trigger->SetTriggerLevel(7.0f);
  EXPECT_FLOAT_EQ(e.fill->FillAmount(), 1.0f) << "a bar never overfills";
}

TEST(KitHUDWeaponItem, AWeaponOutlivingItsHudItemStillReportsSafely) {
  WeaponEntry e;
  e.item->Follow(e.trigger->onSetTriggerLevel);
  engine::Destroy(&e.item->Owner());
  e.arena.ctx.StepFrames(1);
  // The trigger reports with its follower already destroyed; the call must return without reaching
  // the item.
  e.trigger->SetTriggerLevel(0.5f);
  EXPECT_EQ(e.trigger->onSetTriggerLevel.Count(), 0u) << "the item's subscription went with it";
}
