#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The mech battle's mission: a walled yard where the player's mech, spawned from the saved
// loadout after a short countdown, fights beside two allied mechs against three enemy mechs,
// all computer mechs coming back a few seconds after they fall. The first team to the kill
// target wins; when the match clock runs out the scores decide (a tie wins).
class MechBattleScene {
 public:
  static constexpr int kBuildIndex = 7;
  static constexpr const char* kName = "Jqm_MainDemo";
  static constexpr int kKillTarget = 10;
  static constexpr float kMatchSeconds = 240.0f;

  static void Build(engine::Scene& scene);
};

}  // namespace content
