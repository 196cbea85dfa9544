#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/CareerLevels.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/combat/CityActors.h"
#include "game/session/MainManager.h"
#include "tests/game/session/CityWorld.h"

using session_testing::CityWorld;

namespace {

// The enemy templates (by index) whose copies walk the city now.
std::set<int> EnemiesOut() {
  std::set<int> out;
  engine::detail::VisitLoaded(false, [&](const engine::SceneObject& o) {
    for (int i = 0; i < static_cast<int>(std::size(game::CityActors::kEnemies)); ++i) {
      if (o.Name() == std::string(game::CityActors::kEnemies[i]) + "(Clone)") out.insert(i);
    }
    return true;
  });
  return out;
}

}  // namespace

// Each career level is its own fight: its objective on the panel, the robot put down at its
// place in the city, and only its enemies sent in (every one of them on each spawn tick in the
// first three levels, a draw from the level's mix later).
TEST(CareerLevels, EachLevelSetsItsObjectivePlaceAndEnemies) {
  const auto& levels = content::CareerLevels::Table();
  ASSERT_EQ(levels.size(), 10u);
  std::set<std::string> objectives;
  std::set<std::set<int>> mixes;
  for (int index = 0; index < 10; ++index) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    const content::CareerLevels::Level& level = levels[static_cast<std::size_t>(index)];
    const std::set<int> mix(level.enemies.ememiesAiId.begin(), level.enemies.ememiesAiId.end());
    objectives.insert(level.record.objcetive);
    mixes.insert(mix);

    CityWorld city({0, index});
    city.Land();
    EXPECT_EQ(city.Text("ObjectiveText"), level.record.objcetive);
    const engine::Vector3 at = city.Main().CurrentRobot()->GetTransform().Position();
    EXPECT_LT(glm::length(engine::Vector2(at.x - level.start.x, at.z - level.start.z)), 1.5f)
        << "robot at " << at.x << ", " << at.z;
    city.menu.Click("ObjectiveOkButton");  // the spawner starts with play
    city.Simulate(4.5);
    const std::set<int> out = EnemiesOut();
    ASSERT_FALSE(out.empty());
    for (int id : out) EXPECT_TRUE(mix.contains(id)) << game::CityActors::kEnemies[id] << " is not this level's";
    if (index < 3) {
      EXPECT_EQ(out, mix) << "every listed enemy comes on each tick";
      EXPECT_EQ(city.Main().careerModeLevels[static_cast<std::size_t>(index)].enemiesToKill, index + 3);
    }
  }
  EXPECT_EQ(objectives.size(), 10u) << "ten distinct objectives";
  EXPECT_EQ(mixes.size(), 10u) << "ten distinct enemy mixes";
}
