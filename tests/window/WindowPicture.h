#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlWindow.h"

namespace window_testing {

// What a window shows, read back as RGBA rows, to count and compare pixels.
struct Picture {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;

  static Picture Of(engine::GlWindow& window) {
    Picture p;
    p.rgba = window.ReadPixels(p.width, p.height);
    return p;
  }
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  // Pixels bright in all three channels (white text, light panels).
  int Bright() const {
    int n = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) n += rgba[i] > 128 && rgba[i + 1] > 128 && rgba[i + 2] > 128;
    return n;
  }
};

// A small window off screen, without multisampling, with a core or an ES context.
inline std::unique_ptr<engine::GlWindow> OffscreenWindow(int width, int height, bool gles, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::GlWindow::Settings settings;
  settings.width = width;
  settings.height = height;
  settings.resizable = false;
  settings.vsync = false;
  settings.gles = gles;
  settings.multisamples = 0;
  return engine::GlWindow::Open(settings, error);
}

}  // namespace window_testing
