/*
 * Checks that the battle's gauges and target boxes follow the state of the mechs, by running the
 * real battle scene on simulated time and reading the values on display. The fixture puts its
 * services and a saved loadout in place, loads the scene, and leaves pointers to the HUD bars and
 * the player's mech. The tests then act on the mechs (triggers, damage, positions), let frames
 * run, and compare fills and texts with the capacities in CombatMech. The first test is one
 * continuous story: the later damage checks build on the earlier hits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "content/MechBattleHudBars.h"
#include "content/MechBattleScene.h"
#include "content/templates/CombatMech.h"
#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mech_battle/MechBattleAi.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/radar/HUDTargetBox.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/resources/ResourceContainer.h"
#include "game/vehicle_combat/resources/UIFillBarController.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;
namespace rs = tarsk::resource_system;

// The battle with the heavy mech saved as the player's choice and the computer mechs held still,
// played until the player's mech is in.
struct HudBattle {
  // Declared before ctx so that it is destroyed after it: the data folder outlasts the runtime
  // whose Device points to it.
  store_tests::TempFolder folder;
  testing_support::TestContext ctx;
  content::MechBattleHudBars* bars = nullptr;
  k::Vehicle* mech = nullptr;

  HudBattle() {
    engine::DeviceSettings settings;
    settings.dataFolder = folder.Path();
    ctx.runtime().GetServices().Set<engine::Device>(std::make_shared<engine::Device>(settings));
    ctx.runtime().GetServices().Set<engine::PersistentStore>(
        std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
    // The temporary stream closes at the end of this statement, so the complete file is on disk
    // before the scene loads. A module index of -1 leaves its mount empty.
    std::ofstream(folder.File("SavedLoadout.json"))
        << R"({"selectedSlotIndex":0,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[-1,-1,-1]}]})";
    ctx.LoadScene(&content::MechBattleScene::Build, content::MechBattleScene::kBuildIndex,
                  content::MechBattleScene::kName);
    for (game::MechBattleAi* ai : engine::FindObjectsOfType<game::MechBattleAi>()) ai->SetEnabled(false);
    // Long enough for the spawn countdown, which ends somewhere between 4.5 and 5.5 simulated
    // seconds.
    ctx.Simulate(5.6);
    bars = engine::FindObjectsOfType<content::MechBattleHudBars>().front();
    mech = Mech("PlayerMech");
  }
  static k::Vehicle* Mech(const char* name) {
    engine::SceneObject* o = engine::FindObject(name);
    return o != nullptr ? o->GetComponent<k::Vehicle>() : nullptr;
  }
  // Needs a mech that is not null, which the tests assert first, and a path that exists below it,
  // because the result of Find is dereferenced at once.
  engine::SceneObject& Part(const char* path) const { return mech->GetTransform().Find(path)->Owner(); }
  // Reads the image rather than the value behind it, so the tests step at least one frame between
  // a change and a reading.
  static float Fill(const engine::Handle<tarsk::utilities::ui::UIFillBarController>& bar) {
    return bar->barFill->FillAmount();
  }
};

TEST(MechBattleHudBarsTest, GaugesFollowTheGunsHeatTheCannonsShellsAndTheHull) {
  HudBattle b;
  ASSERT_NE(b.mech, nullptr);
  b.ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(HudBattle::Fill(b.bars->heat.resourceDisplayBar), 0.0f) << "a cold gun";
  EXPECT_FLOAT_EQ(HudBattle::Fill(b.bars->ammo.resourceDisplayBar), 1.0f) << "a full magazine";
  EXPECT_FLOAT_EQ(HudBattle::Fill(b.bars->hullBar), 1.0f);

  // Gun: heat rises while it fires and cools after.
  engine::SceneObject& gun = b.Part("TorsoYaw/TorsoPitch/LeftGunMount");
  gun.GetComponent<k::Triggerable>()->StartTriggering();
  b.ctx.Simulate(1.5);
  const float hot = HudBattle::Fill(b.bars->heat.resourceDisplayBar);
  EXPECT_GT(hot, 0.1f);
  // Held long enough it overheats: full and held there, then it cools again without firing.
  b.ctx.Simulate(10.0);
  auto* heat = gun.GetComponent<rs::ResourceContainer>();
  bool overheated = false;
  // The trigger is still held, and after so long the heat may be at any point between cooling and
  // full. Up to 200 frames are tried, and the loop ends at the first one where the container is
  // both full and pausing.
  for (int i = 0; i < 200 && !overheated; ++i) {
    b.ctx.StepFrames(1);
    overheated = heat->pausing && heat->IsFull();
  }
  EXPECT_TRUE(overheated) << "heat " << heat->CurrentAmountFloat();
  gun.GetComponent<k::Triggerable>()->StopTriggering();
  b.ctx.Simulate(8.0);
  EXPECT_LT(HudBattle::Fill(b.bars->heat.resourceDisplayBar), hot) << "it cools";

  // Cannon: each shot takes a shell off the gauge.
  engine::SceneObject& cannon = b.Part("TorsoYaw/TorsoPitch/RightGunMount");
  cannon.GetComponent<k::Triggerable>()->TriggerOnce();
  b.ctx.StepFrames(2);
  const auto& shells = b.bars->ammo;
  EXPECT_EQ(shells.resourceDisplayText->GetText(),
            std::to_string(static_cast<int>(content::CombatMech::kCannonShells) - 1) + "/" +
                std::to_string(static_cast<int>(content::CombatMech::kCannonShells)));
  EXPECT_LT(HudBattle::Fill(shells.resourceDisplayBar), 1.0f);

  // A hit on the torso: the shield takes it, and the hull is untouched.
  EXPECT_FLOAT_EQ(HudBattle::Fill(b.bars->shieldBar), 1.0f);
  b.Part("TorsoYaw/TorsoPitch/HullShape").GetComponent<k::DamageReceiver>()->Damage(50.0f);
  b.ctx.StepFrames(1);
  // The fill is the share that is left: with a shield of 200, say, 1 - 50/200 = 0.75, and the text
  // checked next would read "150".
  EXPECT_NEAR(HudBattle::Fill(b.bars->shieldBar), 1.0f - 50.0f / content::CombatMech::kShieldHealth, 1e-4f);
  EXPECT_EQ(b.bars->shieldText->GetText(), std::to_string(static_cast<int>(content::CombatMech::kShieldHealth) - 50));
  EXPECT_FLOAT_EQ(HudBattle::Fill(b.bars->hullBar), 1.0f);

  // Once the shield breaks, torso hits reach the hull: its gauge falls by its share.
  auto* torso = b.Part("TorsoYaw/TorsoPitch/HullShape").GetComponent<k::DamageReceiver>();
  // The shield has already lost 50, so this hit is 50 more than it has left. The hull still reads
  // full afterwards: the surplus of the breaking hit is dropped, not carried over to the hull.
  torso->Damage(content::CombatMech::kShieldHealth);
  b.ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(HudBattle::Fill(b.bars->shieldBar), 0.0f);
  EXPECT_FLOAT_EQ(HudBattle::Fill(b.bars->hullBar), 1.0f);
  torso->Damage(150.0f);
  b.ctx.StepFrames(1);
  EXPECT_NEAR(HudBattle::Fill(b.bars->hullBar), 1.0f - 150.0f / content::CombatMech::kHullHealth, 1e-4f);
  EXPECT_EQ(b.bars->hullText->GetText(), std::to_string(static_cast<int>(content::CombatMech::kHullHealth) - 150));
}

TEST(MechBattleHudBarsTest, AnEnemyInViewHasAVisibleBoxAndOneBehindTheCameraHasNone) {
  HudBattle b;
  ASSERT_NE(b.mech, nullptr);
  k::Vehicle* ahead = HudBattle::Mech("EnemyMech1");
  k::Vehicle* behind = HudBattle::Mech("EnemyMech0");
  ASSERT_NE(ahead, nullptr);
  ASSERT_NE(behind, nullptr);
  // Well behind the player's mech, which faces the far end of the yard.
  behind->GetTransform().SetPosition(b.mech->GetTransform().Position() + engine::Vector3(0.0f, 0.0f, -15.0f));
  b.ctx.Simulate(0.5);
  // Matches a box to a mech by the mech's Trackable and skips empty handles. Null means that no
  // box is assigned to the mech, which is not the same as a box that exists but is hidden.
  auto boxOf = [&](const k::Vehicle* v) -> k::radar::HUDTargetBox* {
    const auto* t = v->Owner().GetComponent<k::radar::Trackable>();
    for (const auto& h : b.bars->targetBoxes) {
      if (h.Get() != nullptr && h->target.Get() == t) return h.Get();
    }
    return nullptr;
  };
  k::radar::HUDTargetBox* front = boxOf(ahead);
  k::radar::HUDTargetBox* back = boxOf(behind);
  ASSERT_NE(front, nullptr) << "every enemy mech up is tracked";
  // Being behind the camera hides the box but does not take it away, so one is required here too.
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(front->Visible());
  EXPECT_TRUE(front->boxRectTransform->Owner().IsActiveSelf());
  EXPECT_NE(front->distanceText->GetText().find(" M"), std::string::npos) << front->distanceText->GetText();
  EXPECT_FALSE(back->Visible());
  EXPECT_FALSE(back->boxRectTransform->Owner().IsActiveSelf());
  // The boxes are in the enemy's colour, and a friendly mech gets none.
  EXPECT_EQ(front->boxRectTransform->Owner().GetComponentsInChildren<engine::Image>(true).front()->Colour(),
            ahead->Owner().GetComponent<k::radar::Trackable>()->GetTeam()->defaultColor);
  EXPECT_EQ(boxOf(HudBattle::Mech("AllyMech0")), nullptr);
}

}  // namespace
