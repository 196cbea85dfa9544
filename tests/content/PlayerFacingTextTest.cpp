/*
 * Brings the menu or the city to a given screen, paints the UI into a draw list and checks the
 * strings a player would read there: how often each appears, and whether the light ones carry an
 * outline. Every count paints afresh, so it sees the state left by the clicks, key presses and
 * frames just before it. The last test looks at scene objects instead and compares a robot's parts
 * between the two worlds.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/content/MenuWorld.h"
#include "tests/game/session/CityWorld.h"

namespace {

using shell_testing::MenuWorld;

// The texts painted on a 1280 x 720 screen now.
std::vector<engine::UiDrawList::Text> PaintedTexts() {
  std::vector<engine::UiDrawList::Text> out;
  for (const auto& item : engine::UiSystem::Current().Paint(1280, 720).items) {
    if (item.kind == engine::UiDrawList::Item::Kind::Text) out.push_back(item.text);
  }
  return out;
}

// Matches whole strings, so "87" is not counted inside a longer text. Expecting exactly 1 catches
// both a missing text and one painted twice.
int CountPainted(const std::string& text) {
  int n = 0;
  for (const auto& t : PaintedTexts()) n += t.text == text ? 1 : 0;
  return n;
}

TEST(PlayerFacingText, TheShopShowsTheBalancesOnce) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("CashEarned", 4321);
  store->SetInt("DiamondsEarned", 87);
  MenuWorld w(store);
  w.DismissTutorial();
  w.Click("ShopButton");
  EXPECT_EQ(CountPainted("4321"), 1);
  EXPECT_EQ(CountPainted("87"), 1);
}

// Over the sky and the streets the HUD's light texts carry a dark rim.
TEST(PlayerFacingText, HudTextsReadOverTheCity) {
  session_testing::CityWorld city({0, 0, 0, 0});
  city.Land();
  city.menu.Click("ObjectiveOkButton");
  int light = 0;
  for (const auto& t : PaintedTexts()) {
    // The weights add up to 1, so white gives 1.0 and pure blue only 0.11; texts at 0.5 or below
    // count as dark and need no rim.
    const float luma = t.colour.r * 0.3f + t.colour.g * 0.59f + t.colour.b * 0.11f;
    if (luma <= 0.5f) continue;
    ++light;
    EXPECT_GT(t.outline.a, 0.5f) << "\"" << t.text << "\" has no rim";
  }
  // Without a minimum, the loop above would also pass on a screen with no light text at all.
  EXPECT_GT(light, 5);
  EXPECT_EQ(CountPainted("Robot Wars"), 1) << "the mode's title is on screen";
}

// The dragon's flight hints tell a keyboard player the keys, and a touch player the gestures.
TEST(PlayerFacingText, FlightHintsSpeakOfTapsOnlyOnATouchScreen) {
  session_testing::CityWorld city({0, 0, 0, 0});
  city.Land();
  city.menu.Click("ObjectiveOkButton");
  city.PressKey("Y");
  city.FinishTransition();
  ASSERT_TRUE(city.Shown("PointerFlyActivate"));
  EXPECT_EQ(CountPainted("Tap and hold to fly"), 0);
  EXPECT_EQ(CountPainted("Swipe up to climb"), 0);
  EXPECT_EQ(CountPainted("W to fly, A and D to turn"), 1);
  EXPECT_EQ(CountPainted("Space to climb, Shift to sink"), 1);
  engine::InputState::Current().SetTouchScreen(true);
  city.Frames(1);
  EXPECT_EQ(CountPainted("Tap and hold to fly"), 1);
  EXPECT_EQ(CountPainted("Swipe up to climb"), 1);
  engine::InputState::Current().SetTouchScreen(false);
}

// What each visible part of a robot is: name, shape, place and size.
using Part = std::tuple<std::string, int, float, float, float, float, float, float>;
std::vector<Part> PartsOf(const std::string& path) {
  std::vector<Part> parts;
  const engine::SceneObject* robot = MenuWorld::Find(path);
  if (robot == nullptr) return parts;
  for (const engine::Transform* child : robot->GetTransform().Children()) {
    const auto* renderer = child->Owner().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) continue;
    const engine::Vector3 p = child->LocalPosition(), s = child->LocalScale();
    parts.emplace_back(child->Owner().Name(), static_cast<int>(renderer->mesh), p.x, p.y, p.z, s.x, s.y, s.z);
  }
  return parts;
}

TEST(GarageRobot, IsTheRobotThatPlays) {
  // Holds copies of names and numbers, so it outlives the menu world, which is gone before the
  // city is built.
  std::vector<Part> garage;
  {
    MenuWorld w;
    garage = PartsOf("RobotStage/Robot0");
  }
  session_testing::CityWorld city({0, 0, 0, 0});
  const std::vector<Part> played = PartsOf("Player/Robot0");
  // PartsOf gives an empty list for a missing robot, and two empty lists would compare equal.
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(garage, played);
}

}  // namespace
