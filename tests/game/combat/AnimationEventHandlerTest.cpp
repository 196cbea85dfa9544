#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/activities/SkyDiveManager.h"
#include "game/combat/AnimationEventHandler.h"
#include "tests/game/session/CityWorld.h"

using session_testing::CityWorld;

namespace {

// The intro's end event, relayed, starts play at once rather than when the intro's hold would
// have run out; the hold running out later sets nothing up a second time.
TEST(AnimationEvents, TheIntrosEndEventStartsPlayNow) {
  CityWorld city({1, 0});
  city.Frames(2);
  game::SkyDiveManager* intro = game::SkyDiveManager::instance.Get();
  ASSERT_NE(intro, nullptr);
  ASSERT_FALSE(intro->introDone) << "still holding over the city";
  auto& relay = engine::CreateObject("IntroClip").AddComponent<game::AnimationEventHandler>();
  city.Frames(1);
  ASSERT_TRUE(relay.HasMethod("OnIntroCutSceneCompleteEvent"));
  relay.CallMethod("OnIntroCutSceneCompleteEvent");
  EXPECT_TRUE(intro->introDone);
  ASSERT_NE(city.Main().CurrentRobot(), nullptr);
  EXPECT_TRUE(city.Main().CurrentRobot()->IsActiveInHierarchy()) << "the robot is in play";
}

}  // namespace
