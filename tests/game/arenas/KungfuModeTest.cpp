#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/combat/PowerKick.h"
#include "game/combat/PowerPunch.h"
#include "game/combat/PowersHandler.h"
#include "game/services/AdManager.h"
#include "tests/game/arenas/ArenaCity.h"

using arenas_testing::ArenaCity;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr const char* kSpot = "KungfuStickSpot";

// The ad manager has no rewarded video ready (none loaded), though the network is up.
void EmptyRewardedSlots() {
  game::AdManager& ads = *game::AdManager::Instance();
  for (game::FullScreenSlot* slot : {&ads._rewardedHf, &ads._rewardedInterstitialHf, &ads._rewardedMf,
                                     &ads._rewardedInterstitialMf, &ads._rewardedLf, &ads._rewardedInterstitialLf}) {
    slot->ad.reset();
  }
}

// An offer that comes to nothing pays nothing and rests the spot 5 s: declined, offline, or
// with no video ready (which must not leave the spot switched off for good).
TEST(KungfuMode, AnOfferThatComesToNothingRestsTheSpotFiveSeconds) {
  enum class Way { Declined, Offline, NoVideoReady };
  for (const Way way : {Way::Declined, Way::Offline, Way::NoVideoReady}) {
    SCOPED_TRACE(static_cast<int>(way));
    ArenaCity city(way != Way::Offline);
    city.StepOnto(kSpot);
    ASSERT_TRUE(city.Shown("KungfuStickPanel"));
    EXPECT_FALSE(city.Shown("RobotCanvas")) << "the offer covers the robot's HUD";
    EXPECT_FALSE(city.Trigger(kSpot).IsEnabled());
    if (way == Way::NoVideoReady) EmptyRewardedSlots();
    city.Click(way == Way::Declined ? "KungfuStickNoButton" : "KungfuStickYesButton");
    city.Simulate(0.5);
    EXPECT_FALSE(city.Shown("KungfuStickPanel"));
    EXPECT_TRUE(city.Shown("RobotCanvas"));
    EXPECT_EQ(city.Shown("VideoNotAvailablePanel"), way != Way::Declined);
    if (way != Way::Declined) city.Click("VideoNotAvailableOk");
    EXPECT_FALSE(city.Kungfu().isKungfuMode) << "nothing paid";
    EXPECT_NE(city.Kungfu().tpsAnimator->CurrentStateName(), "Spring_Jump");
    city.Simulate(3.8);
    EXPECT_FALSE(city.Trigger(kSpot).IsEnabled()) << "resting";
    EXPECT_FALSE(city.Shown("KungfuStickPanel"));
    city.Simulate(1.0);
    // Still standing on it, the robot is asked again.
    EXPECT_TRUE(city.Shown("KungfuStickPanel")) << "back 5 s later";
    EXPECT_FALSE(city.Kungfu().isKungfuMode);
    EXPECT_FALSE(city.Shown("KungfuControls"));
  }
}

// The watched video springs the robot up; the jump's end hands it the stick and the fighting
// buttons, each move strikes through its volume and rests the buttons 2 s; Exit gives the
// powers back.
TEST(KungfuMode, AWatchedVideoSpringsIntoKungfuMode) {
  ArenaCity city;
  city.StepOnto(kSpot);
  city.Click("KungfuStickYesButton");
  city.Simulate(0.2);
  game::KickBoxingHandler& kungfu = city.Kungfu();
  ASSERT_TRUE(kungfu.isKungfuMode) << "the reward came";
  EXPECT_FALSE(city.Shown("KungfuControls")) << "not before the jump ends";
  city.Simulate(1.2);
  EXPECT_TRUE(city.Shown("KungfuControls"));
  EXPECT_FALSE(city.Shown("FightButtons"));
  EXPECT_TRUE(kungfu.kungfuStick->IsActiveInHierarchy());
  city.Simulate(4.0);
  EXPECT_TRUE(city.Trigger(kSpot).IsEnabled()) << "the spot comes back after the stunt";

  // An enemy a step in front of the robot is knocked away by the punch.
  city.StandAt(Vector3(60.0f, 0.0f, -120.0f));
  const engine::Transform& me = city.Robot().GetTransform();
  Vector3 ahead = me.Forward();
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  SceneObject& enemy = engine::Spawn({"EnemyBrawler"}, me.Position() + ahead * 2.0f + Vector3(0.0f, 0.9f, 0.0f),
                                     engine::IdentityRotation());
  city.Simulate(0.1);
  auto* body = enemy.GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body->IsKinematic());
  const Vector3 stood = enemy.GetTransform().Position();
  city.Click("KungfuPunchButton");
  EXPECT_FALSE(city.Object("KungfuKickButton").GetComponent<engine::Selectable>()->IsInteractable())
      << "the buttons rest after a move";
  city.Simulate(0.5);
  EXPECT_FALSE(body->IsKinematic()) << "struck";
  EXPECT_GT(glm::distance(enemy.GetTransform().Position(), stood), 3.0f) << "and knocked away";
  city.Simulate(1.8);
  EXPECT_TRUE(city.Object("KungfuKickButton").GetComponent<engine::Selectable>()->IsInteractable());

  // The slide shows its trail while it plays, the strikes are off again after each move.
  city.Click("KungfuSlideButton");
  city.Simulate(0.3);
  EXPECT_TRUE(kungfu.slideTrail->IsActiveInHierarchy());
  city.Simulate(0.8);
  EXPECT_FALSE(kungfu.slideTrail->IsActiveInHierarchy());
  EXPECT_FALSE(kungfu._powerKick->IsEnabled());
  EXPECT_FALSE(kungfu._powerPunch->IsEnabled());

  city.Simulate(1.0);
  city.Click("KungfuExitButton");
  EXPECT_FALSE(kungfu.isKungfuMode);
  EXPECT_FALSE(city.Shown("KungfuControls"));
  EXPECT_TRUE(city.Shown("FightButtons"));
  EXPECT_FALSE(kungfu.kungfuStick->IsActiveInHierarchy());
}

// Already fighting, or riding the flying chair: the spot offers nothing and stays on.
TEST(KungfuMode, TheSpotIgnoresARobotWithItsHandsFull) {
  for (const bool chair : {false, true}) {
    SCOPED_TRACE(chair ? "on the chair" : "in kung-fu mode");
    ArenaCity city;
    if (chair) {
      game::PowersHandler::isUsingFlyingChair = true;
    } else {
      city.Kungfu().EnterKungfuMode();
    }
    city.StepOnto(kSpot);
    EXPECT_FALSE(city.Shown("KungfuStickPanel"));
    EXPECT_TRUE(city.Trigger(kSpot).IsEnabled());
  }
}

}  // namespace
