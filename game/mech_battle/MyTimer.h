#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class MyGameManager;

// The team battle's match clock: counts down while running and, at zero, stops and has the
// game manager settle the match on the scores as they stand.
class MyTimer : public engine::Component {
 public:
  float timeRemaining = 10.0f;  ///< seconds
  bool timerIsRunning = false;
  engine::Handle<engine::Text> timeText;
  engine::Handle<MyGameManager> gameManager;  ///< none: the scene's current one

  /// "mm:ss" of remaining + 1 s, so the last second shows 00:01 rather than 00:00.
  static std::string Format(float remaining);

  void OnSceneStart() override;
  void OnFrame() override;
};

}  // namespace game
