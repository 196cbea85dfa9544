#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class HR_AchievementHandler;
class UtmManager;
}  // namespace game

namespace content {

// The highway panel's own content: the highway achievements (distance, near misses and score
// totals, each at three levels, with their claims) and the promotional link to the highway
// racer, which reports which link was opened.
class HighwayAchievements {
 public:
  struct Built {
    game::HR_AchievementHandler& achievements;
    game::UtmManager& links;
  };
  static Built Build(engine::SceneObject& highwayPanel);
};

}  // namespace content
