#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "tests/content/MenuWorld.h"

namespace {

// Loads every scene of the build list in turn and hands each to `check`; fails when one is missed.
template <typename Check>
void ForEveryScene(Check check) {
  shell_testing::MenuWorld world(nullptr, 0, true);
  engine::SceneManager& scenes = world.ctx.runtime().Scenes();
  std::size_t loaded = 0;
  for (int index = 0; index < 64 && loaded < scenes.BuildListSize(); ++index) {
    if (!scenes.HasScene(index)) continue;
    ++loaded;
    scenes.Load(index);
    world.ctx.StepFrames(2);
    ASSERT_EQ(scenes.ActiveIndex(), index);
    SCOPED_TRACE("scene " + std::to_string(index));
    check(index);
  }
  EXPECT_EQ(loaded, scenes.BuildListSize());
}

// Bindings by name are looked up only when clicked, so a misspelt one would show as a warning
// in play. Every scene of the build list is loaded here and every such binding of every button,
// shown or hidden, must name an operation its target has.
TEST(Bindings, EveryButtonOfEveryScenePointsAtAnOperationItsTargetHas) {
  ForEveryScene([](int index) {
    std::size_t bindings = 0;
    for (const engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
      for (const engine::UiCall& call : button->Bindings()) {
        ++bindings;
        const engine::Component* target = call.target.Get();
        ASSERT_NE(target, nullptr) << "button " << button->Name() << ": no target";
        if (call.IsTyped()) continue;  // checked when the builder compiled
        EXPECT_TRUE(target->HasMethod(call.method))
            << "button " << button->Name() << ": " << target->TypeName() << " has no operation \"" << call.method
            << "\"";
      }
    }
    // The menu and the gameplay scenes are driven by their buttons.
    if (index == 1 || index == 2 || index == 6) {
      EXPECT_GT(bindings, 10u);
    }
  });
}

// Animation events are calls by name too: each must reach a component of the animated object.
TEST(Bindings, EveryAnimationEventOfEverySceneHasAReceiverOnItsObject) {
  ForEveryScene([](int index) {
    std::size_t events = 0;
    for (const engine::Animator* animator : engine::FindObjectsOfType<engine::Animator>(true)) {
      const engine::AnimatorController* controller = animator->Controller();
      if (controller == nullptr) continue;
      for (const auto& state : controller->states) {
        if (!state.clip) continue;
        for (const engine::AnimationEvent& event : state.clip->events) {
          ++events;
          bool received = false;
          for (const auto& c : animator->Owner().Components()) received = received || c->HasMethod(event.function);
          EXPECT_TRUE(received) << "\"" << event.function << "\" of clip \"" << state.clip->name << "\" on "
                                << animator->Name();
        }
      }
    }
    if (index == 2) {
      EXPECT_GT(events, 5u) << "the city's transitions end with their events";
    }
  });
}

}  // namespace
