/*
 * Checks a HUD slot that shows a weapon's name and the resources it uses. The slot is given a
 * module, finds the containers behind the weapon's resource handlers, and binds each display item
 * to one of a type the item asks for. Items without a match are hidden. Text and bars are
 * refreshed as frames run, so the test steps a frame after each change of the amounts.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/loadout/Module.h"
#include "game/vehicle_combat/resources/HUDWeaponModuleDisplayItem.h"
#include "game/vehicle_combat/resources/ResourceContainer.h"
#include "game/vehicle_combat/weapons/Weapon.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::resource_system::ResourceContainer;
using tarsk::resource_system::ResourceType;
using tarsk::resource_system::UIResourceDisplayItem;

// A weapon module with ammunition and heat, shown on a HUD slot with two resource items: one
// asking for heat, one for a resource the weapon does not use.
struct WeaponSlot {
  testing_support::TestContext ctx;
  ResourceType ammo, heat, boost;
  ResourceContainer *ammoPool = nullptr, *heatPool = nullptr;
  tarsk::kestrel::Module* gun = nullptr;
  tarsk::kestrel::HUDWeaponModuleDisplayItem* slot = nullptr;
  engine::Text *label = nullptr, *heatText = nullptr;
  engine::Image* heatBar = nullptr;
  engine::SceneObject *heatRow = nullptr, *boostRow = nullptr;

  WeaponSlot() {
    ctx.LoadScene([&](engine::Scene& s) {
      auto& gunObject = s.CreateObject("Gun");
      gun = &gunObject.AddComponent<tarsk::kestrel::Module>();
      gun->label = "Autocannon";
      gun->sprites = {"cannon_small", "cannon_icon"};
      ammoPool = &Pool(gunObject, ammo, 200.0f);
      heatPool = &Pool(gunObject, heat, 0.0f);
      auto& weapon = gunObject.AddComponent<tarsk::kestrel::Weapon>();
      // The sign says whether firing draws or adds: each shot takes 1 ammunition and adds 5 heat.
      // Heat is bound on the HUD although it is added, not drawn.
      weapon.resourceHandlers.push_back({ammoPool, -1.0f});
      weapon.resourceHandlers.push_back({heatPool, 5.0f});

      auto& hud = s.CreateObject("WeaponSlot");
      slot = &hud.AddComponent<tarsk::kestrel::HUDWeaponModuleDisplayItem>();
      label = &s.CreateObject("Label", &hud.GetTransform()).AddComponent<engine::Text>("");
      slot->labelText = label;
      heatRow = &s.CreateObject("HeatRow", &hud.GetTransform());
      heatText = &s.CreateObject("HeatText", &heatRow->GetTransform()).AddComponent<engine::Text>("");
      auto& barObject = s.CreateObject("HeatBar", &heatRow->GetTransform());
      heatBar = &barObject.AddComponent<engine::Image>();
      auto& bar = barObject.AddComponent<tarsk::utilities::ui::UIFillBarController>();
      bar.barFill = heatBar;
      boostRow = &s.CreateObject("BoostRow", &hud.GetTransform());
      // The item lists two types, boost first. The weapon has no boost container, so the item has
      // to go on to heat, while the boost item below has nothing else to fall back on.
      UIResourceDisplayItem heatItem{{&boost, &heat}, heatRow, heatText, &bar, {}};
      UIResourceDisplayItem boostItem{{&boost}, boostRow, {}, {}, {}};
      slot->resourceDisplayItems = {heatItem, boostItem};
    });
  }
  // The pool starts full at its capacity and has no change rate, so amounts move just when the
  // test moves them. Heat is given a capacity of 0 and therefore starts at 0.
  ResourceContainer& Pool(engine::SceneObject& on, ResourceType& type, float capacity) {
    auto& c = on.AddComponent<ResourceContainer>();
    c.resourceType = &type;
    c.capacity = capacity;
    c.startAmount = capacity;
    c.changeRate = 0.0f;
    return c;
  }
};

TEST(HUDWeaponModuleDisplayItem, ShowsTheWeaponAndBindsTheResourcesItUses) {
  WeaponSlot hud;
  ASSERT_TRUE(hud.slot->CanDisplayModule(hud.gun));
  hud.slot->DisplayModule(hud.gun);
  EXPECT_TRUE(hud.slot->IsDisplaying(hud.gun));
  EXPECT_EQ(hud.label->GetText(), "Autocannon");
  EXPECT_TRUE(hud.heatRow->IsActiveSelf());
  EXPECT_FALSE(hud.boostRow->IsActiveSelf()) << "a resource the weapon does not use is hidden";
  EXPECT_EQ(hud.slot->resourceDisplayItems[0].resourceContainer.Get(), hud.heatPool);

  hud.ctx.StepFrames(1);
  EXPECT_EQ(hud.heatText->GetText(), "0/0");
  EXPECT_FLOAT_EQ(hud.heatBar->FillAmount(), 0.0f) << "a container of no capacity shows an empty bar";
  // The capacity is raised before the amount, since a container with a capacity of 0 can hold
  // nothing.
  hud.heatPool->SetCapacityFloat(100.0f);
  hud.heatPool->SetAmount(37.6f);
  hud.ctx.StepFrames(1);
  EXPECT_EQ(hud.heatText->GetText(), "37/100");
  // The text cuts 37.6 down to 37, but the bar uses the exact amount: 37.6 / 100 = 0.376.
  EXPECT_NEAR(hud.heatBar->FillAmount(), 0.376f, 1e-5f);

  // Showing no module switches off the slot's own object, not just its rows.
  hud.slot->DisplayModule(nullptr);
  EXPECT_FALSE(hud.slot->Owner().IsActiveSelf());
}

}  // namespace
