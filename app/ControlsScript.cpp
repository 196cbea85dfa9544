#include "app/ControlsScript.h"

namespace app {

std::vector<AutoplayStep> ControlsScript(std::vector<AutoplayStep> steps) {
  using K = AutoplayStep::Kind;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == K::Say && steps[i].target == "level 1 reached") {
      steps.resize(i + 1);
      break;
    }
  }
  // Row 9 is Jump's keyboard binding: the character map's title, then Look's and Move's four
  // keys each; nine rows fill a page, so it opens the second.
  const std::vector<AutoplayStep> controls = {
      {K::ClickIfShown, "ObjectiveOkButton", 6.0},
      {K::ClickIfShown, "DenyMissionButton", 3.0},  // a mission offer may cover the HUD
      {K::Say, "pause, settings, controls", 0.0},
      {K::Click, "PauseButton", 5.0},
      {K::Click, "SettingsButton", 5.0},
      {K::Click, "ControlsButton", 5.0},
      {K::Click, "ControlsNextButton", 5.0},
      {K::Say, "rebinding Jump", 0.0},
      {K::Click, "ControlsValue9", 5.0},
      {K::Key, "K", 0.0},
      {K::Say, "Jump rebound", 0.0},
      {K::Wait, "", 3.0},  // the list with the new key, for a watcher or a screenshot
      {K::Click, "ControlsBackButton", 5.0},
      {K::Click, "SettingCloseButton", 5.0},
      {K::Say, "controls done", 0.0},
      {K::Wait, "", 1.0},
      {K::Quit, "", 0.0},
  };
  steps.insert(steps.end(), controls.begin(), controls.end());
  return steps;
}

}  // namespace app
