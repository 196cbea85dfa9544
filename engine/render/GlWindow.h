#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An SDL window with an OpenGL 3.3 core context (or OpenGL ES 3.0 when asked), current on the
// calling thread. Works on a desktop, under Xvfb and with SDL's offscreen driver (no X at all).
class GlWindow {
 public:
  struct Settings {
    std::string title = "Ironfold";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool gles = false;  ///< an OpenGL ES 3.0 context, as phones have
    // Samples per pixel asked for; a driver that offers none gets a plain frame buffer. A
    // software rasteriser gets one too unless told otherwise: there four samples a pixel cost
    // more than the rest of a 720p frame.
    int multisamples = 4;
    bool multisampleInSoftware = false;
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
  // Samples per pixel the frame buffer got (0: not multisampled).
  int Multisamples() const { return multisamples_; }
  bool IsEs() const { return es_; }

 private:
  GlWindow(void* window, void* context, int multisamples, bool es)
      : window_(window), context_(context), multisamples_(multisamples), es_(es) {}

  void* window_;
  void* context_;
  int multisamples_;
  bool es_;
};

}  // namespace engine
