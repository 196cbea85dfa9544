#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/DebugLine.h"
#include "engine/render/AntiAliasing.h"
#include "engine/ui/UiDrawList.h"

namespace app {

// How the window front end runs, and where it gets what it draws besides the scene.
struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Ironfold";
  std::string screenshotPath;  ///< save a PNG after `frames` frames, then exit
  long frames = -1;            ///< stop after this many frames (-1: no limit)
  bool gles = false;           ///< an OpenGL ES 3.0 context instead of desktop GL
  engine::AntiAliasing aa = engine::AntiAliasing::Auto;  ///< multisampling is asked for only with Auto
  double seconds = -1.0;       ///< stop after this much real time (-1: no limit)
  // This frame's UI (may return nullptr); read after the frame ran.
  std::function<const engine::UiDrawList*()> uiSource;
  // Lines for the physics debug view, asked for only while the view is on (F1).
  std::function<std::vector<engine::DebugLine>()> debugLines;
};

}  // namespace app
