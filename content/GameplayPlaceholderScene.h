#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace content {

// Stands in for a gameplay scene until the session is built: says which mode and level were
// handed over and offers the way back to the menu.
class GameplayPlaceholderScene {
 public:
  static void Build(engine::Scene& scene, const std::string& title);
};

}  // namespace content
