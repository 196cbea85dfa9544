/*
 * Checks which parts of the loadout menu are visible as the manager's state changes. Menu adds a
 * LoadoutUIController to the shared scene and points it at bare objects, so a test needs to look
 * only at their active flags. Changes go in through the manager or the controller's EquipVehicle,
 * and the controller is expected to update the objects at once, with no frame stepped in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "game/loadout/LoadoutUIController.h"
#include "tests/game/loadout/LoadoutScene.h"

namespace {

using loadout_tests::LoadoutScene;
using tarsk::kestrel::ButtonsListController;
using tarsk::kestrel::LoadoutManager;
using tarsk::kestrel::LoadoutUIController;

// The menu's controller over the small catalogue, with bare objects for its buttons and panels.
struct Menu {
  LoadoutScene scene;
  LoadoutUIController* ui = nullptr;
  engine::SceneObject *equip = nullptr, *goTo = nullptr, *slots = nullptr;

  // A plain function pointer is enough because the tests pass lambdas without captures. The Button
  // template is registered before the scene loads, so that the list can create its buttons from
  // it.
  explicit Menu(void (*configure)(LoadoutManager&)) {
    scene.ctx.runtime().Templates().Register("Button", [](engine::SceneObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<tarsk::kestrel::ButtonController>();
    });
    scene.Load([&](LoadoutManager& m) {
      // The manager's rules are changed before the controller is even created, so the menu's first
      // state already reflects them.
      configure(m);
      engine::Scene& s = m.Owner().GetScene();
      ui = &s.CreateObject("Menu").AddComponent<LoadoutUIController>();
      ui->loadoutManager = &m;
      equip = &s.CreateObject("EquipVehicle");
      goTo = &s.CreateObject("GoToLoadout");
      slots = &s.CreateObject("Slots");
      ui->equipVehicleButton = equip;
      ui->goToLoadoutButton = goTo;
      ui->slotSelectionUIHandle = slots;
      auto& list = s.CreateObject("SlotList").AddComponent<ButtonsListController>();
      list.buttonTemplate = {"Button"};
      ui->slotButtonsListController = &list;
    });
  }
};

TEST(LoadoutUI, ASingleSlotHidesTheSlotList) {
  Menu menu([](LoadoutManager& m) {
    // Has to be off for numSlots to count; otherwise the two vehicles of the catalogue would give
    // two slots.
    m.slotPerVehicle = false;
    m.numSlots = 1;
  });
  EXPECT_FALSE(menu.slots->IsActiveSelf());
  EXPECT_EQ(menu.ui->slotButtonsListController->NumButtons(), 0);
}

TEST(LoadoutUI, AnUnappliedVehicleShowsEquipUntilItIsEquipped) {
  Menu menu([](LoadoutManager& m) { m.applyVehicleSelection = false; });
  EXPECT_TRUE(menu.slots->IsActiveSelf());
  EXPECT_TRUE(menu.goTo->IsActiveSelf());
  EXPECT_FALSE(menu.equip->IsActiveSelf());
  // With apply off, the vehicle goes into the working slot while stored slot 0 keeps the mech.
  // That difference is what brings up the equip button.
  menu.scene.manager->SelectVehicle(1);
  EXPECT_TRUE(menu.equip->IsActiveSelf());
  EXPECT_FALSE(menu.goTo->IsActiveSelf()) << "the modules of a vehicle not yet equipped are not editable";
  menu.ui->EquipVehicle();
  EXPECT_FALSE(menu.equip->IsActiveSelf());
  EXPECT_TRUE(menu.goTo->IsActiveSelf());
  // EquipVehicle wrote the working slot to the stored data, so the two agree again and the button
  // goes away.
  EXPECT_EQ(menu.scene.manager->GetLoadoutData().Slots[0].selectedVehicleIndex, 1);
}

}  // namespace
