#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/GameAgentManager.h"
#include "game/vehicle_combat/Vehicle.h"
#include "tests/support/TestContext.h"

using tarsk::kestrel::GameAgent;
using tarsk::kestrel::GameAgentManager;
using tarsk::kestrel::Vehicle;

TEST(GameAgentManager, FocusesThePlayerAndFollowsTheVehiclesItsFocusEnters) {
  testing_support::TestContext ctx;
  GameAgent *drone = nullptr, *player = nullptr;
  Vehicle *mech = nullptr, *jet = nullptr;
  GameAgentManager* manager = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    // The manager comes first in the scene and a second one after it, which bows out.
    manager = &s.CreateObject("Agents").AddComponent<GameAgentManager>();
    s.CreateObject("MoreAgents").AddComponent<GameAgentManager>();
    mech = &s.CreateObject("Mech").AddComponent<Vehicle>();
    jet = &s.CreateObject("Jet").AddComponent<Vehicle>();
    drone = &s.CreateObject("Drone").AddComponent<GameAgent>();
    drone->isPlayer = false;
    player = &s.CreateObject("Player").AddComponent<GameAgent>();
    player->startingVehicle = mech;
  });
  ctx.StepFrames(1);
  std::vector<Vehicle*> seen;
  manager->onFocusedVehicleChanged.Subscribe([&](Vehicle* v) { seen.push_back(v); });
  EXPECT_EQ(GameAgentManager::Instance(), manager);
  EXPECT_EQ(engine::FindObject("MoreAgents"), nullptr);
  EXPECT_EQ(manager->FocusedGameAgent(), player);
  EXPECT_EQ(manager->FocusedVehicle(), mech);
  player->EnterVehicle(jet);
  drone->EnterVehicle(mech);  // not the focus: nobody hears of it
  manager->SetFocusedGameAgent(drone);
  player->EnterVehicle(nullptr);
  // The player's jet, then the drone's mech once the drone has the focus.
  EXPECT_EQ(seen, (std::vector<Vehicle*>{jet, mech}));
}
