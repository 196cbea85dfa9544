#pragma once
#include <functional>

#include "engine/ui/UiDrawList.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace app {

// The renderer's demo: a ground, the five primitives, lights, a camera, sparks, a beam, a
// trail, and a small UI (a panel with a title, a text and a button) at fixed pixel places.
inline constexpr int kDemoSceneIndex = 100;
inline constexpr const char* kDemoSceneName = "RenderDemo";
inline constexpr engine::UiDrawList::Rect kDemoPanel{{40.0f, 40.0f}, {460.0f, 300.0f}};
inline constexpr engine::UiDrawList::Rect kDemoButton{{80.0f, 200.0f}, {420.0f, 270.0f}};

void BuildDemoScene(engine::Scene& scene);
// Registers the demo under kDemoSceneIndex / kDemoSceneName.
void RegisterDemoScene(engine::SceneManager& scenes);
// The demo's UI for the window front end's uiSource.
std::function<const engine::UiDrawList*()> DemoUiSource();

}  // namespace app
