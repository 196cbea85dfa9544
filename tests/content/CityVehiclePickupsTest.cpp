/*
 * Plays the loaded city to test borrowing a boat, a racing car and a jet from their spots, and the
 * offers made on those spots and at a health station. Every test builds its own City, which hands
 * the session over and loads the scene. StepOnto then puts the robot on a spot, and Borrow goes on
 * through the offer and the video and returns the vehicle for the test to drive through its
 * controller. Checks on positions, panels, triggers and cameras come between stretches of
 * simulated time, so how long each stretch lasts is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/combat/PowersHandler.h"
#include "game/pickups/PickupType.h"
#include "game/pickups/SessionPickups.h"
#include "game/rideables/JetCustomControl.h"
#include "game/rideables/SkateBoarder.h"
#include "game/session/MainManager.h"
#include "game/shell/SessionHandOver.h"
#include "kits/car_physics/BoatController.h"
#include "kits/car_physics/Buoyancy.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/control/ControlState.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "tests/content/MenuWorld.h"

using engine::SceneObject;
using engine::Vector3;
using game::SessionPickups;

namespace {

// Height of the sea that the boat test measures from. That test first compares it with the surface
// the boat's own Buoyancy reports, so its later heights rest on a checked figure.
constexpr float kSeaLevel = -0.6f;

// Distance over the ground with height left out: (0, 0, 0) and (3, 9, 4) are 5 apart. A climb
// therefore cannot pass for distance travelled.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The city in survival (no intro cutscene), online with the ads stand-in filled or offline
// with none, landed.
struct City {
  explicit City(bool online = true) : menu(nullptr, 1, online) {
    // The hand-over goes into the store before the scene loads, so it is already there when the
    // scene's objects start.
    game::SessionHandOver::Hand({1, 0, 0, 0}, menu.Store());
    menu.ctx.runtime().Scenes().Load(2);
    menu.ctx.StepFrames(2);
    menu.ctx.Simulate(1.3);
  }
  // The flag is static and outlives the scene, so a test that ended with it set would otherwise
  // begin the next City with the robot counted as on the chair.
  ~City() { game::PowersHandler::isUsingFlyingChair = false; }

  game::MainManager& Main() { return *game::MainManager::instance; }
  SessionPickups& Pickups() { return *SessionPickups::instance; }
  SceneObject& Robot() { return *Main().CurrentRobot(); }
  // The result is dereferenced unchecked, so the name must belong to an object in the loaded
  // scene.
  SceneObject& Object(const std::string& name) { return *engine::FindObject(name); }
  engine::BoxCollider& Trigger(const std::string& spot) { return *Object(spot).GetComponent<engine::BoxCollider>(); }
  void Simulate(double s) { menu.ctx.Simulate(s); }
  bool Shown(const std::string& path) const { return menu.Shown(path); }

  // The robot walks onto a spot and stands there.
  void StepOnto(const std::string& spot) {
    // The robot is placed a little above the spot, not steered there; the 0.3 s afterwards lets it
    // settle and the trigger notice it.
    Robot().GetTransform().SetPosition(Object(spot).GetTransform().Position() + Vector3(0.0f, 0.1f, 0.0f));
    Simulate(0.3);
  }
  // Onto the spot, the use button, the video watched to the end.
  SceneObject& Borrow(const std::string& spot) {
    StepOnto(spot);
    // The checks here are EXPECT because an ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failure the remaining steps still run.
    EXPECT_TRUE(Shown("UsePickupButton")) << spot;
    menu.Click("UsePickupButton");
    EXPECT_TRUE(Shown("PickupPanel"));
    menu.Click("WatchVideoForPickupButton");
    Simulate(0.1);
    // The vehicle is found through the spot's own PickupType, so callers name just the spot.
    return *Pickups().VehicleOf(*Object(spot).GetComponent<game::PickupType>());
  }

  shell_testing::MenuWorld menu;
};

kits::ControlState Ahead(float throttle, float climb = 0.0f) {
  kits::ControlState c;
  c.throttle = throttle;
  c.climb = climb;
  return c;
}

// The boat, the car and the jet go through the same steps: borrowed, driven off, then left. The
// cases differ in how the vehicle is driven and in how far from it the robot may be put down.
TEST(CityVehiclePickups, AWatchedVideoSeatsThePlayerAndLeavingPutsTheRobotBesideTheVehicle) {
  struct Case {
    const char* spot;
    // Each vehicle has a different controller type, so the case carries its own way to drive. The
    // lambdas capture nothing, which lets them convert to this plain function pointer.
    void (*drive)(SceneObject&);
  };
  const Case cases[] = {
      {"BoatPickup", [](SceneObject& v) { v.GetComponent<kits::BoatController>()->Drive(Ahead(1.0f)); }},
      {"F1Pickup", [](SceneObject& v) { v.GetComponent<kits::CarController>()->Drive(Ahead(1.0f)); }},
      {"JetPickup", [](SceneObject& v) { v.GetComponent<game::JetCustomControl>()->Drive(Ahead(1.0f, 1.0f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    City city;
    SceneObject& vehicle = city.Borrow(c.spot);
    // The spawn point is named after its spot: "BoatPickup" gives "BoatPickupSpawnPoint".
    const Vector3 spawn = city.Object(std::string(c.spot) + "SpawnPoint").GetTransform().Position();
    ASSERT_TRUE(vehicle.IsActiveInHierarchy());
    EXPECT_LT(glm::distance(vehicle.GetTransform().Position(), spawn), 0.5f) << "put at the spot's spawn point";
    EXPECT_FALSE(city.Robot().IsActiveSelf()) << "the robot is away";
    // Boat, car and jet alike put the session in this one state.
    EXPECT_EQ(city.Main().currentState, game::playerstate::monsterTruck);
    EXPECT_FALSE(city.Shown("PickupPanel"));
    EXPECT_TRUE(city.Shown("LeaveVehicleButton"));
    EXPECT_FALSE(city.Shown("CarToRobotButton")) << "no form to turn back from";
    EXPECT_EQ(engine::Camera::Main(), city.Main().vehicleCam->Owner().GetComponent<engine::Camera>());

    c.drive(vehicle);
    city.Simulate(2.5);
    // Taken before leaving, as the place the robot's landing is measured against.
    const Vector3 stood = vehicle.GetTransform().Position();
    EXPECT_GT(Flat(stood, spawn), 12.0f) << "driven away from the spot";
    city.menu.Click("LeaveVehicleButton");
    const Vector3 robot = city.Robot().GetTransform().Position();
    EXPECT_TRUE(city.Robot().IsActiveSelf());
    EXPECT_FALSE(vehicle.IsActiveSelf()) << "the vehicle goes back";
    EXPECT_EQ(city.Main().currentState, game::playerstate::robot);
    EXPECT_FALSE(city.Shown("LeaveVehicleButton"));
    EXPECT_TRUE(city.Main().robotCam->IsEnabled());
    // Off the water the robot gets out beside the vehicle on the ground; off the boat, ashore.
    EXPECT_LT(Flat(robot, stood), std::string(c.spot) == "BoatPickup" ? 14.0f : 3.5f);
    // The sea lies at -0.6, so a robot higher than -0.1 is clear of the water.
    EXPECT_GT(robot.y, -0.1f) << "on dry ground";
    EXPECT_LT(std::abs(robot.x), 139.0f) << "inside the sea wall";
    EXPECT_LT(std::abs(robot.z), 139.0f);
    city.Simulate(1.0);
    // In one second a free fall at Earth's gravity covers about 4.9 m, so half a metre tells
    // standing from falling.
    EXPECT_LT(std::abs(city.Robot().GetTransform().Position().y - robot.y), 0.5f) << "standing, not falling";
  }
}

TEST(CityVehiclePickups, TheBoatFloatsAtTheWaterLineUnderwayAndAtRest) {
  City city;
  SceneObject& boat = city.Borrow("BoatPickup");
  auto& floats = *boat.GetComponent<kits::Buoyancy>();
  city.Simulate(3.0);
  ASSERT_TRUE(floats.InWater());
  EXPECT_NEAR(floats.SurfaceHeight(), kSeaLevel, 1e-3f) << "the city's sea";
  // At rest the hull rides with its bottom 0.45 m under the surface, level.
  EXPECT_NEAR(boat.GetTransform().Position().y, kSeaLevel + 0.05f, 0.08f);
  // An upward dot product of 0.995 allows a tilt of about 6 degrees; the 0.95 used under way
  // allows about 18.
  EXPECT_GT(glm::dot(boat.GetTransform().Up(), Vector3(0.0f, 1.0f, 0.0f)), 0.995f);
  // Under way, turning, it stays up at the water line and upright.
  boat.GetComponent<kits::BoatController>()->Drive([] {
    kits::ControlState c = Ahead(1.0f);
    c.steer = 0.6f;
    return c;
  }());
  // Height and tilt are sampled every half second for 4 s, so a dip or a roll partway through the
  // turn is caught as well as one at the end.
  for (int i = 0; i < 8; ++i) {
    city.Simulate(0.5);
    const float y = boat.GetTransform().Position().y;
    EXPECT_NEAR(y, kSeaLevel + 0.05f, 0.3f) << "at " << i;
    EXPECT_GT(glm::dot(boat.GetTransform().Up(), Vector3(0.0f, 1.0f, 0.0f)), 0.95f) << "at " << i;
  }
  EXPECT_GT(std::abs(boat.GetComponent<kits::BoatController>()->SpeedKmh()), 15.0f) << "it moves";
  EXPECT_NE(city.menu.Text("VehicleSpeedText"), "0km/h") << "and the canvas says how fast";
  // The camera behind it stays above the water: the view shows the sea, not under it.
  kits::CarCamera& chase = *city.Main().vehicleCam;
  EXPECT_GT(chase.GetTransform().Position().y, kSeaLevel + 1.0f);
  EXPECT_FALSE(engine::Camera::Main()->filters.waterFog);
  // Taken under the surface, the same camera is in the sea's water and its view turns to water.
  chase.height = -3.0f;
  city.Simulate(0.2);
  // Asserted first, because the fog check below means nothing unless the camera really went under.
  ASSERT_LT(chase.GetTransform().Position().y, kSeaLevel - 1.0f);
  EXPECT_TRUE(engine::Camera::Main()->filters.waterFog);
}

TEST(CityVehiclePickups, TheJetClimbsAndFliesOverTheCity) {
  City city;
  SceneObject& jet = city.Borrow("JetPickup");
  const Vector3 start = jet.GetTransform().Position();
  jet.GetComponent<game::JetCustomControl>()->Drive(Ahead(1.0f, 1.0f));
  city.Simulate(4.0);  // the engine starts, then it takes off
  const Vector3 at = jet.GetTransform().Position();
  // Climb and ground distance are checked apart, since Flat ignores height: neither can make up
  // for the other.
  EXPECT_GT(at.y - start.y, 15.0f) << "climbed";
  EXPECT_GT(Flat(at, start), 50.0f) << "flew ahead";
  // The chase view keeps up with it.
  EXPECT_LT(glm::distance(city.Main().vehicleCam->GetTransform().Position(), at), 25.0f);
}

// Offline the video cannot play: the offer says so and the spot asks again 5 s later; a "no"
// rests the spot the same way. A robot riding the flying chair is offered nothing.
TEST(CityVehiclePickups, AnOfferThatComesToNothingRestsTheSpotFiveSeconds) {
  for (const bool offline : {true, false}) {
    SCOPED_TRACE(offline ? "offline" : "declined");
    City city(!offline);
    city.StepOnto("F1Pickup");
    ASSERT_TRUE(city.Shown("UsePickupButton"));
    city.menu.Click("UsePickupButton");
    EXPECT_TRUE(city.Shown("PickupDescription"));
    EXPECT_FALSE(city.Trigger("F1Pickup").IsEnabled()) << "resting while the offer is open";
    city.menu.Click(offline ? "WatchVideoForPickupButton" : "ClosePickupPanelButton");
    EXPECT_FALSE(city.Shown("PickupPanel"));
    // Comparing with the flag covers both ways: the notice must appear offline and must stay away
    // after a "no".
    EXPECT_EQ(city.Shown("VideoNotAvailablePanel"), offline);
    EXPECT_FALSE(city.Pickups().InVehicle());
    EXPECT_TRUE(city.Robot().IsActiveSelf());
    if (offline) {
      city.menu.Click("VideoNotAvailableOk");
      EXPECT_FALSE(city.Shown("VideoNotAvailablePanel"));
    }
    // The waits fall on either side of the 5 s rest: still resting at 4.5 s, asking again by 5.5
    // s.
    city.Simulate(4.5);
    EXPECT_FALSE(city.Trigger("F1Pickup").IsEnabled());
    EXPECT_FALSE(city.Shown("UsePickupButton"));
    city.Simulate(1.0);
    EXPECT_TRUE(city.Trigger("F1Pickup").IsEnabled());
    EXPECT_TRUE(city.Shown("UsePickupButton")) << "still standing there: asked again";
  }
  enum class Riding { board, chair, kungfu };
  for (const Riding riding : {Riding::board, Riding::chair, Riding::kungfu}) {
    SCOPED_TRACE(static_cast<int>(riding));
    City city;
    // A reference to whichever flag the case needs lets the same steps set and clear it. It is
    // bound after the City is built, because two of the flags belong to objects reached through an
    // Instance() call.
    bool& flag = riding == Riding::board   ? game::SkateBoarder::Instance()->isSkateboarding
                 : riding == Riding::chair ? game::PowersHandler::isUsingFlyingChair
                                           : game::KickBoxingHandler::Instance()->isKungfuMode;
    flag = true;
    city.StepOnto("JetPickup");
    EXPECT_FALSE(city.Shown("UsePickupButton"));
    // Off the board (or out of the chair or the ring), the same spot offers the jet.
    flag = false;
    // Going by way of the boat's spot takes the robot off the jet's, so that it arrives there
    // afresh with the flag cleared.
    city.StepOnto("BoatPickup");
    city.StepOnto("JetPickup");
    EXPECT_TRUE(city.Shown("UsePickupButton"));
  }
}

TEST(CityVehiclePickups, TheSessionListensForTheVehicleOnlyWhileActive) {
  City city;
  // The count is taken from the running scene, not assumed, so other listeners do not upset the
  // test; what matters is that exactly one comes and goes with the session object.
  const std::size_t listening = SessionPickups::e_vehicleComplete.Count();
  EXPECT_GE(listening, 1u);
  SceneObject& session = city.Main().Owner();
  session.SetActive(false);
  EXPECT_EQ(SessionPickups::e_vehicleComplete.Count(), listening - 1);
  session.SetActive(true);
  EXPECT_EQ(SessionPickups::e_vehicleComplete.Count(), listening);
  // The scene going unsubscribes it too.
  city.menu.ReloadMenu();
  // The session was active again just before the reload, so this drop comes from the scene going
  // and not from SetActive.
  EXPECT_EQ(SessionPickups::e_vehicleComplete.Count(), listening - 1);
}

// Online, the video starts the healing beam and closes the offer. Offline, there is no beam, and
// the notice appears while the offer stays open.
TEST(CityVehiclePickups, AHealthStationHealsForAWatchedVideo) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    City city(online);
    city.StepOnto("HealthStation0");
    ASSERT_TRUE(city.Shown("WatchVideoForHealthPanel"));
    EXPECT_FALSE(city.Shown("HealthStation0/HealingBeam")) << "not before the video";
    city.menu.Click("WatchVideoForHealthYesButton");
    EXPECT_EQ(city.Shown("HealthStation0/HealingBeam"), online);
    EXPECT_EQ(city.Shown("VideoNotAvailablePanel"), !online);
    EXPECT_EQ(city.Shown("WatchVideoForHealthPanel"), !online) << "paid, the offer goes";
    if (!online) {
      // The notice is dismissed first, then the offer that is still open is declined.
      city.menu.Click("VideoNotAvailableOk");
      city.menu.Click("WatchVideoForHealthNoButton");
      EXPECT_FALSE(city.Shown("WatchVideoForHealthPanel"));
    }
  }
}

}  // namespace
