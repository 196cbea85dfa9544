/*
 * Plays damage, healing and death in the city level and checks that the player's forms share one
 * health. A form carries two numbers, the kit's CharacterHealth and the DamageManager's HP, and a
 * change on one form is expected in both numbers on the robot, truck, car and octopus, and in the
 * health text. The dino and the flying car keep their own. Forms lands in the city as the robot,
 * and a change of form has to finish before the next hit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/messaging/Messages.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/Messages.h"
#include "game/combat/DamageManager.h"
#include "game/combat/HealthBoostingMachine.h"
#include "game/combat/HealthManager.h"
#include "kits/third_person/CharacterHealth.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using game::DamageManager;
using game::DamagePack;
using session_testing::CityWorld;

namespace {

float Kit(SceneObject* form) { return form->GetComponent<kits::CharacterHealth>()->CurrentHealth(); }
float HP(SceneObject* form) { return form->GetComponent<DamageManager>()->HP; }
// Sent as a message, so the hit reaches whatever on the form listens for damage; the pack names no
// shooter.
void Hit(SceneObject* form, int damage) {
  engine::SendMessage(*form, game::messages::ApplyDamage, DamagePack{damage, {}});
}

// The level in play as the robot, and the forms of its skin and model.
struct Forms : CityWorld {
  Forms() : CityWorld({1, 0}) { Land(); }
  SceneObject* robot() { return Main().CurrentRobot(); }
  SceneObject* truck() { return Main().Car.at(0).Get(); }
  SceneObject* car() { return Main().CarTwo.at(0).Get(); }
  SceneObject* octopus() { return Main().octopus.Get(); }
  SceneObject* flyingCar() { return Main().flyingCar.Get(); }
  SceneObject* dino() { return Main().Dino.Get(); }
  // Takes the MainManager method to call and waits the transition out, so the new form is in play
  // when this returns.
  void As(void (game::MainManager::*transform)()) {
    (Main().*transform)();
    FinishTransition();
  }
};

// Runs both ways: 100 - 30 = 70 from the truck to the robot, then 70 - 20 = 50 from the robot back
// to the truck, which is not in play by then.
TEST(SharedHealth, DamageTakenAsTheTruckShowsInTheRobotsHealthBar) {
  Forms city;
  ASSERT_EQ(city.Text("HealthText"), "100/100");
  city.As(&game::MainManager::TransformToCar);
  Hit(city.truck(), 30);
  for (SceneObject* form : {city.robot(), city.truck(), city.car(), city.octopus()}) {
    SCOPED_TRACE(form->Name());
    EXPECT_FLOAT_EQ(Kit(form), 70.0f);
    EXPECT_FLOAT_EQ(HP(form), 70.0f);
  }
  EXPECT_EQ(city.Text("HealthText"), "70/100");
  city.As(&game::MainManager::TransformToRobot);
  Hit(city.robot(), 20);
  EXPECT_FLOAT_EQ(Kit(city.truck()), 50.0f);
  EXPECT_FLOAT_EQ(HP(city.truck()), 50.0f);
  EXPECT_EQ(city.Text("HealthText"), "50/100");
}

// 100 - 42.1 leaves 57.9 in the kit, and HP cuts that to 57 where rounding would give 58. The
// other forms' kits get the exact 57.9, not the cut value.
TEST(SharedHealth, AKitLossGivesTheReceiversWholeHitPoints) {
  Forms city;
  city.robot()->GetComponent<kits::CharacterHealth>()->ChangeHealth(-42.1f);
  EXPECT_FLOAT_EQ(HP(city.robot()), 57.0f);
  EXPECT_FLOAT_EQ(Kit(city.truck()), 57.9f);
  EXPECT_FLOAT_EQ(HP(city.truck()), 57.0f);
  EXPECT_FLOAT_EQ(HP(city.octopus()), 57.0f);
}

// The dino's 25 takes the shared forms to 75, and the robot's 25 takes them on to 50. The dino
// stays at 75 and the flying car, never hit itself, at 100.
TEST(SharedHealth, TheFlyingCarAndTheDinoPassTheirLossesOnButKeepTheirOwn) {
  Forms city;
  city.As(&game::MainManager::TransformToDino);
  Hit(city.dino(), 25);
  for (SceneObject* form : {city.robot(), city.truck(), city.car(), city.octopus()}) EXPECT_FLOAT_EQ(Kit(form), 75.0f);
  city.As(&game::MainManager::TransformToRobot);
  Hit(city.robot(), 25);
  EXPECT_FLOAT_EQ(Kit(city.robot()), 50.0f);
  EXPECT_FLOAT_EQ(HP(city.dino()), 75.0f) << "never updated from a shared form";
  EXPECT_FLOAT_EQ(HP(city.flyingCar()), 100.0f);
}

TEST(SharedHealth, NoHealthLeftInAnyFormFailsTheLevelOnce) {
  enum class How { robotShot, truckShot, robotKitLoss };
  for (How how : {How::robotShot, How::truckShot, How::robotKitLoss}) {
    SCOPED_TRACE(static_cast<int>(how));
    Forms city;
    const bool truck = how == How::truckShot;
    if (truck) city.As(&game::MainManager::TransformToCar);
    SceneObject* form = truck ? city.truck() : city.robot();
    // The handle turns false if the object is destroyed, which the raw pointer could not tell.
    engine::Handle<SceneObject> handle = form;
    // Counted before the death, so exactly one more at the end shows that the later hits did not
    // fail the level again.
    const int interstitials = city.menu.InterstitialsShown();
    if (how == How::robotKitLoss) {
      form->GetComponent<kits::CharacterHealth>()->ChangeHealth(-100.0f);
    } else {
      // 60 + 40 lands on exactly 0, the edge where a form is dead but not below zero.
      Hit(form, 60);
      Hit(form, 40);
    }
    EXPECT_TRUE(form->GetTransform().Find("DeathFire")->Owner().IsActiveSelf()) << "dead at once, and burns";
    Hit(form, 10);  // at exactly 0 it still takes a hit, but its death was reported
    Hit(truck ? city.robot() : city.truck(), 10);  // the other form, at 0 as well, dies too
    city.Simulate(3.5);
    ASSERT_TRUE(handle) << "a dead form is not destroyed";
    EXPECT_TRUE(city.Shown("FailedPanel"));
    EXPECT_EQ(city.menu.InterstitialsShown(), interstitials + 1);
  }
}

TEST(SharedHealth, AHealthStationHealsTheRobotAndRestsFifteenSeconds) {
  Forms city;
  Hit(city.robot(), 60);
  ASSERT_EQ(city.Text("HealthText"), "40/100");
  SceneObject& station = *engine::FindObject("HealthStation0");
  auto& trigger = *station.GetComponent<engine::BoxCollider>();
  city.robot()->GetTransform().SetPosition(station.GetTransform().Position());
  // Gives the station's trigger time to notice the robot and put up its offer.
  city.Simulate(0.3);
  city.menu.Click("WatchVideoForHealthYesButton");  // the station heals for a video
  EXPECT_TRUE(city.Shown("HealthStation0/HealingBeam"));
  EXPECT_FALSE(trigger.IsEnabled());
  city.Simulate(2.0);
  EXPECT_FALSE(city.Shown("HealthStation0/HealingBeam"));
  for (SceneObject* form : {city.robot(), city.truck(), city.octopus()}) {
    SCOPED_TRACE(form->Name());
    EXPECT_FLOAT_EQ(Kit(form), 100.0f);
    EXPECT_FLOAT_EQ(HP(form), 100.0f);
  }
  EXPECT_EQ(city.Text("HealthText"), "100/100");
  city.robot()->GetTransform().SetPosition({0.0f, 0.0f, -8.0f});  // off the pad
  // With the 2 s above this makes 14 s since the click, still inside the rest; the next second
  // completes the 15.
  city.Simulate(12.0);
  EXPECT_FALSE(trigger.IsEnabled());
  city.Simulate(1.0);
  EXPECT_TRUE(trigger.IsEnabled());
}

// A robot with no health left is not brought back by a station, on the pad or while its beam runs.
TEST(SharedHealth, AStationNeverHealsARobotWithNoHealthLeft) {
  for (bool diesOnThePad : {false, true}) {
    SCOPED_TRACE(diesOnThePad ? "dies while the beam runs" : "walks in dead");
    Forms city;
    SceneObject& station = *engine::FindObject("HealthStation0");
    if (!diesOnThePad) Hit(city.robot(), 100);
    city.robot()->GetTransform().SetPosition(station.GetTransform().Position());
    city.Simulate(0.3);
    // Read both ways: the panel must be up for a living robot and must not be for a dead one.
    EXPECT_EQ(city.Shown("WatchVideoForHealthPanel"), diesOnThePad) << "no offer to a fallen robot";
    if (diesOnThePad) {
      city.menu.Click("WatchVideoForHealthYesButton");
      // Lands right after the click, before the beam has had time to finish healing.
      Hit(city.robot(), 100);
    }
    // As long as the wait that brings a living robot back to 100 in the test above, so a wrong
    // heal would show by now.
    city.Simulate(2.0);
    EXPECT_FLOAT_EQ(Kit(city.robot()), 0.0f);
    EXPECT_TRUE(city.Shown("FailedPanel") || city.Text("HealthText") == "0/100");
  }
}

}  // namespace
