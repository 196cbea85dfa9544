/*
 * Plays the city's pickups with real movement and physics, and checks what each pays, shows and
 * leaves behind. Streets lands the robot in the city, can swap it for a truck or car at a chosen
 * spot, and drives the chosen form north. Tests either travel through a pickup or place a form on
 * it, then let simulated time run so that the contact is noticed. Payments are compared with the
 * balance read beforehand, so the starting amount does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/models/ModelKit.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/combat/PickupCollector.h"
#include "game/combat/PowersHandler.h"
#include "game/session/MainManager.h"
#include "kits/car_physics/CarController.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using session_testing::CityWorld;

namespace {

constexpr const char* kCash = "CashEarned";
// Handed to Int along with the key as the balance to assume when none is saved.
constexpr int kCashDefault = 500;

enum class Form { robot, truck, car };
const char* NameOf(Form f) { return f == Form::robot ? "robot" : f == Form::truck ? "truck" : "car"; }

// The landed city with one form shown where put, facing north, the others put away.
struct Streets : CityWorld {
  Streets() : CityWorld({0, 0}) { Land(); }
  SceneObject& robot() { return *Main().CurrentRobot(); }
  // Returns the form already switched on at its new place. It is moved while still hidden or
  // before being shown again, so that it does not appear at its old place first.
  SceneObject& Only(Form f, const Vector3& at) {
    SceneObject& form = f == Form::robot ? robot() : f == Form::truck ? *Main().Car[0] : *Main().CarTwo[0];
    // If the robot is the form asked for, it goes off here with the others and comes back on
    // below.
    for (const auto& r : Main().Robot) r->SetActive(false);
    // The identity rotation, with w first, which faces along +z, the way GoNorth travels.
    form.GetTransform().SetPositionAndRotation(at, engine::Quaternion(1, 0, 0, 0));
    form.SetActive(true);
    return form;
  }
  // Walks or drives north until past `z`, for at most `seconds`.
  void GoNorth(Form f, SceneObject& form, float z, double seconds) {
    if (f == Form::robot) {
      auto* walker = form.GetComponent<kits::ThirdPersonController>();
      // Forward input is taken relative to the viewpoint. A new, unturned object makes forward
      // mean north wherever the camera looks.
      walker->viewpoint = &engine::CreateObject("North");
      walker->SetMoveOverride({0.0f, 1.0f}, true);
    } else {
      form.GetComponent<kits::CarController>()->SetInput(1.0f, 0.0f);
    }
    // Looks at the position every 0.1 s. Running out of time ends the loop without a failure, so
    // callers check z themselves.
    for (double t = 0.0; t < seconds && form.GetTransform().Position().z < z; t += 0.1) Simulate(0.1);
    // The input stays in force until it is taken back, and would carry the form on during later
    // simulation.
    if (f == Form::robot) {
      form.GetComponent<kits::ThirdPersonController>()->ClearMoveOverride();
    } else {
      form.GetComponent<kits::CarController>()->SetInput(0.0f, 0.0f);
    }
  }
  int Cash() const { return Int(kCash, kCashDefault); }
  SceneObject& Object(const std::string& name) { return *engine::FindObject(name); }
  // Reads the gun part's own active flag, which does not depend on whether the robot carrying it
  // is shown. A robot without the part counts as unarmed.
  bool GunShown() {
    SceneObject* gun = content::ModelKit::FindPart(robot(), "PowerMiniGun");
    return gun != nullptr && gun->IsActiveSelf();
  }
};

TEST(CityPickups, EveryFormTakesEachCoinOnceOnItsWayThrough) {
  // The first trail: five coins 3 m apart beside the middle avenue's lane, z 2 to 14.
  for (Form f : {Form::robot, Form::truck, Form::car}) {
    SCOPED_TRACE(NameOf(f));
    Streets city;
    const int before = city.Cash();
    // The start at z -18 leaves 20 m of run-up to the first coin at z 2. Vehicles start 0.6 m up,
    // the robot at ground height.
    SceneObject& form = city.Only(f, {-4.2f, f == Form::robot ? 0.0f : 0.6f, -18.0f});
    city.GoNorth(f, form, 16.0f, 8.0f);
    // Stops here if the form got stuck, since coins left lying would then say nothing about
    // collecting.
    ASSERT_GT(form.GetTransform().Position().z, 16.0f) << "went through the trail";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(city.Shown("Coin" + std::to_string(i))) << i;
    EXPECT_TRUE(city.Shown("Coin5")) << "the next trail is elsewhere";
    // An exact sum catches a coin paid twice, for instance once for each collider of a vehicle
    // that touches it.
    EXPECT_EQ(city.Cash(), before + 5 * game::PickupCollector::kCoinValue) << "one payment a coin";
    EXPECT_EQ(city.Text("CoinsText"), std::to_string(city.Cash()));
  }
}

TEST(CityPickups, ADiamondPaysTwoAndShowsTheDiamondBalance) {
  Streets city;
  // Hidden first, so that finding it shown at the end proves the pickup brought it up.
  city.Main().diamondsParent->SetActive(false);
  const int before = city.Int("DiamondsEarned");
  SceneObject& diamond = city.Object("Diamond0");
  city.robot().GetTransform().SetPosition(diamond.GetTransform().Position());
  city.Simulate(0.2);
  EXPECT_FALSE(diamond.IsActiveSelf());
  // The sparks belong to an object of their own, so they can play on although the diamond is
  // already switched off.
  EXPECT_GT(city.Object("DiamondSparks").GetComponent<engine::ParticleSystem>()->ParticleCount(), 0u) << "a puff";
  EXPECT_EQ(city.Int("DiamondsEarned"), before + game::PickupCollector::kDiamondValue);
  EXPECT_TRUE(city.Shown("DiamondsParent"));
}

// A ramp differs from a coin: it stays in place and may pay again, but only for a new entry, not
// for each collider or for time spent on it.
TEST(CityPickups, ARampPaysOnEveryEntryAndStays) {
  {
    // The truck over the middle avenue's ramp: body and four wheels in it at once, one entry.
    Streets city;
    const int before = city.Cash();
    SceneObject& truck = city.Only(Form::truck, {0.0f, 0.6f, 8.0f});
    city.GoNorth(Form::truck, truck, 40.0f, 8.0f);
    ASSERT_GT(truck.GetTransform().Position().z, 40.0f);
    // Exactly one bonus, although several colliders of the truck enter and leave at different
    // moments.
    EXPECT_EQ(city.Cash(), before + game::PickupCollector::kRampBonus);
    EXPECT_TRUE(city.Shown("Ramp0"));
    EXPECT_TRUE(city.Shown("Ramp0Bonus"));
  }
  {
    // The robot standing on the ramp is paid once, and again when it comes back.
    Streets city;
    const int before = city.Cash();
    SceneObject& robot = city.robot();
    const Vector3 ramp = city.Object("Ramp0").GetTransform().Position();
    robot.GetTransform().SetPosition(ramp + Vector3(0.0f, 1.5f, 0.0f));
    // Two seconds of standing in the ramp's zone must bring no second bonus.
    city.Simulate(2.0);
    EXPECT_EQ(city.Cash(), before + game::PickupCollector::kRampBonus);
    robot.GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    // Time spent away lets the exit be noticed; moving back at once could pass for one unbroken
    // stay.
    city.Simulate(0.5);
    robot.GetTransform().SetPosition(ramp + Vector3(0.0f, 1.5f, 0.0f));
    city.Simulate(0.5);
    EXPECT_EQ(city.Cash(), before + 2 * game::PickupCollector::kRampBonus);
  }
}

// The clock runs from the first pickup: the second comes at 0.2 + 4.8 = 5 s, the gun is still out
// at 14.7 s and gone at 15.2 s. Had the second pickup begun a new fifteen seconds, the gun would
// last until about 20 s.
TEST(CityPickups, TheMiniGunPowerUpArmsTheRobotForFifteenSecondsFromTheFirstPickup) {
  Streets city;
  SceneObject& robot = city.robot();
  auto& powers = *robot.GetComponent<game::PowersHandler>();
  SceneObject& first = city.Object("MiniGunPowerUp0");
  // Unarmed at the start, so the gun seen later comes from the pickup.
  ASSERT_FALSE(city.GunShown());
  robot.GetTransform().SetPosition(first.GetTransform().Position());
  city.Simulate(0.2);
  EXPECT_FALSE(first.IsActiveSelf());
  EXPECT_TRUE(city.GunShown());
  EXPECT_TRUE(city.Shown("GunBar"));
  EXPECT_TRUE(city.Shown("GunUpgrade"));
  EXPECT_TRUE(powers.MiniGunsTurning()) << "the arm guns spin up";
  // A second power-up 5 s later does not stretch the first one's time.
  city.Simulate(4.8);
  robot.GetTransform().SetPosition(city.Object("MiniGunPowerUp1").GetTransform().Position());
  // Brings the clock to 14.7 s, leaving 0.3 s of the first pickup's time.
  city.Simulate(9.7);
  EXPECT_TRUE(city.GunShown());
  const auto* time = city.Object("GunTime").GetComponent<engine::Slider>();
  EXPECT_GT(time->Value(), 0.0f);
  EXPECT_LT(time->Value(), 0.6f) << "the bar has drained with the first pickup's time";
  // Crosses the fifteen-second mark by 0.2 s, a small margin for the step in which the gun is put
  // away.
  city.Simulate(0.5);
  EXPECT_FALSE(city.GunShown());
  EXPECT_FALSE(city.Shown("GunBar"));
}

TEST(CityPickups, AVehicleClearsAMiniGunPowerUpButCarriesNoGun) {
  Streets city;
  SceneObject& pickup = city.Object("MiniGunPowerUp0");
  // The truck is set down right over the pickup. Only has put the robots away, so none of them can
  // be the one that takes it.
  city.Only(Form::truck, pickup.GetTransform().Position() + Vector3(0.0f, 0.6f, 0.0f));
  city.Simulate(0.5);
  EXPECT_FALSE(pickup.IsActiveSelf());
  // The hidden robot is checked too: a gun switched on out of sight would show in the part's own
  // flag.
  EXPECT_FALSE(city.GunShown());
  EXPECT_FALSE(city.Shown("GunBar"));
  EXPECT_FALSE(city.Shown("GunUpgrade"));
}

}  // namespace
