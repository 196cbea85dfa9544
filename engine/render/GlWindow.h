#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An SDL window with an OpenGL 3.3 core context, current on the calling thread. Works on a
// desktop, under Xvfb and with SDL's offscreen driver (no X at all).
class GlWindow {
 public:
  struct Settings {
    std::string title = "Ironfold";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
  };

  // nullptr with the reason in error when no window or context could be made.
  static std::unique_ptr<GlWindow> Open(const Settings& settings, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  void Swap();
  int Width() const;  ///< window size in screen units (what mouse positions use)
  int Height() const;
  int DrawableWidth() const;  ///< frame buffer size in pixels
  int DrawableHeight() const;
  // The back buffer as RGBA rows, top row first.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;
  // The SDL window, for the front end's event handling.
  void* NativeWindow() const { return window_; }
  std::uint32_t WindowId() const;

 private:
  GlWindow(void* window, void* context) : window_(window), context_(context) {}

  void* window_;
  void* context_;
};

}  // namespace engine
