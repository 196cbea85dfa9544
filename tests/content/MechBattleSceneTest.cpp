/*
 * Plays the battle scene on simulated time and checks its rules: who spawns and with which
 * modules, how kills score, how mechs come back, and how the battle is entered, restarted and
 * left. The fixture registers the services and writes the saved loadout before it loads the scene,
 * so that both are in place when the scene needs them; only then does it quiet the computer mechs
 * and run the first frame. The tests drive the rest by damaging mechs directly, moving the clock
 * past the countdowns, and reading the game manager's counters and the scene's objects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "content/BuildList.h"
#include "content/LoadoutScene.h"
#include "content/MechBattleScene.h"
#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "game/mech_battle/MechBattleAi.h"
#include "game/mech_battle/MyGameManager.h"
#include "game/shell/MainMenuManager.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;

// The battle on a data folder holding a saved loadout: the heavy mech with the autocannon on
// its right arm and the shield on its shoulders.
struct Battle {
  store_tests::TempFolder folder;
  testing_support::TestContext ctx;
  game::MyGameManager* manager = nullptr;

  explicit Battle(bool ceasefire) {
    engine::DeviceSettings settings;
    settings.dataFolder = folder.Path();
    ctx.runtime().GetServices().Set<engine::Device>(std::make_shared<engine::Device>(settings));
    ctx.runtime().GetServices().Set<engine::PersistentStore>(
        std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
    // The three module entries go to the mech's mounts in order, as the first test shows: -1
    // leaves the first empty, 0 puts the autocannon on the second, and 3 puts the shield on the
    // third.
    std::ofstream(folder.File("SavedLoadout.json"))
        << R"({"selectedSlotIndex":0,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[-1,0,3]}]})";
    ctx.LoadScene(&content::MechBattleScene::Build, content::MechBattleScene::kBuildIndex,
                  content::MechBattleScene::kName);
    // Comes before the first frame, so the AIs switched off here do not get a turn.
    if (ceasefire) Ceasefire();
    ctx.StepFrames(1);
    manager = game::MyGameManager::Instance();
  }
  // Keeps the computer mechs still and silent, so only the test's own shots count.
  void Ceasefire() {
    for (game::MechBattleAi* ai : engine::FindObjectsOfType<game::MechBattleAi>()) ai->SetEnabled(false);
  }
  // Gives null for a mech that is not there, which is itself an expected answer: the player's mech
  // has to be missing until the countdown ends.
  static k::Vehicle* Mech(const char* name) {
    engine::SceneObject* o = engine::FindObject(name);
    return o != nullptr ? o->GetComponent<k::Vehicle>() : nullptr;
  }
  static k::GameAgent* Player() {
    for (k::GameAgent* a : engine::FindObjectsOfType<k::GameAgent>(true)) {
      if (a->isPlayer) return a;
    }
    return nullptr;
  }
  static const k::radar::Team* TeamOf(const k::Vehicle& v) {
    return v.Owner().GetComponent<k::radar::Trackable>()->GetTeam();
  }
  // Goes straight to the Damageable on the mech's own object, with far more damage than it can
  // hold, and names no source. That is why a wreck made this way raises the team score but not
  // playerKills.
  static void Wreck(k::Vehicle& v) { v.Owner().GetComponent<k::Damageable>()->Damage(1e6f); }
};

TEST(MechBattleSceneTest, TheSavedLoadoutsMechComesAfterTheCountdownOnTheBlueTeam) {
  Battle b(true);
  b.ctx.Simulate(4.5);
  EXPECT_EQ(Battle::Mech("PlayerMech"), nullptr) << "not before the countdown ends";
  // Together with the wait above this brackets the countdown: no mech after about 4.5 seconds, and
  // one after about 5.5.
  b.ctx.Simulate(1.0);
  k::Vehicle* mech = Battle::Mech("PlayerMech");
  ASSERT_NE(mech, nullptr);
  EXPECT_EQ(Battle::Player()->GetVehicle(), mech);
  auto mounts = mech->Owner().GetComponentsInChildren<k::ModuleMount>(true);
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[0]->MountedModule(), nullptr);
  ASSERT_NE(mounts[1]->MountedModule(), nullptr);
  EXPECT_EQ(mounts[1]->MountedModule()->label, "Autocannon");
  ASSERT_NE(mounts[2]->MountedModule(), nullptr);
  EXPECT_EQ(mounts[2]->MountedModule()->label, "Shield");
  const k::Vehicle* ally = Battle::Mech("AllyMech0");
  const k::Vehicle* enemy = Battle::Mech("EnemyMech0");
  ASSERT_NE(ally, nullptr);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(Battle::TeamOf(*mech), Battle::TeamOf(*ally));
  EXPECT_TRUE(k::radar::IsHostile(Battle::TeamOf(*mech), Battle::TeamOf(*enemy)));
  EXPECT_EQ(b.ctx.Errors().size(), 0u) << (b.ctx.Errors().empty() ? "" : b.ctx.Errors().front());
}

TEST(MechBattleSceneTest, EachFallScoresForTheOtherSideAndTheMechComesBackAtItsSpawn) {
  Battle b(true);
  b.ctx.Simulate(5.5);
  ASSERT_NE(b.manager, nullptr);
  k::Vehicle* enemy = Battle::Mech("EnemyMech1");
  k::Vehicle* player = Battle::Mech("PlayerMech");
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(player, nullptr);
  const engine::Vector3 enemyHome = engine::FindObject("EnemyMech1Spawn")->GetTransform().Position();
  const engine::Vector3 playerHome = engine::FindObject("PlayerSpawn")->GetTransform().Position();

  Battle::Wreck(*enemy);
  // No frame runs between the wreck and this check, so the score has to change within the Damage
  // call itself.
  EXPECT_EQ(b.manager->BlueTeamScoreCounter, 1);
  EXPECT_EQ(b.manager->playerKills, 0) << "no shot of the player's in it";
  b.ctx.Simulate(5.5);
  // The pointer from before the fall is still used here: the respawn revives the same mech instead
  // of replacing it with a new object.
  EXPECT_FALSE(enemy->Destroyed());
  EXPECT_TRUE(enemy->Owner().IsActiveInHierarchy());
  // The offset is sqrt(15*15 + 20*20) = 25 units. A mech revived where it fell would miss the 0.5
  // limit below, so the check proves that the respawn moves it.
  enemy->GetTransform().SetPosition(enemyHome + engine::Vector3(-15.0f, 0.0f, -20.0f));  // as if it walked off
  Battle::Wreck(*enemy);
  EXPECT_EQ(b.manager->BlueTeamScoreCounter, 2);
  b.ctx.Simulate(5.5);
  EXPECT_LT(glm::length(enemy->GetTransform().Position() - enemyHome), 0.5f) << "back at its spawn point";

  player->GetTransform().SetPosition(playerHome + engine::Vector3(20.0f, 0.0f, 30.0f));
  Battle::Wreck(*player);
  EXPECT_EQ(b.manager->RedTeamScoreCounter, 1);
  // Lands inside the wait: three seconds after the fall the fader is up and the mech is still
  // wrecked, and by 9.5 seconds both have been undone.
  b.ctx.Simulate(3.0);  // the death plays out, then the respawn countdown
  EXPECT_TRUE(b.manager->Fader.Get()->IsActiveSelf());
  EXPECT_TRUE(player->Destroyed());
  b.ctx.Simulate(6.5);
  EXPECT_FALSE(b.manager->Fader.Get()->IsActiveSelf());
  EXPECT_FALSE(player->Destroyed());
  EXPECT_EQ(Battle::Player()->GetVehicle(), player);
  EXPECT_LT(glm::length(player->GetTransform().Position() - playerHome), 1.0f);
  EXPECT_GT(player->Owner().GetComponent<k::Damageable>()->CurrentHealth(), 0.0f);
}

TEST(MechBattleSceneTest, ModeFiveOpensTheLoadoutMenu) {
  testing_support::TestContext ctx;
  ctx.runtime().GetServices().Set<engine::PersistentStore>(
      std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
  content::RegisterBuildList(ctx.runtime().Scenes());
  ctx.runtime().Scenes().Load(1);
  ctx.StepFrames(2);
  game::MainMenuManager* menu = engine::FindObjectOfType<game::MainMenuManager>(true);
  ASSERT_NE(menu, nullptr);
  menu->loadMechBattle();
  ctx.StepFrames(2);
  EXPECT_EQ(ctx.runtime().Scenes().Active().Name(), content::LoadoutScene::kName);
  EXPECT_EQ(game::MainMenuManager::modeIndex, 5);
}

TEST(MechBattleSceneTest, RestartPlaysTheBattleAgainAndHomeGoesToTheMainMenu) {
  Battle b(true);
  // The fixture loaded the battle scene directly. Restarting and going home load scenes through
  // the runtime's list, so it has to be registered before either button is used.
  content::RegisterBuildList(b.ctx.runtime().Scenes());
  b.manager->GameFail();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  b.manager->RestartAndNextButton();
  b.ctx.StepFrames(2);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(b.ctx.runtime().Scenes().Active().Name(), content::MechBattleScene::kName);
  // Fetched anew, because the restart loads the scene again and b.manager belongs to the one that
  // was replaced.
  game::MyGameManager* fresh = game::MyGameManager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isGameFinished);
  ASSERT_NE(fresh->GameWinPanel.Get(), nullptr);
  EXPECT_FALSE(fresh->GameWinPanel.Get()->IsActiveSelf());
  fresh->Home();
  b.ctx.StepFrames(2);
  EXPECT_EQ(b.ctx.runtime().Scenes().Active().Name(), "MainMenu");
}

}  // namespace
