#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/combat/PowersHandler.h"
#include "game/rideables/DinoController.h"
#include "game/rideables/FlyingChairHandler.h"
#include "game/rideables/NitroCustom.h"
#include "game/rideables/SkateBoarder.h"
#include "game/rideables/SwimController.h"
#include "game/session/MainManager.h"
#include "game/shell/SessionHandOver.h"
#include "kits/camera/OrbitCamera.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/car_physics/CarSceneManager.h"
#include "kits/control/ControlState.h"
#include "kits/flight/FlightController.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/waypoints/WaypointMover.h"
#include "kits/waypoints/WaypointPath.h"
#include "tests/content/MenuWorld.h"

using engine::SceneObject;
using engine::Vector3;
using game::SkateBoarder;

namespace {

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

kits::ControlState Stick(float throttle, float steer = 0.0f) {
  kits::ControlState c;
  c.throttle = throttle;
  c.steer = steer;
  c.steerHeld = steer != 0.0f;
  return c;
}

// The city in survival (no intro cutscene), online with the ads stand-in filled or offline, landed.
struct City {
  explicit City(bool online = true) : menu(nullptr, 1, online) {
    game::SessionHandOver::Hand({1, 0, 0, 0}, menu.Store());
    menu.ctx.runtime().Scenes().Load(2);
    menu.ctx.StepFrames(2);
    menu.ctx.Simulate(1.3);
    if (menu.Shown("ObjectivePanel")) menu.Click("ObjectiveOkButton");
  }
  ~City() {
    game::PowersHandler::isUsingFlyingChair = false;
    SkateBoarder::ResetForTests();
  }

  game::MainManager& Main() { return *game::MainManager::instance; }
  SceneObject& Robot() { return *Main().CurrentRobot(); }
  SkateBoarder& Boards() { return *Robot().GetComponent<SkateBoarder>(); }
  kits::ThirdPersonController& Walker() { return *Robot().GetComponent<kits::ThirdPersonController>(); }
  SceneObject& Object(const std::string& name) { return *engine::FindObject(name); }
  engine::BoxCollider& Trigger(const std::string& spot) { return *Object(spot).GetComponent<engine::BoxCollider>(); }
  void Simulate(double s) { menu.ctx.Simulate(s); }
  bool Shown(const std::string& path) const { return menu.Shown(path); }

  void StepOnto(const std::string& spot) {
    Robot().GetTransform().SetPosition(Object(spot).GetTransform().Position() + Vector3(0.0f, 0.1f, 0.0f));
    Simulate(0.3);
  }
  void StepOff() {
    Robot().GetTransform().SetPosition(Robot().GetTransform().Position() + Vector3(8.0f, 0.0f, 0.0f));
    Simulate(0.3);
  }

  shell_testing::MenuWorld menu;
};

struct Board {
  const char* spot;
  const char* panel;
  const char* watch;
  const char* exit;
  bool SkateBoarder::*riding;
  const char* board;
};
const Board kBoards[] = {
    {"SkateboardSpot", "SkateboardOfferPanel", "WatchVideoForSkateboardButton", "SkateExitButton",
     &SkateBoarder::isSkateboarding, "SkateBoard"},
    {"HoverboardSpot", "HoverboardOfferPanel", "WatchVideoForHoverboardButton", "HoverExitButton",
     &SkateBoarder::isHoverboarding, "HoverBoard"},
};

}  // namespace

// Each board: its spot offers it, the video puts it under the robot's feet with the ride's
// buttons in place of the robot's, the robot rides off on it faster than it walks, and the
// exit button puts the robot back on its feet where the board is, walking at its own pace.
TEST(CityRideables, ABoardIsRiddenAndItsExitPutsTheRobotBackOnItsFeetWhereTheBoardIs) {
  for (const Board& b : kBoards) {
    SCOPED_TRACE(b.spot);
    City city;
    const float walkSpeed = city.Walker().walkSpeed;
    city.StepOnto(b.spot);
    ASSERT_TRUE(city.Shown(b.panel));
    EXPECT_FALSE(city.Shown("RobotCanvas")) << "the robot's HUD gives way to the offer";
    EXPECT_FALSE(city.Trigger(b.spot).IsEnabled()) << "the spot rests while it asks";
    city.menu.Click(b.watch);
    city.Simulate(0.1);
    ASSERT_TRUE(city.Boards().*b.riding);
    EXPECT_FALSE(city.Shown(b.panel));
    EXPECT_TRUE(city.Shown("RobotCanvas"));
    EXPECT_TRUE(city.Shown(b.board));
    EXPECT_TRUE(city.Shown(b.exit));
    EXPECT_FALSE(city.Shown("TransformButtons")) << "no transforming on a board";
    EXPECT_FALSE(city.Shown("FightButtons"));

    const Vector3 from = city.Robot().GetTransform().Position();
    city.Walker().Drive(Stick(1.0f));
    city.Simulate(1.5);
    city.Walker().Release();
    city.Simulate(0.5);
    EXPECT_GT(Flat(city.Robot().GetTransform().Position(), from), walkSpeed * 1.5f + 3.0f) << "faster than a walk";

    const Vector3 boardAt = city.Object(b.board).GetTransform().Position();
    city.menu.Click(b.exit);
    city.Simulate(0.5);
    const engine::Transform& robot = city.Robot().GetTransform();
    EXPECT_FALSE(city.Boards().*b.riding);
    EXPECT_TRUE(city.Robot().IsActiveInHierarchy());
    EXPECT_FALSE(city.Shown(b.board));
    EXPECT_FALSE(city.Shown(b.exit));
    EXPECT_FALSE(city.Shown("SkateJumpButton"));
    EXPECT_TRUE(city.Shown("TransformButtons")) << "the robot's controls are back";
    EXPECT_LT(Flat(robot.Position(), boardAt), 0.3f) << "on its feet where the board was";
    EXPECT_NEAR(robot.Position().y, boardAt.y, 0.3f);
    EXPECT_GT(robot.Up().y, 0.99f) << "upright";
    EXPECT_TRUE(city.Walker().IsGrounded());
    EXPECT_FLOAT_EQ(city.Walker().walkSpeed, walkSpeed) << "walking at its own pace again";
  }
}

// Taking the other board swaps them in one step; the jump button jumps with the board.
TEST(CityRideables, TheOtherBoardSwapsInOneStepAndTheJumpLeavesTheGround) {
  City city;
  SkateBoarder& boards = city.Boards();
  boards.StartSkating();
  city.Simulate(0.5);
  const float groundY = city.Robot().GetTransform().Position().y;
  city.menu.Click("SkateJumpButton");
  city.Simulate(0.2);
  EXPECT_GT(city.Robot().GetTransform().Position().y, groundY + 0.3f) << "in the air";
  city.Simulate(1.5);
  boards.HoverReward();
  EXPECT_TRUE(boards.isHoverboarding);
  EXPECT_FALSE(boards.isSkateboarding);
  EXPECT_FALSE(city.Shown("SkateBoard"));
  EXPECT_FALSE(city.Shown("SkateExitButton"));
  EXPECT_TRUE(city.Shown("HoverBoard"));
  EXPECT_TRUE(city.Shown("HoverExitButton"));
  EXPECT_FALSE(city.Shown("TransformButtons"));
}

// A spot offers nothing while the robot rides something else; a declined offer, or one that
// cannot be served offline, asks again 5 s later, not before.
TEST(CityRideables, BoardOffersWaitWhileRidingAndComeBackFiveSecondsAfterADecline) {
  {
    City city;
    city.Boards().StartSkating();
    city.Simulate(0.2);
    city.StepOnto("HoverboardSpot");
    EXPECT_FALSE(city.Shown("HoverboardOfferPanel")) << "already on a board";
    city.Boards().SkateBoardExit_Func();
    city.StepOff();
    game::PowersHandler::isUsingFlyingChair = true;
    city.StepOnto("HoverboardSpot");
    EXPECT_FALSE(city.Shown("HoverboardOfferPanel")) << "on the chair";
    game::PowersHandler::isUsingFlyingChair = false;
    city.StepOff();
    game::KickBoxingHandler* kungfu = game::KickBoxingHandler::Instance();
    ASSERT_NE(kungfu, nullptr);
    kungfu->isKungfuMode = true;
    city.StepOnto("HoverboardSpot");
    EXPECT_FALSE(city.Shown("HoverboardOfferPanel")) << "in kung-fu mode";
    kungfu->isKungfuMode = false;
  }
  struct Case {
    bool online;
    const char* press;
    const char* saying;  ///< the panel shown after the press, if any
  };
  const Case cases[] = {{true, "CloseSkateboardOfferButton", nullptr},
                        {false, "WatchVideoForSkateboardButton", "CheckConnectionPanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    City city(c.online);
    city.StepOnto("SkateboardSpot");
    ASSERT_TRUE(city.Shown("SkateboardOfferPanel"));
    city.menu.Click(c.press);
    EXPECT_FALSE(city.Shown("SkateboardOfferPanel"));
    EXPECT_FALSE(city.Boards().isSkateboarding);
    EXPECT_TRUE(city.Shown("RobotCanvas"));
    if (c.saying != nullptr) {
      EXPECT_TRUE(city.Shown(c.saying));
    }
    city.Simulate(4.5);
    EXPECT_FALSE(city.Trigger("SkateboardSpot").IsEnabled());
    EXPECT_FALSE(city.Shown("SkateboardOfferPanel"));
    city.Simulate(1.0);
    EXPECT_TRUE(city.Shown("SkateboardOfferPanel")) << "the robot still stands there: asked again";
  }
}

// The chair: offered to the robot on foot, flown after the video, and left where the flight
// ended; the parked chair turns solid again 3 s later.
TEST(CityRideables, TheFlyingChairIsFlownAndLeftWhereTheFlightEnded) {
  City city;
  const Vector3 parked = city.Object("FlyingChairSpot").GetTransform().Position();
  city.StepOnto("FlyingChairSpot");
  ASSERT_TRUE(city.Shown("WatchVideoForFlyingChairPanel"));
  EXPECT_FALSE(city.Shown("RobotCanvas"));
  city.menu.Click("EnterChairButton");
  city.Simulate(0.1);
  ASSERT_TRUE(game::PowersHandler::isUsingFlyingChair);
  SceneObject& flying = city.Object("FlyingChair");
  EXPECT_TRUE(flying.IsActiveInHierarchy());
  EXPECT_FALSE(city.Robot().IsActiveSelf()) << "the robot sits in the chair";
  EXPECT_TRUE(city.Shown("ExitChairButton"));
  EXPECT_EQ(engine::Camera::Main(), city.Object("FlyingChairCam").GetComponent<engine::Camera>());

  kits::ControlState up;
  up.throttle = 1.0f;
  up.climb = 1.0f;
  flying.GetComponent<kits::FlightController>()->Drive(up);
  city.Simulate(2.0);
  const Vector3 ended = flying.GetTransform().Position();
  EXPECT_GT(Flat(ended, parked), 10.0f);
  EXPECT_GT(ended.y, parked.y + 5.0f) << "it climbed";
  city.menu.Click("ExitChairButton");
  EXPECT_FALSE(game::PowersHandler::isUsingFlyingChair);
  EXPECT_FALSE(flying.IsActiveSelf());
  EXPECT_TRUE(city.Robot().IsActiveSelf());
  EXPECT_LT(glm::distance(city.Robot().GetTransform().Position(), ended), 2.0f);
  EXPECT_LT(Flat(city.Object("FlyingChairSpot").GetTransform().Position(), ended), 2.0f) << "parked where it landed";
  auto& body = *city.Object("FlyingChairSpot").GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(body.IsKinematic()) << "not solid at once";
  city.Simulate(3.5);
  EXPECT_FALSE(body.IsKinematic()) << "solid again 3 s later";
  EXPECT_FALSE(city.Shown("ExitChairButton"));
  const Vector3 stood = city.Robot().GetTransform().Position();
  city.Object("FlyingChairSpot").GetComponent<game::FlyingChairHandler>()->ExitFlyingChair();  // nothing to leave
  EXPECT_TRUE(city.Robot().IsActiveSelf());
  EXPECT_EQ(city.Robot().GetTransform().Position(), stood);
  EXPECT_FALSE(flying.IsActiveSelf());
}

// The sky dragons keep to their rounds: every dragon stays on the lines between its path's
// points and goes on from point to point.
TEST(CityRideables, ADragonFollowsItsWaypointPath) {
  City city;
  const auto movers = engine::FindObjectsOfType<kits::WaypointMover>();
  ASSERT_EQ(movers.size(), 2u);
  for (kits::WaypointMover* mover : movers) {
    const kits::WaypointPath& path = *mover->path;
    const std::size_t before = mover->Reached();
    for (int second = 0; second < 4; ++second) {
      city.Simulate(1.0);
      // Distance from the dragon to the leg it flies: from the point before its target to the target.
      const std::size_t to = mover->TargetIndex();
      const Vector3 a = path.Point((to + path.Count() - 1) % path.Count()), b = path.Point(to);
      const Vector3 p = mover->GetTransform().Position();
      const float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      EXPECT_LT(glm::distance(p, a + (b - a) * t), 0.05f) << "off its path at " << second + 1 << " s";
    }
    EXPECT_GT(mover->Reached(), before) << "it went on to its next points";
  }
  // It calls out when the player comes near, and not before.
  auto& call = *movers.front()->Owner().GetComponent<engine::AudioSource>();
  EXPECT_FALSE(call.IsPlaying());
  city.Robot().GetTransform().SetPosition(movers.front()->GetTransform().Position() + Vector3(0.0f, -6.0f, 0.0f));
  city.Simulate(0.1);
  EXPECT_TRUE(call.IsPlaying()) << "the dragon's call";
}

// The dino runs where its camera looks: the same stick forward runs along whatever way the
// free-look camera faces, and the dino stands still the moment the stick is let go.
TEST(CityRideables, TheDinoRunsRelativeToTheCamera) {
  City city;
  city.menu.Click("ToDinoButton");
  city.Simulate(3.0);
  ASSERT_EQ(city.Main().currentState, game::playerstate::Dino);
  SceneObject& dino = *city.Main().Dino;
  auto& run = *dino.GetComponent<game::DinoController>();
  auto& view = *city.Object("DinoFreeLook").GetComponent<kits::OrbitCamera>();
  EXPECT_EQ(engine::Camera::Main(), view.Owner().GetComponent<engine::Camera>());
  struct Case {
    float cameraYaw;
    kits::ControlState stick;
    Vector3 expected;  ///< the way it should run
  };
  const Case cases[] = {{90.0f, Stick(1.0f), {1, 0, 0}}, {180.0f, Stick(1.0f), {0, 0, -1}}, {0.0f, Stick(0.0f, 1.0f), {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameraYaw);
    view.yaw = c.cameraYaw;
    // From the crossing in the middle, with a street ahead every way.
    dino.GetTransform().SetPosition(Vector3(0.0f, dino.GetTransform().Position().y, 0.0f));
    city.Simulate(0.1);
    const Vector3 from = dino.GetTransform().Position();
    run.Drive(c.stick);
    city.Simulate(1.0);
    const Vector3 moved = dino.GetTransform().Position() - from;
    EXPECT_GT(glm::dot(Vector3(moved.x, 0.0f, moved.z), c.expected), 3.5f);
    EXPECT_LT(std::abs(glm::dot(moved, Vector3(c.expected.z, 0.0f, -c.expected.x))), 0.5f) << "not sideways";
    EXPECT_GT(glm::dot(dino.GetTransform().Forward(), c.expected), 0.95f) << "facing where it runs";
    run.Drive(Stick(0.0f));
    city.Simulate(0.1);
    EXPECT_EQ(run.Velocity(), Vector3(0.0f)) << "stands still at once";
  }
  run.Release();
}

// Nitro while the key is held: the car's top speed, torques and view widen, and letting go
// gives the car back its own figures (not fixed ones of another car).
TEST(CityRideables, NitroBoostsTheCarWhileHeldAndGivesItsOwnFiguresBack) {
  City city;
  city.menu.Click("ToCarButton");
  city.Simulate(3.0);
  ASSERT_EQ(city.Main().currentState, game::playerstate::car);
  auto* cars = kits::CarSceneManager::Instance();
  ASSERT_NE(cars, nullptr);
  kits::CarController* car = cars->ActivePlayerVehicle();
  ASSERT_NE(car, nullptr);
  const float topSpeed = car->topSpeed, torque = car->engineTorque;
  kits::CarCamera& view = *city.Main().vehicleCam;
  const float widest = view.maximumFOV;
  EXPECT_TRUE(city.Shown("NitroButton"));
  engine::InputState& input = engine::InputState::Current();
  input.PressKey("N");
  city.Simulate(0.2);
  EXPECT_TRUE(game::NitroCustom::isNitro);
  EXPECT_FLOAT_EQ(car->topSpeed, 280.0f);
  EXPECT_FLOAT_EQ(car->engineTorque, 10000.0f);
  EXPECT_FLOAT_EQ(view.maximumFOV, 80.0f);
  EXPECT_TRUE(view.Owner().GetComponent<engine::Camera>()->filters.focusBlur);
  const SceneObject& flame = car->Owner().GetTransform().Find("NitroFlameLeft")->Owner();
  EXPECT_TRUE(flame.IsActiveInHierarchy());
  input.ReleaseKey("N");
  city.Simulate(0.2);
  EXPECT_FALSE(game::NitroCustom::isNitro);
  EXPECT_FLOAT_EQ(car->topSpeed, topSpeed);
  EXPECT_FLOAT_EQ(car->engineTorque, torque);
  EXPECT_FLOAT_EQ(view.maximumFOV, widest);
  EXPECT_FALSE(view.Owner().GetComponent<engine::Camera>()->filters.focusBlur);
  EXPECT_FALSE(flame.IsActiveInHierarchy());
}

// Put in the sea off the east quay the robot swims: it floats with its head out at the surface
// and moves at a swimmer's pace; on the street it walks and stands as ever.
TEST(CityRideables, TheRobotSwimsInWaterAndNotOnLand) {
  City city;
  auto& swim = *city.Robot().GetComponent<game::SwimController>();
  engine::Transform& robot = city.Robot().GetTransform();
  const float walkSpeed = city.Walker().walkSpeed;
  city.Simulate(0.5);
  EXPECT_FALSE(swim.IsSwimming()) << "on the street";
  robot.SetPosition(Vector3(160.0f, -6.0f, 40.0f));
  city.Simulate(3.0);
  ASSERT_TRUE(swim.IsSwimming());
  float surface = 0.0f;
  ASSERT_TRUE(swim.WaterSurface(surface));
  EXPECT_NEAR(robot.Position().y, surface - swim.floatDepth, 0.1f) << "afloat, head out";
  EXPECT_FLOAT_EQ(city.Walker().walkSpeed, swim.swimSpeed);
  const Vector3 from = robot.Position();
  city.Walker().Drive(Stick(1.0f));
  city.Simulate(2.0);
  city.Walker().Release();
  const float swum = Flat(robot.Position(), from);
  EXPECT_GT(swum, 2.5f);
  EXPECT_LT(swum, swim.swimSpeed * 2.0f + 0.5f) << "at a swimmer's pace";
  EXPECT_NEAR(robot.Position().y, surface - swim.floatDepth, 0.1f) << "still afloat";
  robot.SetPosition(Vector3(0.0f, 0.5f, -8.0f));
  city.Simulate(1.0);
  EXPECT_FALSE(swim.IsSwimming()) << "back on land";
  EXPECT_FLOAT_EQ(city.Walker().walkSpeed, walkSpeed);
  EXPECT_TRUE(city.Walker().IsGrounded());
}
