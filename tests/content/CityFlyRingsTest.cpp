#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/activities/FlyRingHandler.h"
#include "game/activities/FlyRingManager.h"
#include "game/combat/PowersHandler.h"
#include "game/pickups/PickupType.h"
#include "game/pickups/SessionPickups.h"
#include "game/session/MainManager.h"
#include "game/shell/DataHandler.h"
#include "game/shell/SessionHandOver.h"
#include "tests/content/MenuWorld.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Survival's city, landed.
struct City {
  City() : menu(nullptr, 1, true) {
    game::SessionHandOver::Hand({1, 0, 0, 0}, menu.Store());
    menu.ctx.runtime().Scenes().Load(2);
    menu.ctx.StepFrames(2);
    menu.ctx.Simulate(1.3);
  }
  ~City() { game::PowersHandler::isUsingFlyingChair = false; }

  SceneObject& Object(const std::string& name) { return *engine::FindObject(name); }
  // The robot steps onto the jet's spot and takes it for a watched video.
  SceneObject& BorrowJet() {
    SceneObject& spot = Object("JetPickup");
    SceneObject& robot = *game::MainManager::instance->CurrentRobot();
    robot.GetTransform().SetPosition(spot.GetTransform().Position() + Vector3(0.0f, 0.1f, 0.0f));
    menu.ctx.Simulate(0.3);
    menu.Click("UsePickupButton");
    menu.Click("WatchVideoForPickupButton");
    menu.ctx.Simulate(0.1);
    return *game::SessionPickups::instance->VehicleOf(*spot.GetComponent<game::PickupType>());
  }
  // The jet flies straight through `ring` (or back through it) at 30 m/s, from 12 m before it
  // to 12 m past it.
  void FlyThrough(SceneObject& jet, SceneObject& ring, float way = 1.0f) {
    const Vector3 along = ring.GetTransform().Forward() * way;
    auto& body = *jet.GetComponent<engine::Rigidbody>();
    const Vector3 from = ring.GetTransform().Position() - along * 12.0f - Vector3(0.0f, 1.3f, 0.0f);
    jet.GetTransform().SetPosition(from);
    body.SetPosition(from);
    body.SetVelocity(along * 30.0f);
    menu.ctx.Simulate(0.8);
  }
  int Coins() const { return menu.Int("CashEarned", 500); }
  static int RingsFlown() { return game::SingeltonBase<game::DataHandler>::Instance()->inGameData._20RingsWithJet; }

  shell_testing::MenuWorld menu;
};

}  // namespace

// The rings are out only with the jet. Flying through one pays 50 coins, counts one ring for
// the achievement and takes the ring away; flying through it again, or after the jet was put
// away and taken out again, pays nothing more. Another ring still pays.
TEST(CityFlyRings, ARingPaysItsCoinsOnce) {
  City city;
  const auto& rings = game::FlyRingManager::instance->flyRings;
  ASSERT_GE(rings.size(), 2u);
  SceneObject& first = *rings[0];
  SceneObject& second = *rings[1];
  ASSERT_EQ(first.Name(), "FlyRing1");
  EXPECT_FALSE(first.IsActiveSelf()) << "no jet, no rings";
  SceneObject& jet = city.BorrowJet();
  ASSERT_TRUE(jet.IsActiveSelf());
  ASSERT_TRUE(first.IsActiveSelf()) << "out with the jet";
  const int coins = city.Coins();
  const int flown = City::RingsFlown();

  city.FlyThrough(jet, first);
  EXPECT_EQ(city.Coins(), coins + game::FlyRingHandler::kCoins);
  EXPECT_EQ(City::RingsFlown(), flown + 1);
  EXPECT_TRUE(first.GetComponent<game::FlyRingHandler>()->Collected());
  EXPECT_FALSE(city.menu.Shown("FlyRing1/Ring")) << "the ring is gone";
  EXPECT_TRUE(city.menu.Shown("FlyRing1/RingCollectParticle")) << "in a burst";

  city.FlyThrough(jet, first, -1.0f);
  city.FlyThrough(jet, first);
  EXPECT_EQ(city.Coins(), coins + game::FlyRingHandler::kCoins) << "once only";
  city.menu.Click("LeaveVehicleButton");
  EXPECT_FALSE(first.IsActiveSelf()) << "put away with the jet";
  city.menu.ctx.Simulate(6.0);  // the spot offers the jet again
  SceneObject& again = city.BorrowJet();
  city.FlyThrough(again, first);
  EXPECT_EQ(city.Coins(), coins + game::FlyRingHandler::kCoins) << "still collected";
  EXPECT_EQ(City::RingsFlown(), flown + 1);

  city.FlyThrough(again, second);
  EXPECT_EQ(city.Coins(), coins + 2 * game::FlyRingHandler::kCoins) << "another ring pays";
}
