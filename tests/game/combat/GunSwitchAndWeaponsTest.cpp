/*
 * Checks switching between two lists of gun objects and stepping through a list of weapon ids, in
 * small scenes built in code. The gun test reads which objects are active. The weapon tests go
 * through Shooter, which puts an item manager, a weapon slot and a selector on one object, so a
 * step on the selector shows up as the item in slot 0. Simulated time matters in both: the first
 * gun choice and each weapon the selector takes up come after a delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/EquipWeapon.h"
#include "game/combat/SwitchBetweenGuns.h"
#include "game/combat/WeaponSelectorTPS.h"
#include "kits/third_person/ItemManager.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;

namespace {

TEST(SwitchBetweenGuns, ShowsOnePairAfterASecondAndAnUnknownTypeKeepsTheOneInHand) {
  testing_support::TestContext ctx;
  game::SwitchBetweenGuns* guns = nullptr;
  std::vector<SceneObject*> gattling, beam;
  ctx.LoadScene([&](engine::Scene& s) {
    guns = &s.CreateObject("Switcher").AddComponent<game::SwitchBetweenGuns>();
    // Three gatlings and two beams: the third gatling has no partner.
    for (int i = 0; i < 3; ++i) gattling.push_back(&s.CreateObject("Gattling" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) beam.push_back(&s.CreateObject("Beam" + std::to_string(i)));
    for (SceneObject* o : gattling) guns->GunsGattling.push_back(o);
    for (SceneObject* o : beam) guns->GunsContantBeam.push_back(o);
  });
  // Position in the string is position in the list: "001" means only the third object is active.
  auto shown = [](const std::vector<SceneObject*>& list) {
    std::string s;
    for (SceneObject* o : list) s += o->IsActiveSelf() ? '1' : '0';
    return s;
  };
  // 0.9 s and then 0.2 s more put the two checks on either side of the one-second mark.
  ctx.Simulate(0.9);
  EXPECT_EQ(shown(beam), "11") << "nothing changes before the first second";
  ctx.Simulate(0.2);
  EXPECT_EQ(shown(gattling), "111");
  EXPECT_EQ(shown(beam), "00");
  guns->Change(1);
  EXPECT_EQ(guns->gunsTypeToChange, game::GunsTypeToChange::ConstantBeam);
  EXPECT_EQ(shown(gattling), "001") << "the unpartnered gatling is left as it is";
  EXPECT_EQ(shown(beam), "11");
  // Switched on by hand so that "001" below proves the type was applied again; a call that did
  // nothing would leave "101".
  gattling[0]->SetActive(true);
  guns->Change(5);
  EXPECT_EQ(guns->gunsTypeToChange, game::GunsTypeToChange::ConstantBeam);
  EXPECT_EQ(shown(gattling), "001") << "re-applied";
  guns->ChangeToOther();
  EXPECT_EQ(shown(gattling), "111");
  EXPECT_EQ(shown(beam), "00");
}

// A shooter with the kit's item manager, its weapon slot and the weapon buttons' selector.
struct Shooter {
  testing_support::TestContext ctx;
  kits::ItemManager* items = nullptr;
  game::EquipWeapon* equip = nullptr;
  game::WeaponSelectorTPS* selector = nullptr;

  // The numbers are indices into itemIds, so {0, 2, 4} offers Pistol, Shotgun and Sniper.
  explicit Shooter(std::vector<int> weapons) {
    ctx.LoadScene([&](engine::Scene& s) {
      SceneObject& o = s.CreateObject("Shooter");
      items = &o.AddComponent<kits::ItemManager>();
      equip = &o.AddComponent<game::EquipWeapon>();
      equip->itemIds = {"Pistol", "Rifle", "Shotgun", "Launcher", "Sniper"};
      selector = &o.AddComponent<game::WeaponSelectorTPS>();
      selector->equipWeapon = equip;
      selector->weaponID = std::move(weapons);
    });
  }
  std::string InHands() const { return items->EquippedItem(0); }
};

TEST(WeaponSelectorTPS, StepsRoundTheListBothWaysTakingEachWeaponUpHalfASecondLater) {
  Shooter s({0, 2, 4});
  EXPECT_EQ(s.equip->itemManager.Get(), s.items) << "the slot takes the item manager of its own object";
  EXPECT_EQ(s.selector->currentWeapon, 0) << "the first weapon comes with the scene";
  s.ctx.Simulate(0.55);
  EXPECT_EQ(s.InHands(), "Pistol");
  // The index counts within the selector's own list, not itemIds: index 1 of {0, 2, 4} is id 2,
  // the Shotgun.
  struct Step {
    bool next;
    int index;
    const char* weapon;
  };
  // Next wraps from the last to the first, previous from the first to the last (the list's own
  // length both ways, never an index past its end).
  for (const Step& step : {Step{true, 1, "Shotgun"}, Step{true, 2, "Sniper"}, Step{true, 0, "Pistol"},
                           Step{false, 2, "Sniper"}, Step{false, 1, "Shotgun"}}) {
    SCOPED_TRACE(step.weapon);
    if (step.next) {
      s.selector->NextWeapon();
    } else {
      s.selector->PreviousWeapon();
    }
    EXPECT_EQ(s.selector->currentWeapon, step.index);
    EXPECT_EQ(s.InHands(), "") << "the weapon in hand is put away at once";
    s.ctx.Simulate(0.55);
    EXPECT_EQ(s.InHands(), step.weapon);
  }
}

TEST(WeaponSelectorTPS, AnEmptyListDoesNothingAndTheTestWeaponWinsWhenSet) {
  {
    Shooter empty({});
    // Handed straight to the item manager, so a step on the empty list that put the weapon away
    // would show.
    empty.items->AddItem({"Pistol", 1, true});
    empty.selector->NextWeapon();
    empty.selector->PreviousWeapon();
    empty.ctx.Simulate(1.0);
    EXPECT_EQ(empty.selector->currentWeapon, -1);
    EXPECT_EQ(empty.InHands(), "Pistol");
  }
  Shooter test({0, 1});
  test.equip->useTestWeapon = true;
  test.equip->testWeaponNum = 3;
  // Asks for id 1, the Rifle, but test weapon 3 wins and gives itemIds[3], the Launcher. No time
  // is simulated before the check: the slot itself equips at once.
  test.equip->Equip(1);
  EXPECT_EQ(test.InHands(), "Launcher");
  test.equip->UnEquipWeapon();
  EXPECT_EQ(test.InHands(), "");
  EXPECT_GE(test.items->Amount("Launcher"), 1) << "put away into the inventory, not lost";
}

}  // namespace
