#pragma once
#include "content/UiBuilder.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// A gift box on a screen that opens by itself once shown: its coins come out ("+N", paid into
// the balance as they show), the box goes, confetti, and it is gone.
class LootBoxBuilder {
 public:
  // `unscaledTime` for a box over a stopped game.
  static engine::SceneObject& Build(engine::SceneObject& parent, UiBuilder::Box box, int reward, bool unscaledTime);
};

}  // namespace content
