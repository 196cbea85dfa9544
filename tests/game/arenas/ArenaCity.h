#pragma once
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/arenas/SquidFightHandler.h"
#include "game/combat/AiActor.h"
#include "game/combat/PowersHandler.h"
#include "game/session/MainManager.h"
#include "game/session/TimelineController.h"
#include "game/shell/SessionHandOver.h"
#include "tests/content/MenuWorld.h"

namespace arenas_testing {

// The real city in survival, landed, the spawner running; the robot walks by being put down.
struct ArenaCity {
  explicit ArenaCity(bool online = true) : menu(nullptr, 1, online) {
    game::SessionHandOver::Hand({1, 0, 0, 0}, menu.Store());
    menu.ctx.runtime().Scenes().Load(2);
    menu.ctx.StepFrames(2);
    Simulate(1.0);
    if (game::TimelineController* timeline = game::TimelineController::instance.Get()) timeline->SkipCutscene();
    Simulate(3.3);  // the objective panel closes and the spawner starts
  }
  ~ArenaCity() {
    game::PowersHandler::isUsingFlyingChair = false;
    game::SquidFightHandler::ResetForTests();
    game::KickBoxingHandler::ResetForTests();
  }

  game::MainManager& Main() { return *game::MainManager::instance; }
  engine::SceneObject& Robot() { return *Main().CurrentRobot(); }
  game::KickBoxingHandler& Kungfu() { return *Robot().GetComponent<game::KickBoxingHandler>(); }
  engine::SceneObject& Object(const std::string& name) { return *engine::FindObject(name); }
  game::SquidFightHandler& Fight() { return *Object("SquidArea").GetComponent<game::SquidFightHandler>(); }
  engine::BoxCollider& Trigger(const std::string& name) { return *Object(name).GetComponent<engine::BoxCollider>(); }
  void Simulate(double s) { menu.ctx.Simulate(s); }
  bool Shown(const std::string& path) const { return menu.Shown(path); }
  void Click(const std::string& button) { menu.Click(button); }

  // The robot stands at `at` (on the ground) for a moment.
  void StandAt(const engine::Vector3& at) {
    Robot().GetTransform().SetPosition(at + engine::Vector3(0.0f, 0.1f, 0.0f));
    Simulate(0.3);
  }
  void StepOnto(const std::string& name) { StandAt(Object(name).GetTransform().Position()); }

  // The city's enemy robots now (the squids are not among them).
  static int OrdinaryEnemies() {
    int n = 0;
    engine::ForEachRegistered<game::AiActor>([&](game::AiActor& a) { n += a.isEnemy ? 1 : 0; });
    return n;
  }

  shell_testing::MenuWorld menu;
};

}  // namespace arenas_testing
