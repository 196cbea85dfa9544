#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/session/MainManager.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using session_testing::CityWorld;

namespace {

constexpr int kSurvival = 1;

// Each hazard of the park fails the level of whichever form touches it; the failure panel comes
// after the failure wait. A walk past at a safe distance fails nothing.
TEST(CityHazards, TouchingAHazardFailsTheLevel) {
  struct Case {
    const char* hazard;
    bool truck;
    Vector3 offset;  // from the hazard's place
    bool fails;
  };
  const Case cases[] = {
      {"Sinkhole", false, {0.5f, 0.2f, 0.5f}, true},
      {"Transformer", false, {0.0f, 0.2f, 1.3f}, true},   // against its live skirt
      {"Transformer", true, {0.0f, 0.8f, 2.4f}, true},    // the truck's nose in the skirt
      {"Sinkhole", false, {4.5f, 0.2f, 0.0f}, false},     // beside the posts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hazard) + (c.truck ? " truck" : " robot") + (c.fails ? "" : " clear"));
    CityWorld city({kSurvival, 0});
    city.Land();
    game::MainManager& main = city.Main();
    SceneObject* form = main.CurrentRobot();
    if (c.truck) {
      main.TransformToCar();
      city.FinishTransition();
      ASSERT_EQ(main.currentState, game::playerstate::monsterTruck);
      form = main.Car[static_cast<std::size_t>(game::MainManager::Skin())].Get();
    }
    const Vector3 at = engine::FindObject(c.hazard)->GetTransform().Position() + c.offset;
    form->GetTransform().SetPosition(at);
    city.Simulate(0.3);
    EXPECT_EQ(main.levelEnd == game::MainManager::LevelEnd::failure, c.fails);
    city.Simulate(3.5);
    EXPECT_EQ(city.Shown("FailedPanel"), c.fails);
  }
}

}  // namespace
