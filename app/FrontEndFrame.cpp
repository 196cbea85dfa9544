/*
 * Advances the game by one frame on the current input state; an empty `report` is skipped, as in
 * headless runs.
 */
#include "app/FrontEndFrame.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"

namespace app {

void RunFrontEndFrame(engine::Runtime& runtime, const std::function<void(engine::InputState&)>& report) {
  engine::InputState& input = engine::InputState::Current();
  input.BeginFrame();
  if (report) report(input);
  runtime.RunFrame();
}

}  // namespace app
