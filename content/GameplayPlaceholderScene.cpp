/*
 * Builds a plain screen with a title, a note and two ways out, run by a SessionPlaceholder
 * component on its own object.
 */
#include "content/GameplayPlaceholderScene.h"

#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "game/shell/SessionPlaceholder.h"

namespace content {

void GameplayPlaceholderScene::Build(engine::Scene& scene, const std::string& title) {
  using B = UiBuilder;
  auto& session = scene.CreateObject("SessionPlaceholder").AddComponent<game::SessionPlaceholder>();
  engine::SceneObject& canvas = B::MakeCanvas(scene, "GameplayCanvas");
  engine::SceneObject& screen = B::FullPanel(canvas, "GameplayPlaceholder", B::kBackdrop);
  B::Label(screen, "Title", title, {0, 220, 900, 80}, 60.0f, B::kAccent);
  B::Label(screen, "Note", "The city is still being built. Your choices reached it:", {0, 130, 1000, 40}, 26.0f);
  // Created empty; the session gets the pointer so that it can fill in the text.
  session.handOverText = &B::Label(screen, "HandOver", "", {0, 30, 1000, 120}, 32.0f);
  // These two bindings name their methods as strings, so renaming a method means changing the
  // string too.
  B::Bound(screen, "HomeButton", "Main menu", {-170, -180, 300, 80}, session, "Home");
  B::Bound(screen, "ModeSelectionButton", "Choose a mode", {170, -180, 300, 80}, session, "BackToModeSelection");
}

}  // namespace content
