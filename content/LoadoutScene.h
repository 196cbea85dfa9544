#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The mech-battle loadout menu: pick a slot and its combat vehicle, then a module for each of
// the vehicle's mounts, and start the mission, which saves the loadout file first.
class LoadoutScene {
 public:
  static constexpr int kBuildIndex = 20;
  static constexpr const char* kName = "Jqm_MainMenu";
  static constexpr const char* kMissionName = "Jqm_MainDemo";

  static void Build(engine::Scene& scene);
};

}  // namespace content
