#pragma once
#include <functional>

namespace engine {
class InputState;
class Runtime;
}  // namespace engine

namespace app {

// One frame as every front end runs it, the window and headless alike: a new input frame
// first (what went down or up last frame is over), then what the front end has to report for
// this frame (window events; nothing headless), then the runtime's phases, whose input phase
// lets the bots press and release.
void RunFrontEndFrame(engine::Runtime& runtime, const std::function<void(engine::InputState&)>& report = {});

}  // namespace app
