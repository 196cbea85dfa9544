#pragma once

namespace engine {
class Scene;
}

namespace content {

// Build index 0: the title, the loading bar and the four loading texts.
class SplashScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
