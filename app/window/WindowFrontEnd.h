#pragma once
#include "app/window/WindowOptions.h"

namespace engine {
class Runtime;
}

namespace app {

// The game in a window: SDL2 + OpenGL 3.3 core, on the runtime's (real) clock. Each loop
// turn feeds the window's events into the input state, runs one frame, then draws the scene
// from the main camera with the UI on top. F1 switches the physics debug view. With a
// screenshot path it saves the frame after `frames` frames as a PNG and exits.
class WindowFrontEnd {
 public:
  WindowFrontEnd(engine::Runtime& runtime, WindowOptions options);
  // Returns the process exit code: 0 when the run ended normally, 1 when no window or GL
  // context could be made or the screenshot could not be written.
  int Run();

 private:
  engine::Runtime& runtime_;
  WindowOptions options_;
  bool debugView_ = false;
};

// The runtime must be started (its first scene loaded).
int RunWindow(engine::Runtime& runtime, const WindowOptions& options);

}  // namespace app
