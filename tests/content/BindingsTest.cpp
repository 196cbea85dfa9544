#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "tests/content/MenuWorld.h"

namespace {

// Bindings by name are looked up only when clicked, so a misspelt one would show as a warning
// in play. Every scene of the build list is loaded here and every such binding of every button,
// shown or hidden, must name an operation its target has.
TEST(Bindings, EveryButtonOfEveryScenePointsAtAnOperationItsTargetHas) {
  shell_testing::MenuWorld world(nullptr, 0, true);
  engine::SceneManager& scenes = world.ctx.runtime().Scenes();
  std::size_t loaded = 0;
  for (int index = 0; index < 64 && loaded < scenes.BuildListSize(); ++index) {
    if (!scenes.HasScene(index)) continue;
    ++loaded;
    scenes.Load(index);
    world.ctx.StepFrames(2);
    ASSERT_EQ(scenes.ActiveIndex(), index);
    std::size_t bindings = 0;
    for (const engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
      for (const engine::UiCall& call : button->Bindings()) {
        ++bindings;
        const engine::Component* target = call.target.Get();
        ASSERT_NE(target, nullptr) << "scene " << index << ", button " << button->Name() << ": no target";
        if (call.IsTyped()) continue;  // checked when the builder compiled
        EXPECT_TRUE(target->HasMethod(call.method))
            << "scene " << index << ", button " << button->Name() << ": " << target->TypeName()
            << " has no operation \"" << call.method << "\"";
      }
    }
    // The menu and the gameplay scenes are driven by their buttons.
    if (index == 1 || index == 2 || index == 6) {
      EXPECT_GT(bindings, 10u) << "scene " << index;
    }
  }
  EXPECT_EQ(loaded, scenes.BuildListSize());
}

}  // namespace
