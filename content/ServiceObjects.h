#pragma once

namespace engine {
class Scene;
}

namespace content {

// The run's service objects (ad manager with its job queue, analytics, app-platform start-up),
// placed in the first scene; they mark themselves to survive loads. Only added when the app
// registered the SDK settings, so scene tests that bring their own managers are unaffected.
void AddServiceObjects(engine::Scene& scene);

}  // namespace content
