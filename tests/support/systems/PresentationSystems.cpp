// UI, animation, audio and render tests: the systems of the presentation layer, in the
// standard order.
#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestSystems.h"

namespace testing_support {

void RegisterTestSystems(engine::Runtime& runtime) {
  runtime.AddSystem(std::make_unique<engine::UiSystem>());
  runtime.AddSystem(std::make_unique<engine::AnimationSystem>());
  runtime.AddSystem(std::make_unique<engine::AudioSystem>());
}

}  // namespace testing_support
