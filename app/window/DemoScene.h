#pragma once
#include <functional>

#include "engine/ui/UiDrawList.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace app {

// The renderer's demo: a ground, the five primitives, lights, a camera, sparks, a beam, a
// trail, a label card in the world over the box, and a small UI at fixed pixel places: a
// panel with a title, a text, a bar, a cooldown ring, an upright gauge and a button.
inline constexpr int kDemoSceneIndex = 100;
inline constexpr const char* kDemoSceneName = "RenderDemo";
inline constexpr engine::UiDrawList::Rect kDemoPanel{{40.0f, 40.0f}, {560.0f, 300.0f}};
inline constexpr engine::UiDrawList::Rect kDemoButton{{80.0f, 200.0f}, {420.0f, 270.0f}};
// The ring sweeps clockwise from the top; the gauge fills from the bottom.
inline constexpr engine::UiDrawList::Rect kDemoRing{{462.0f, 62.0f}, {538.0f, 138.0f}};
inline constexpr float kDemoRingFill = 0.7f;
inline constexpr engine::UiDrawList::Rect kDemoGauge{{484.0f, 156.0f}, {516.0f, 270.0f}};
inline constexpr float kDemoGaugeFill = 0.4f;

void BuildDemoScene(engine::Scene& scene);
// Registers the demo under kDemoSceneIndex / kDemoSceneName.
void RegisterDemoScene(engine::SceneManager& scenes);
// The demo's UI for the window front end's uiSource: the scene's canvases (the label card)
// under the fixed panel.
std::function<const engine::UiDrawList*()> DemoUiSource();

}  // namespace app
