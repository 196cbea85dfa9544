/*
 * Checks the choice of target by calling PickTarget directly on a hand-made list of mechs. All of
 * them stand on the z axis around the pilot's own mech at 0, and targets are destroyed one after
 * another to see the choice move on to the next and finally to null.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/mech_battle/MechBattleAi.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;

// The pilot goes for the nearest mech it can fight: never one of its own side, a wreck or one
// switched off while it waits to come back.
TEST(MechBattleAiTest, PicksTheNearestLiveMechOfAHostileTeam) {
  k::radar::Team blue, red;
  blue.hostileTeams = {&red};
  red.hostileTeams = {&blue};
  testing_support::TestContext ctx;
  game::MechBattleAi* ai = nullptr;
  k::Vehicle *friendNear = nullptr, *wreckNear = nullptr, *offNear = nullptr, *enemyMid = nullptr, *enemyFar = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto mech = [&](const std::string& name, const k::radar::Team& team, float z) {
      engine::SceneObject& o = s.CreateObject(name);
      o.GetTransform().SetPosition({0.0f, 0.0f, z});
      o.AddComponent<k::radar::Trackable>().team = &team;
      return &o.AddComponent<k::Vehicle>();
    };
    k::Vehicle* self = mech("Self", blue, 0.0f);
    ai = &s.CreateObject("Pilot").AddComponent<game::MechBattleAi>();
    ai->SetVehicle(self);
    friendNear = mech("Friend", blue, 5.0f);
    wreckNear = mech("Wreck", red, 6.0f);
    offNear = mech("Off", red, 7.0f);
    enemyMid = mech("EnemyMid", red, 30.0f);
    enemyFar = mech("EnemyFar", red, -60.0f);
    // The list includes the pilot's own mech and puts the far enemy before the middle one, so
    // taking the first hostile entry would fail. The far one is at z -60, so distance must count,
    // not the signed coordinate.
    ai->contenders = {self, friendNear, wreckNear, offNear, enemyFar, enemyMid};
  });
  ai->SetEnabled(false);
  wreckNear->Destroy();
  offNear->Owner().SetActive(false);
  ctx.StepFrames(1);
  EXPECT_EQ(ai->PickTarget(), enemyMid);
  enemyMid->Destroy();
  EXPECT_EQ(ai->PickTarget(), enemyFar);
  enemyFar->Destroy();
  EXPECT_EQ(ai->PickTarget(), nullptr);
}

}  // namespace
