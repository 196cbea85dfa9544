/*
 * Scripts one pass through the loadout menu as a fixed list of autoplay steps, ending with the
 * mission started and the run quit.
 */
#include "app/LoadoutScript.h"

namespace app {

std::vector<AutoplayStep> LoadoutScript() {
  using K = AutoplayStep::Kind;
  // NextVehicle followed by PreviousVehicle comes back to the vehicle shown at first, so the
  // modules go on that one. For each module the mount is picked first, then the module, then
  // EquipModule.
  return {
      {K::Say, "loadout menu: vehicle selection", 0.0},
      {K::WaitFor, "GoToLoadout", 10.0},
      {K::Click, "NextVehicle", 2.0},
      {K::Say, "the scout walker", 0.0},
      {K::Wait, "", 1.0},
      {K::Click, "PreviousVehicle", 2.0},
      {K::Say, "the heavy mech", 0.0},
      {K::Click, "GoToLoadout", 2.0},
      {K::Say, "module selection: right arm", 0.0},
      {K::Click, "MountListButton1", 2.0},
      {K::Click, "ModuleListButton0", 2.0},
      {K::Click, "EquipModule", 2.0},
      {K::Say, "module selection: shoulders", 0.0},
      {K::Click, "MountListButton2", 2.0},
      {K::Click, "ModuleListButton3", 2.0},
      {K::Click, "EquipModule", 2.0},
      {K::Wait, "", 1.0},
      {K::Say, "starting the mission", 0.0},
      {K::Click, "StartMission", 2.0},
      {K::Wait, "", 2.0},
      {K::Quit, "", 0.0},
  };
}

}  // namespace app
