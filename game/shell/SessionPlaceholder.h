#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// Holds a gameplay scene's place until the session is built: shows what the menu handed over
// (mode, level, robot, aircraft, parachute) and leads back to the menu.
class SessionPlaceholder : public engine::Component {
 public:
  static constexpr int kMainMenuScene = 1;

  SessionPlaceholder();

  engine::Handle<engine::Text> handOverText;

  void Home();
  void BackToModeSelection();

  void OnSceneStart() override;

  // The mode's name as the gameplay scene shows it.
  static const char* ModeName(int mode);
};

}  // namespace game
