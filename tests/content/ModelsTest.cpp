#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/models/ModelKit.h"
#include "content/models/TransformShow.h"
#include "engine/animation/JointRig.h"
#include "engine/animation/PartMorph.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/third_person/CharacterHealth.h"
#include "tests/content/MenuWorld.h"
#include "tests/game/session/CityWorld.h"
#include "tests/support/HeldKeys.h"

namespace {

using content::ModelKit;
using shell_testing::MenuWorld;

// The world's objects, to drive them by hand (the menu world's lookup only reads them).
engine::SceneObject& At(const std::string& path) {
  const engine::SceneObject* o = MenuWorld::Find(path);
  if (o == nullptr) throw std::runtime_error("no object at " + path);
  return const_cast<engine::SceneObject&>(*o);
}

// The garage's robots are the robots that play, part for part at every depth, and its four
// robots differ in build, not only in colour.
TEST(Models, TheGarageShowsTheRobotsThatPlayInFourBuilds) {
  std::vector<std::vector<ModelKit::PartRecord>> garage;
  {
    MenuWorld w;
    for (int i = 0; i < 4; ++i) {
      garage.push_back(ModelKit::Parts(At("RobotStage/Robot" + std::to_string(i))));
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(garage[i], garage[j]) << i << " and " << j << " are built alike";
  }
  session_testing::CityWorld city({0, 0, 0, 0});
  for (int m = 0; m < 2; ++m) {
    const auto& shown = garage[static_cast<std::size_t>(m)];
    // What the city hangs on the robot besides its model (effects of the fights, and the
    // kung-fu stick it puts in the fist, hidden until that mode) is not part of it.
    std::set<std::string> model;
    for (const auto& p : shown) model.insert(p.path.substr(0, p.path.find('/')));
    std::vector<ModelKit::PartRecord> played;
    for (const auto& p : ModelKit::Parts(At("Player/Robot" + std::to_string(m)))) {
      if (p.path.find("KungfuStick") != std::string::npos) continue;
      if (model.count(p.path.substr(0, p.path.find('/'))) != 0) played.push_back(p);
    }
    ASSERT_GT(played.size(), 30u) << m;

    ASSERT_EQ(shown.size(), played.size()) << m;
    for (std::size_t i = 0; i < played.size(); ++i) {
      EXPECT_TRUE(shown[i] == played[i]) << "robot " << m << ": " << shown[i].path << " against " << played[i].path;
    }
  }
  // Dressed by the skin through its body, the robot in play wears the skin on all its painted parts.
  city.Land();
  engine::SceneObject& robot = At("Player/Robot0");
  const auto paint = robot.GetTransform().Find("Body")->Owner().GetComponent<engine::MeshRenderer>()->SharedMaterial();
  EXPECT_EQ(paint, city.Main().robotMatOne.front());
  for (const char* part : {"PadLeft", "ShinRight", "KneePadLeft", "Head", "ArmRight"}) {
    EXPECT_EQ(ModelKit::FindPart(robot, part)->GetComponent<engine::MeshRenderer>()->SharedMaterial(), paint) << part;
  }
}

// Walking, the legs swing at the robot's pace; stopped, they come back to stand straight; hit,
// the body reels.
TEST(Models, TheRobotWalksOnItsLegsAndStandsStill) {
  session_testing::CityWorld city({0, 0, 0, 0});
  city.Land();
  engine::SceneObject& robot = At("Player/Robot0");
  const auto* rig = robot.GetComponent<engine::JointRig>();
  ASSERT_NE(rig, nullptr);
  const engine::Transform& hip = ModelKit::FindPart(robot, "HipLeft")->GetTransform();
  const engine::Quaternion rest = hip.LocalRotation();
  auto bend = [&] { return glm::degrees(glm::angle(glm::inverse(rest) * hip.LocalRotation())); };
  float widest = 0.0f, fastest = 0.0f;
  testing_support::HoldKeys({"W"}, 2.0, [&] {
    city.Frames(1);
    widest = std::max(widest, bend());
    fastest = std::max(fastest, rig->Speed());
  });
  EXPECT_GT(fastest, 2.0f);
  EXPECT_GT(widest, 12.0f) << "the legs swing";
  city.Simulate(1.0);
  EXPECT_LT(rig->Speed(), 0.05f);
  EXPECT_LT(bend(), 0.5f) << "standing straight";

  // A loss of health knocks the body back, once.
  robot.GetComponent<kits::CharacterHealth>()->ChangeHealth(-10.0f);
  city.Simulate(0.2);
  EXPECT_GT(rig->PoseWeight("Hit"), 0.5f);
  city.Simulate(0.5);
  EXPECT_FLOAT_EQ(rig->PoseWeight("Hit"), 0.0f);
}

// The show is made of the forms' own parts: it starts on the robot in play's parts and ends on
// the truck's, in the truck's paint, framed by its own camera.
TEST(Models, TheTransformationFliesTheRobotsPartsIntoTheTruck) {
  for (int model : {0, 1}) {
    SCOPED_TRACE(model);
    session_testing::CityWorld city({0, 0, model, 0});
    city.Land();
    city.PressKey("T");
    engine::SceneObject& transition = At("Player/RobotToMonsterTruck");
    auto* show = transition.GetComponent<engine::PartMorph>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Variant(), model);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_EQ(engine::Camera::Main()->Owner().Name(), "TransformCamera");

    engine::SceneObject& robot = At("Player/Robot" + std::to_string(model));
    engine::SceneObject& truck = At("Player/MonsterTruck0");
    const auto from = content::TransformShow::Layout(robot), to = content::TransformShow::Layout(truck);
    const auto& pieces = At("Player/RobotToMonsterTruck/Show" + std::to_string(model)).GetTransform().Children();
    ASSERT_EQ(pieces.size(), std::max(from.size(), to.size()));
    auto near = [](const engine::Vector3& a, const engine::Vector3& b) { return glm::distance(a, b) < 1e-3f; };
    show->PoseAt(0.0f);
    for (std::size_t i = 0; i < from.size(); ++i) {
      EXPECT_TRUE(near(pieces[i]->LocalPosition(), from[i].position)) << "piece " << i << " starts on the robot";
      EXPECT_TRUE(near(pieces[i]->LocalScale(), from[i].scale)) << i;
    }
    show->PoseAt(1.0f);
    // Every part of the truck has one piece in its place, shape and paint; the rest fold away.
    const auto* truckBody = truck.GetTransform().Find("Body")->Owner().GetComponent<engine::MeshRenderer>();
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t j = 0; j < to.size(); ++j) {
      bool found = false;
      for (std::size_t i = 0; i < pieces.size() && !found; ++i) {
        const auto* drawn = pieces[i]->Owner().GetComponent<engine::MeshRenderer>();
        if (used[i] || static_cast<int>(drawn->mesh) != to[j].mesh || !near(pieces[i]->LocalPosition(), to[j].position) ||
            !near(pieces[i]->LocalScale(), to[j].scale)) {
          continue;
        }
        used[i] = found = true;
        if (to[j].painted) {
          EXPECT_EQ(drawn->SharedMaterial(), truckBody->SharedMaterial()) << "truck part " << j;
        }
      }
      EXPECT_TRUE(found) << "no piece ends on truck part " << j;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (!used[i]) {
        EXPECT_TRUE(near(pieces[i]->LocalScale(), engine::Vector3(0.0f))) << "piece " << i << " folds away";
      }
    }
    city.FinishTransition();
    EXPECT_TRUE(city.Shown("Player/MonsterTruck0"));
    EXPECT_NE(engine::Camera::Main()->Owner().Name(), "TransformCamera");
  }
}

// The flying car unfolds: its wheels turn flat under it and its rotor rises out of the roof and
// opens; folding takes them back.
TEST(Models, TheFlyingCarUnfoldsItsRotorAndTucksItsWheels) {
  session_testing::CityWorld city({0, 0, 1, 0});
  city.Land();
  city.Main().TransformToCarTwo();
  city.Main().TransformToFlyingCar();
  engine::SceneObject& flying = At("Player/FlyingCar");
  const engine::Transform& mast = ModelKit::FindPart(flying, "RotorMast")->GetTransform();
  const engine::Transform& wheel = ModelKit::FindPart(flying, "Wheel0")->GetTransform();
  const float folded = mast.LocalScale().x;
  city.Simulate(1.1);
  EXPECT_LT(folded, 0.1f);
  EXPECT_NEAR(mast.LocalScale().x, 1.0f, 1e-3f) << "the rotor opens";
  EXPECT_NEAR(std::fabs(glm::degrees(glm::angle(wheel.LocalRotation()))), 80.0f, 0.5f) << "the wheels tuck under";
  city.Main().TransformToNormalCar();
  city.Frames(40);  // most of the way folded, before the car takes over
  EXPECT_LT(mast.LocalScale().x, 0.6f);
}

}  // namespace
