/*
 * Checks two things the settings handler does in a running level: it carries the look sensitivity
 * over a restart, and it pays health for a rewarded video after a delay. Both tests read the
 * result from the objects affected, the camera in one and the robot's health in the other.
 */
#include <gtest/gtest.h>

#include "engine/messaging/Messages.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/Messages.h"
#include "game/combat/DamageManager.h"
#include "game/combat/SensitivityHandler.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "tests/game/session/CityWorld.h"

using game::SensitivityHandler;
using session_testing::CityWorld;

namespace {

// Looks the slider up on each call, so the same helper works after a restart has replaced the
// level.
engine::Slider& LookSlider(CityWorld& city) {
  return *const_cast<engine::SceneObject*>(city.menu.Find("LookSensitivitySlider"))->GetComponent<engine::Slider>();
}

TEST(Settings, TheLookSensitivityChosenInOneLevelHoldsInTheNext) {
  CityWorld city({0, 0});
  city.Land();
  city.menu.Click("PauseButton");
  city.menu.Click("SettingsButton");
  ASSERT_TRUE(city.Shown("SettingPanel"));
  EXPECT_FLOAT_EQ(LookSlider(city).Value(), 1.0f);
  LookSlider(city).SetValue(2.0f);
  EXPECT_FLOAT_EQ(city.Main().robotCam->lookSensitivity, 2.0f);
  city.menu.Click("SettingCloseButton");
  EXPECT_FALSE(city.Shown("SettingPanel"));
  // This handle turning false later proves that the level was really replaced and not just kept.
  engine::Handle<game::MainManager> first = game::MainManager::instance;
  city.menu.Click("PauseRestartButton");
  city.Frames(3);
  city.Land();
  ASSERT_FALSE(first) << "a new level";
  EXPECT_FLOAT_EQ(LookSlider(city).Value(), 2.0f);
  EXPECT_FLOAT_EQ(city.Main().robotCam->lookSensitivity, 2.0f);
  // The value is static and outlives the level, so it is put back to 1 for the tests that follow.
  SensitivityHandler::rotationVal = 1.0f;
}

// 90 damage leaves 10, and the reward of 80 makes it 90, arriving between 1 and 2.5 s after the
// request. In the second part 80 damage leaves 10 again, and two rewards would make 170, which is
// held at 100.
TEST(Settings, AHealthVideoGivesTheRobotEightyAfterItsDelay) {
  CityWorld city({1, 0});
  city.Land();
  engine::SceneObject& robot = *city.Main().CurrentRobot();
  engine::SendMessage(robot, game::messages::ApplyDamage, game::DamagePack{90, {}});
  auto& handler = *engine::FindObjectOfType<SensitivityHandler>();
  const int videos = city.menu.RewardedShown();
  handler.watchVideoForHealth();
  city.Simulate(1.0);
  EXPECT_EQ(city.menu.RewardedShown(), videos + 1);
  EXPECT_FLOAT_EQ(robot.GetComponent<kits::CharacterHealth>()->CurrentHealth(), 10.0f) << "not before the delay";
  city.Simulate(1.5);
  EXPECT_FLOAT_EQ(robot.GetComponent<kits::CharacterHealth>()->CurrentHealth(), 90.0f);
  EXPECT_FLOAT_EQ(robot.GetComponent<game::DamageManager>()->HP, 90.0f) << "the hit points follow";
  // Two rewards whose delays overlap both pay (one alone would give 90), up to the maximum.
  engine::SendMessage(robot, game::messages::ApplyDamage, game::DamagePack{80, {}});
  handler.GiveHealthReward();
  handler.GiveHealthReward();
  city.Simulate(2.0);
  EXPECT_FLOAT_EQ(robot.GetComponent<kits::CharacterHealth>()->CurrentHealth(), 100.0f);
  EXPECT_EQ(city.Text("HealthText"), "100/100");
}

}  // namespace
