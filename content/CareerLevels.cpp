/*
 * Keeps the career levels in one table and fits the city to the level being played. Build copies
 * the table into the lists of the session and traffic controllers in every mode. In career mode it
 * then adds the cutscenes and moves the robots, the victory stage and the spawner to the level's
 * places. The mode and level are read from MainMenuManager's statics, so both must be set before
 * Build runs.
 */
#include "content/CareerLevels.h"

#include "content/CareerCutscenes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CreateAI.h"
#include "game/session/MainManager.h"
#include "game/shell/MainMenuManager.h"

namespace content {

using engine::Vector3;

namespace {

// The enemy templates of the city, by index (CityActors::kEnemies).
constexpr int kBrawler = 0, kGunner = 1, kRanged = 2, kLaserCar = 3;

}  // namespace

// Built on the first call and shared from then on. A row's position is its level number counted
// from 0, and the cutscenes find their rows and captions by the same index, so moving a row
// changes more than the order of play.
const std::vector<CareerLevels::Level>& CareerLevels::Table() {
  // Starts lie on the streets that run along Z (every 40 m in X), so the robot and the victory
  // stage just ahead of it stand clear of the blocks.
  static const std::vector<Level> levels = {
      {"Main Street",
       {"Destroy 3 enemy robots roaming the streets.", 3, true, "objective_robots"},
       1500, {"1", {kBrawler}}, {0, 0, -8}, 0.0f, {0, 0, 0}},
      {"Downtown",
       {"Destroy 4 enemy robots before they take downtown.", 4, true, "objective_downtown"},
       2500, {"2", {kBrawler, kGunner}}, {40, 0, 20}, 180.0f, {40, 0, 10}},
      {"City Park",
       {"Hunt down 5 rogue machines by the park. Transform when the fight calls for it.", 5, false,
        "objective_hunt"},
       3500, {"3", {kBrawler, kGunner, kRanged}}, {-40, 0, -20}, 0.0f, {-40, 0, -10}},
      {"North Quay",
       {"Score 4000 points on the quay: gunners and snipers hold the waterfront.", 0, true, ""},
       4000, {"4", {kGunner, kRanged}}, {0, 0, 112}, 180.0f, {0, 0, 60}},
      {"East Avenue",
       {"Score 5000 points on the east avenue: laser cars patrol it with brawlers.", 0, false, ""},
       5000, {"5", {kBrawler, kLaserCar}}, {80, 0, 0}, 270.0f, {40, 0, 0}},
      {"West End",
       {"Score 6000 points in the west end against the sniper squads.", 0, true, ""},
       6000, {"6", {kRanged}}, {-80, 0, 40}, 90.0f, {-40, 0, 20}},
      {"South Gate",
       {"Score 7000 points: brawlers and snipers storm the south gate.", 0, false, ""},
       7000, {"7", {kBrawler, kRanged}}, {0, 0, -80}, 0.0f, {0, 0, -40}},
      {"Harbour Corner",
       {"Score 8000 points in the north-east: gunners ride with laser cars.", 0, true, ""},
       8000, {"8", {kGunner, kLaserCar}}, {80, 0, 80}, 225.0f, {40, 0, 40}},
      {"Freight Yard",
       {"Score 9000 points in the south-west yard: a convoy of laser cars.", 0, false, ""},
       9000, {"9", {kLaserCar}}, {-80, 0, -80}, 45.0f, {-40, 0, -40}},
      {"Market Cross",
       {"Score 10000 points at the market: every gun they have comes for you.", 0, true, ""},
       10000, {"10", {kGunner, kRanged, kLaserCar}}, {40, 0, -40}, 0.0f, {20, 0, -20}},
  };
  return levels;
}

void CareerLevels::Build(engine::Scene& scene, engine::SceneObject& world, game::MainManager& main,
                         game::AIContoller& traffic) {
  const std::vector<Level>& levels = Table();
  // Cleared first so that another run does not append the table a second time. The three lists
  // stay parallel: entry i of each belongs to level i.
  main.pointsToScore.clear();
  main.careerModeLevels.clear();
  traffic.levelEnemies.clear();
  for (const Level& level : levels) {
    main.pointsToScore.push_back(level.points);
    main.careerModeLevels.push_back(level.record);
    traffic.levelEnemies.push_back(level.enemies);
  }
  const int index = game::MainMenuManager::LevelNum;
  // Outside career mode, or with an index beyond the table, the lists are filled but nothing in
  // the city is moved.
  if (game::MainMenuManager::modeIndex != 0 || index < 0 || static_cast<std::size_t>(index) >= levels.size()) return;
  CareerCutscenes::Build(scene, world, main);
  const Level& level = levels[static_cast<std::size_t>(index)];
  // 90 faces +X and 270 faces -X: East Avenue starts at x = 80 with 270, looking toward its
  // spawner at x = 40.
  const engine::Quaternion facing = engine::EulerToQuaternion({0.0f, level.heading, 0.0f});
  for (const auto& robot : main.Robot) {
    if (engine::SceneObject* r = robot.Get()) r->GetTransform().SetPositionAndRotation(level.start, facing);
  }
  if (engine::SceneObject* victory = main.victoryTemplate.Get()) {
    victory->GetTransform().SetPosition(level.start + Vector3(0.0f, 0.0f, 6.0f));
  }
  if (game::CreateAI* spawner = main.AiCreateScript.Get()) spawner->Owner().GetTransform().SetPosition(level.spawner);
  // From the fourth level on the spawner draws at random from its templates: the level's own
  // mix, the same after the switch to the second list.
  if (index >= 3) {
    // The ids index the traffic's full template list, so the mix is gathered before that list is
    // replaced. East Avenue's ids 0 and 3 become a list of two, and the laser car moves from place
    // 3 to place 1. Ids outside the list are dropped.
    std::vector<engine::TemplateRef> mix;
    for (int id : level.enemies.ememiesAiId) {
      if (id >= 0 && static_cast<std::size_t>(id) < traffic.humansTemplates.size()) {
        mix.push_back(traffic.humansTemplates[static_cast<std::size_t>(id)]);
      }
    }
    // With no usable id the traffic keeps the lists it had.
    if (!mix.empty()) {
      traffic.humansTemplates = mix;
      traffic.dummyTemplates = mix;
    }
    // Only the first three levels' objectives come from the level records.
    if (engine::Text* objective = main.objetciveText.Get()) objective->SetText(level.record.objcetive);
  }
}

}  // namespace content
