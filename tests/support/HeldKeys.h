#pragma once
#include <initializer_list>

#include "engine/input/InputState.h"

namespace testing_support {

// Holds the keys for `seconds` of 60 Hz frames, as a player would, then lets them go for one
// more frame. `stepOneFrame` runs a single frame of whatever world the test drives.
template <typename StepOneFrame>
void HoldKeys(std::initializer_list<const char*> keys, double seconds, StepOneFrame&& stepOneFrame) {
  engine::InputState& in = engine::InputState::Current();
  for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
    in.BeginFrame();
    for (const char* k : keys) in.PressKey(k);
    stepOneFrame();
  }
  in.BeginFrame();
  for (const char* k : keys) in.ReleaseKey(k);
  stepOneFrame();
}

}  // namespace testing_support
