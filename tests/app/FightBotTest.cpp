#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/FightBot.h"
#include "content/UiBuilder.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/EnemyRobot.h"
#include "engine/navigation/NavMeshAgent.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/third_person/CharacterHealth.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Survival in the real city with the objective panel still up, so the spawner sends nobody and
// the only enemies are the ones a test puts down. The bot's clicks go through the UI as a
// player's do, and are written down.
struct Fight : session_testing::CityWorld {
  Fight() : CityWorld({1, 0}) { Land(); }
  SceneObject& Robot() { return *Main().CurrentRobot(); }
  kits::CharacterHealth& Health() { return *Robot().GetComponent<kits::CharacterHealth>(); }
  app::FightBot Bot() {
    return app::FightBot([this](const std::string& name) {
      const bool clicked = engine::UiSystem::Current().ClickByName(name);
      if (clicked) pressed.push_back(name);
      return clicked;
    });
  }
  // Plays with the bot at the controls for up to `seconds`, or until `done`.
  void Play(app::FightBot& bot, double seconds, const std::function<bool()>& done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !done(); ++frame) {
      engine::InputState::Current().BeginFrame();
      bot.Frame(Runtime().TimeNow().realTime);
      Frames(1);
    }
  }
  std::vector<std::string> pressed;
};

float Apart(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0.0f, a.z - b.z)); }

TEST(FightBot, WalksAtAnEnemyDownTheStreetAndItsPowersKillIt) {
  Fight city;
  const Vector3 start = city.Robot().GetTransform().Position();
  // A ranged enemy stops 10 m short of the robot: the bot has to walk in to reach it.
  engine::Spawn(engine::TemplateRef{game::EnemyRobot::kRanged}, start + Vector3(0.0f, 0.9f, 40.0f),
                engine::IdentityRotation());
  app::FightBot bot = city.Bot();
  city.Play(bot, 30.0, [&] { return bot.Kills() > 0; });
  EXPECT_EQ(city.Main().totalRobotsKilled, 1);
  EXPECT_EQ(bot.Kills(), 1);
  EXPECT_GT(Apart(city.Robot().GetTransform().Position(), start), 5.0f) << "it walked to the fight";
  ASSERT_FALSE(city.pressed.empty());
  for (const std::string& name : city.pressed) {
    const std::vector<std::string> powers = {"BlastButton", "WhirlButton", "GrabButton", "HammerButton", "ThrowButton"};
    EXPECT_NE(std::find(powers.begin(), powers.end(), name), powers.end()) << name;
  }
  // Let go, the robot stands: no stick, no key held.
  bot.LetGo();
  const Vector3 stood = city.Robot().GetTransform().Position();
  city.Simulate(1.0);
  EXPECT_LT(Apart(city.Robot().GetTransform().Position(), stood), 0.05f);
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

TEST(FightBot, LowOnHealthItWalksToAReadyHealthStationAndComesBackHealed) {
  Fight city;
  city.Health().ChangeHealth(-80.0f);
  app::FightBot bot = city.Bot();
  city.Play(bot, 30.0, [&] { return city.Health().CurrentHealth() >= city.Health().MaxHealth(); });
  EXPECT_FLOAT_EQ(city.Health().CurrentHealth(), city.Health().MaxHealth());
  // A station was used: its trigger rests now.
  int resting = 0;
  for (const char* name : {"HealthStation0", "HealthStation1"}) {
    if (!engine::FindObject(name)->GetComponent<engine::BoxCollider>()->IsEnabled()) ++resting;
  }
  EXPECT_EQ(resting, 1);
  // The station asks for a video first: going to be healed, the bot says yes, and that is all
  // it presses (no enemy, no power).
  EXPECT_EQ(city.pressed, (std::vector<std::string>{"WatchVideoForHealthYesButton"}));
}

// An offer panel over the HUD that the bot has never heard of is declined by its button's
// label, so the power buttons are free again.
TEST(FightBot, DeclinesAnOfferPanelThatCoversTheHud) {
  Fight city;
  SceneObject& canvas = content::UiBuilder::MakeCanvas(engine::Runtime::Current().Scenes().Active(), "OfferCanvas", 20);
  SceneObject& panel = content::UiBuilder::FullPanel(canvas, "SomeOfferPanel", content::UiBuilder::kPopup);
  content::UiBuilder::MakeButton(panel, "SomeOfferNoButton", "No thanks", {150, -110, 260, 64})
      .AddListener([&panel] { panel.SetActive(false); });
  content::UiBuilder::MakeButton(panel, "SomeOfferYesButton", "Watch video", {-150, -110, 260, 64});
  city.Frames(2);
  app::FightBot bot = city.Bot();
  city.Play(bot, 2.0, [&] { return !panel.IsActiveSelf(); });
  EXPECT_FALSE(panel.IsActiveSelf());
  EXPECT_EQ(city.pressed, (std::vector<std::string>{"SomeOfferNoButton"}));
}

// The park's sinkhole lies on the straight way from the robot to the enemy: the bot goes round
// it, so the level goes on.
TEST(FightBot, GoesRoundAHazardOnItsWayToTheEnemy) {
  Fight city;
  const Vector3 hole = engine::FindObject("Sinkhole")->GetTransform().Position();
  city.Robot().GetTransform().SetPosition(hole + Vector3(-2.0f, 0.0f, -13.0f));
  const Vector3 enemyAt = hole + Vector3(2.0f, 0.9f, 13.0f);
  SceneObject& enemy =
      engine::Spawn(engine::TemplateRef{game::EnemyRobot::kRanged}, enemyAt, engine::IdentityRotation());
  // It stands where it is, so the robot has to come past the hole to it.
  for (engine::Component* legs : std::initializer_list<engine::Component*>{
           enemy.GetComponent<engine::NavMeshAgent>(), enemy.GetComponent<kits::ThirdPersonController>()}) {
    ASSERT_NE(legs, nullptr);
    legs->SetEnabled(false);
  }
  app::FightBot bot = city.Bot();
  float closest = 1e9f;
  city.Play(bot, 20.0, [&] {
    closest = std::min(closest, Apart(city.Robot().GetTransform().Position(), enemyAt));
    return bot.Kills() > 0 || city.Main().isFailed || closest < 12.0f;
  });
  EXPECT_FALSE(city.Main().isFailed) << "walked into the sinkhole";
  EXPECT_LT(closest, 12.0f) << "got past it to the fight";
}

}  // namespace
