/*
 * Drives entering and leaving vehicles through key presses and looks at which vehicle the pilot's
 * agent ends up in. Yard links three vehicles in a chain, body to mech to tank, through the lists
 * of enterable vehicles on their door managers. A vehicle that enters another becomes the child of
 * the other's door, and that link is what a later exit follows back.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/input/PlayerVehicleEnterExitInput.h"
#include "game/vehicle_combat/input/VehicleEnterExitManager.h"
#include "tests/support/TestContext.h"

namespace {

using namespace tarsk::kestrel;

// A pilot's body beside a mech, and a tank in the mech's reach; the pilot presses F.
struct Yard {
  testing_support::TestContext ctx;
  Vehicle* body = nullptr;
  Vehicle* mech = nullptr;
  Vehicle* tank = nullptr;
  VehicleEnterExitManager* mechDoor = nullptr;
  VehicleEnterExitManager* tankDoor = nullptr;
  GameAgent* agent = nullptr;
  PlayerVehicleEnterExitInput* input = nullptr;

  // The lists are filled by hand, so nothing here depends on where the vehicles stand. The closing
  // Press without a key runs one frame, in which the agent enters its starting vehicle and the
  // input binds to it.
  Yard() {
    ctx.LoadScene([&](engine::Scene& scene) {
      auto vehicle = [&](const char* name, VehicleEnterExitManager*& door) {
        engine::SceneObject& o = scene.CreateObject(name);
        Vehicle* v = &o.AddComponent<Vehicle>();
        door = &o.AddComponent<VehicleEnterExitManager>();
        return v;
      };
      VehicleEnterExitManager* bodyDoor = nullptr;
      body = vehicle("Body", bodyDoor);
      mech = vehicle("Mech", mechDoor);
      tank = vehicle("Tank", tankDoor);
      bodyDoor->enterableVehicles = {mechDoor};
      mechDoor->enterableVehicles = {tankDoor};
      engine::SceneObject& pilot = scene.CreateObject("Pilot");
      agent = &pilot.AddComponent<GameAgent>();
      agent->startingVehicle = body;
      input = &pilot.AddComponent<PlayerVehicleEnterExitInput>();
    });
    Press(nullptr);
  }
  // Holds the key for one stepped frame and releases it in a second, so that the next Press of the
  // same key counts as a new press. With null just one plain frame runs.
  void Press(const char* key) {
    engine::InputState& in = engine::InputState::Current();
    in.BeginFrame();
    if (key != nullptr) in.PressKey(key);
    ctx.StepFrames(1);
    if (key != nullptr) {
      in.BeginFrame();
      in.ReleaseKey(key);
      ctx.StepFrames(1);
    }
  }
};

TEST(EnterExitInputTest, FGetsThePilotInAndOutWithItsPrompts) {
  Yard y;
  ASSERT_EQ(y.agent->GetVehicle(), y.body);
  ASSERT_TRUE(y.input->initialized);
  y.Press("F");
  EXPECT_EQ(y.agent->GetVehicle(), y.mech);
  EXPECT_FALSE(y.body->Owner().IsActiveSelf());  // put away inside
  EXPECT_EQ(y.mechDoor->child.Get()->GetVehicle(), y.body);
  EXPECT_EQ(y.mechDoor->CurrentPrompt(), "PRESS F TO EXIT");
  y.Press("G");  // another key does nothing
  EXPECT_EQ(y.agent->GetVehicle(), y.mech);
}

TEST(EnterExitInputTest, WithBothWaysOpenTheOrderSettingDecides) {
  struct Case {
    bool prioritizeExiting;
    bool exits;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    Yard y;
    y.Press("F");  // into the mech: now the body can get out and the tank can be entered
    ASSERT_EQ(y.agent->GetVehicle(), y.mech);
    // Set after the first press, when the pilot is in the mech and one press of F could mean
    // either way.
    y.input->prioritizeExiting = c.prioritizeExiting;
    y.Press("F");
    if (c.exits) {
      EXPECT_EQ(y.agent->GetVehicle(), y.body);
      EXPECT_TRUE(y.body->Owner().IsActiveSelf());
      EXPECT_FALSE(y.mechDoor->child);
      EXPECT_FALSE(y.tankDoor->child);
    } else {
      EXPECT_EQ(y.agent->GetVehicle(), y.tank);
      // The mech itself is now inside the tank, so the tank's door holds the mech's door as its
      // child.
      EXPECT_EQ(y.tankDoor->child.Get(), y.mechDoor);
    }
  }
}

}  // namespace
