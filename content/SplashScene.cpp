/*
 * Lays out the splash screen, then gives a separate handler object the bar, its fill speed and the
 * loading text to drive, and finally adds the run's services.
 */
#include "content/SplashScene.h"

#include "content/ServiceObjects.h"
#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/SplashSceneHandler.h"

namespace content {

void SplashScene::Build(engine::Scene& scene) {
  using B = UiBuilder;
  engine::SceneObject& canvas = B::MakeCanvas(scene, "SplashCanvas");
  engine::SceneObject& screen = B::FullPanel(canvas, "SplashScreen", B::kBackdrop);
  B::Label(screen, "Title", "IRONFOLD", {0, 120, 900, 120}, 96.0f, B::kAccent);
  B::Label(screen, "Subtitle", "robots of the open city", {0, 40, 900, 40}, 28.0f);
  // At one unit a second the bar fills over the splash's 11 s.
  engine::Slider& bar = B::Bar(screen, "LoadingBar", {0, -160, 720, 28}, 11.0f);
  engine::Text& text = B::Label(screen, "LoadingText", "", {0, -210, 720, 40}, 26.0f);

  auto& handler = scene.CreateObject("SplashSceneHandler").AddComponent<game::SplashSceneHandler>();
  handler._slider = &bar;
  // Tied to the bar's maximum of 11: doubling the speed would fill it in 5.5 s, so change the two
  // together.
  handler.fillSpeed = 1.0f;
  handler.loadingText = &text;

  // Adds nothing when no SDK settings are registered; the splash itself does not depend on it.
  AddServiceObjects(scene);
}

}  // namespace content
